#include "FakeDialogs.h"

#include <QPrinter>

#include <QtTest>

BoxAnswer FakeDialogs::messageBox(QWidget *, const QString &title, const QString &text, BoxIcon icon,
                                  BoxButtons buttons)
{
    // A local copy keeps the callback's reference valid if a nested box makes the list reallocate.
    const RecordedBox box{title, text, icon, buttons};
    m_boxes << box;
    m_accounted << false;
    if (m_expected) {
        if (m_expected->isEmpty() || m_expected->constFirst() != text)
            QTest::qFail(qPrintable(QStringLiteral("a box was shown that the test did not expect: ") + text),
                         __FILE__, __LINE__);
        else
            m_expected->removeFirst();
        // Set on a mismatch too, which has already failed the test.
        m_accounted.last() = true;
    }
    if (whileOpen) {
        if (whileOpenAccounts)
            m_accounted.last() = true;
        whileOpen(box);
    }
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    // An OK box has returned by now, so it cannot use up an answer queued for a question.
    if (!answers.isEmpty()) {
        m_accounted.last() = true;
        return answers.takeFirst();
    }
    if (buttons != BoxButtons::YesNo)
        return BoxAnswer::Ok;
    QTest::qFail(qPrintable(QStringLiteral("a question was asked that the test did not expect: ") + text), __FILE__,
                 __LINE__);
    return BoxAnswer::No; // the answer that changes nothing
}

void FakeDialogs::fileDialog(QWidget *, const FileDialogRequest &request,
                             const std::function<void(const QString &)> &canClose)
{
    fileRequests << request;
    if (fileAnswers.isEmpty()) {
        QTest::qFail("a file dialog was shown that the test did not expect", __FILE__, __LINE__);
        return;
    }
    const std::optional<QString> answer = fileAnswers.takeFirst();
    if (answer && canClose)
        canClose(*answer);
}

bool FakeDialogs::printDialog(QWidget *, QPrinter &printer)
{
    ++printDialogs;
    if (printAnswers.isEmpty()) {
        QTest::qFail("a print dialog was shown that the test did not expect", __FILE__, __LINE__);
        return false;
    }
    const std::optional<QString> answer = printAnswers.takeFirst();
    if (!answer)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*answer);
    return true;
}

FakeDialogs::~FakeDialogs()
{
    if (QTest::currentTestFailed())
        return;
    QStringList unaccounted;
    for (qsizetype i = 0; i < m_boxes.size(); ++i)
        if (!m_accounted.at(i))
            unaccounted << m_boxes.at(i).title + QStringLiteral(": ") + m_boxes.at(i).text;
    if (!unaccounted.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("boxes were shown that the test neither expected nor looked at:\n") +
                                unaccounted.join(u'\n')),
                     __FILE__, __LINE__);
}

const QList<RecordedBox> &FakeDialogs::boxes() const
{
    // Covers the boxes shown up to this call; later ones start unaccounted again.
    m_accounted.fill(true);
    return m_boxes;
}

void FakeDialogs::clearBoxes()
{
    m_boxes.clear();
    m_accounted.clear();
}

QStringList FakeDialogs::texts() const
{
    QStringList list;
    for (const RecordedBox &box : boxes())
        list << box.text;
    return list;
}
