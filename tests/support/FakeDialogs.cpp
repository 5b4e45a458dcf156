#include "FakeDialogs.h"

#include <QtTest>

BoxAnswer FakeDialogs::messageBox(QWidget *, const QString &title, const QString &text, BoxIcon icon,
                                  BoxButtons buttons)
{
    const RecordedBox box{title, text, icon, buttons};
    boxes << box;
    if (m_expected) {
        if (m_expected->isEmpty() || m_expected->constFirst() != text)
            QTest::qFail(qPrintable(QStringLiteral("a box was shown that the test did not expect: ") + text),
                         __FILE__, __LINE__);
        else
            m_expected->removeFirst();
    }
    if (whileOpen)
        whileOpen(box);
    if (buttons == BoxButtons::Ok)
        return BoxAnswer::Ok;
    if (!answers.isEmpty())
        return answers.takeFirst();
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

QStringList FakeDialogs::texts() const
{
    QStringList list;
    for (const RecordedBox &box : boxes)
        list << box.text;
    return list;
}
