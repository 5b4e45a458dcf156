/*
 * Puts the terms of use in front of Connect. passTermsGate lets Connect go on at once when the
 * marker file is there; otherwise ShowTermsDialog reads the terms file, if there is one, and runs
 * the dialog modally. The dialog starts with built-in lines, which the file's lines replace.
 * Declining sets a flag and then runs the decline action, which by default ends the process. A
 * FileError from reading is not caught here and reaches the caller of the gate.
 */
#include "TermsForm.h"

#include "TextFit.h"
#include "AppPaths.h"
#include "BuildSettings.h"
#include "Errors.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

QFont tahoma(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QStringList splitLines(QString text)
{
    if (text.isEmpty())
        return {};
    // Pairs must be replaced before single carriage returns, or each "\r\n" would become two line
    // breaks. For example "a\r\nb\r" becomes "a\nb\n", splits into "a", "b" and an empty string,
    // and ends as two lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A line break at the end closes the last line; it opens no new one.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void terminateApplication()
{
    // quit() only asks the event loop to end and returns. _Exit then stops the process without
    // running destructors or exit handlers, so the C output streams are flushed by hand first.
    QCoreApplication::quit();
    std::fflush(nullptr);
    std::_Exit(0);
}

TTermsForm::TTermsForm(QWidget *parent, TermsDeclineAction decline)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_decline(std::move(decline))
{
    setObjectName(QStringLiteral("TTermsForm"));
    setWindowTitle(QString());
    setFont(tahoma(11));
    resize(670, 424);

    m_title = new QLabel(tr("Terms of Use"), this);
    m_title->setObjectName(QStringLiteral("lbTitle"));
    m_title->setGeometry(8, 8, 654, 41);
    m_title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_title->setFont(tahoma(32, true));
    m_title->setAutoFillBackground(true);
    m_title->setStyleSheet(QStringLiteral("color: #ff0000; background-color: #000000;"));

    m_terms = new QTextEdit(this);
    m_terms->setObjectName(QStringLiteral("mTerms"));
    m_terms->setGeometry(8, 63, 654, 274);
    m_terms->setReadOnly(true);
    m_terms->setAcceptRichText(false);
    m_terms->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_terms->setFont(tahoma(17));
    // Click focus keeps the memo out of the Tab order while the mouse can still select text in it.
    m_terms->setFocusPolicy(Qt::ClickFocus);
    setLines(builtInLines());

    m_accept = new QPushButton(tr("I Accept Terms"), this);
    m_accept->setObjectName(QStringLiteral("btnAcceptClick"));
    m_accept->setGeometry(160, 360, 137, 41);
    m_accept->setFont(tahoma(11, true));
    m_accept->setFocusPolicy(Qt::ClickFocus);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // this one. Together with click-only focus this keeps the keyboard from accepting.
    m_accept->setAutoDefault(false);

    m_exit = new QPushButton(tr("I Don't Accept Terms"), this);
    m_exit->setObjectName(QStringLiteral("btnExitClick"));
    m_exit->setGeometry(376, 360, 137, 41);
    m_exit->setFont(tahoma(11, true));
    m_exit->setFocusPolicy(Qt::StrongFocus);
    m_exit->setFocus();

    connect(m_accept, &QPushButton::clicked, this, &TTermsForm::btnAcceptClickClick);
    connect(m_exit, &QPushButton::clicked, this, &TTermsForm::btnExitClickClick);
    fitTexts(*this);
}

QStringList TTermsForm::builtInLines()
{
    const QString maker = QStringLiteral(TORVIK_MAKER_NAME);
    return {
        QString(),
        tr("This software is supplied by %1 \"as is\". No warranty of any kind is given, whether "
                       "express or implied, including any implied warranty that the software is merchantable "
                       "or fit for a particular purpose.")
            .arg(maker),
        QString(),
        tr("Neither %1 nor its reseller partners nor the contributors to this software accept any "
                       "liability for damage of any kind, direct or indirect, that arises from using the "
                       "software or from being unable to use it.")
            .arg(maker),
    };
}

void TTermsForm::setLines(const QStringList &lines)
{
    // setPlainText rebuilds the document, so the centring has to be merged into all its blocks
    // afterwards, on each call. The caret then goes to the start so that the first line is in
    // view.
    m_terms->setPlainText(lines.join(QLatin1Char('\n')));
    QTextCursor all(m_terms->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    m_terms->moveCursor(QTextCursor::Start);
}

void TTermsForm::btnAcceptClickClick()
{
    accept();
}

void TTermsForm::btnExitClickClick()
{
    // Set before the action runs, because the default action does not return. When an action does
    // return, reject() closes the dialog and ShowTermsDialog reads this flag for its result.
    m_declined = true;
    if (m_decline)
        m_decline();
    reject();
}

void TTermsForm::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel: Escape must not close the dialog and so accept
    // the terms by default.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QStringList readTermsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QCoreApplication::translate("TTermsForm", "Cannot open file \"%1\". %2")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();

    // Without a byte-order mark the system encoding stands and nothing is skipped. With one, its
    // bytes are cut off before decoding: FF FE 41 00 is taken as UTF-16LE with bom 2, which leaves
    // 41 00, the letter "A".
    QStringConverter::Encoding encoding = QStringConverter::System;
    qsizetype bom = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        encoding = QStringConverter::Utf8;
        bom = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringConverter::Utf16LE;
        bom = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringConverter::Utf16BE;
        bom = 2;
    }
    QStringDecoder decoder(encoding);
    return splitLines(decoder.decode(QByteArrayView(bytes).sliced(bom)));
}

bool ShowTermsDialog(const AppPaths &paths, QWidget *owner, const TermsDeclineAction &decline)
{
    // Read before anything is shown: a file that cannot be opened ends
    // Connect without the dialog.
    std::optional<QStringList> lines;
    if (isRegularFile(paths.terms()))
        lines = readTermsFile(paths.terms());

    // The constructor has already filled in the built-in lines. An empty terms file still gives a
    // list, though one without lines, so it replaces them and the memo is blank.
    TTermsForm form(owner, decline);
    if (lines)
        form.setLines(*lines);
    form.exec();
    return !form.declined();
}

bool passTermsGate(const AppPaths &paths, QWidget *owner, const TermsDeclineAction &decline)
{
    // With the marker in place the terms file is not even opened, so an unreadable one cannot stop
    // Connect.
    if (isRegularFile(paths.termsMarker()))
        return true;
    return ShowTermsDialog(paths, owner, decline);
}
