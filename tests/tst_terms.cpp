// The terms of use in front of Connect: when the dialog shows, what it
// shows, that accepting lets the connection go on and that declining ends
// the program before any port is opened.

#include "Frames.h"
#include "ModalWatcher.h"
#include "FileKinds.h"
#include "PtyPair.h"
#include "RecordingComm.h"
#include "TermsForm.h"
#include "TestWindow.h"
#include "Unprivileged.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

// Clicks Connect in a window whose port is a recorder, so the recorded events tell whether the
// port was opened and what went out, while ModalWatcher acts on the terms dialog from inside its
// modal loop. The watcher has to exist before the click, because the click returns only after the
// dialog has closed. Fixture removes the marker file and puts a counter in place of the decline
// action, so declining does not end the test process. declineEndsProcess needs the real action
// instead: it starts this same program again with the argument below, and main() then branches to
// runDeclineChild before any test is set up.
constexpr char DeclineChildArg[] = "--decline-terms-child";

// A window in a temporary application folder without the terms marker.
struct Fixture {
    Fixture() : window(std::make_unique<RecordingComm>())
    {
        // TestWindow comes with the marker in place, as markerSkipsDialog checks. Left there, it
        // would keep the dialog from showing.
        QFile::remove(window.dir.filePath(QStringLiteral("bin/terms3.txt")));
        // The action holds this, so a Fixture has to stay where it was built and must not be
        // copied or moved.
        window.form->setTermsDeclineAction([this] { ++terminations; });
    }

    // The cast holds because the constructor hands a RecordingComm to the window.
    RecordingComm &comm() const { return static_cast<RecordingComm &>(window.form->commPort()); }
    QString termsPath() const { return window.dir.filePath(QStringLiteral("bin/terms.txt")); }
    void writeTerms(const QByteArray &bytes) const
    {
        // The file is closed when this method returns, so the bytes are on disk before the caller
        // clicks Connect.
        QFile file(termsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    void clickConnect() const { window.find<QPushButton>(QStringLiteral("btnPortConnect"))->click(); }

    TestWindow window;
    int terminations = 0;
};

QString memoText(QDialog *dialog)
{
    // toPlainText() puts a line feed between blocks and none after the last, which is the form the
    // expected texts are written in.
    return dialog->findChild<QTextEdit *>(QStringLiteral("mTerms"))->toPlainText();
}

QByteArray encoded(QStringConverter::Encoding encoding, const QString &text)
{
    // The encoder puts the byte order mark in front of the text itself, so the mark is part of the
    // returned bytes.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

class TestTerms : public QObject {
    Q_OBJECT
private slots:
    void markerSkipsDialog();
    void dialogOnEveryConnect();
    void keyDeclines_data();
    void keyDeclines();
    void termsFileLines_data();
    void termsFileLines();
    void onlyRegularFilesCount_data();
    void onlyRegularFilesCount();
    void unreadableTermsFile();
    void declineEndsProcess();
};

void TestTerms::markerSkipsDialog()
{
    TestWindow window(std::make_unique<RecordingComm>());
    QVERIFY(QFile::exists(window.dir.filePath(QStringLiteral("bin/terms3.txt"))));
    // With no handler the watcher serves for its count alone.
    ModalWatcher watcher(nullptr);
    window.click(QStringLiteral("btnPortConnect"));
    QCOMPARE(watcher.seen, 0);
    QCOMPARE(static_cast<RecordingComm &>(window.form->commPort()).events.value(0), QStringLiteral("start"));
}

void TestTerms::dialogOnEveryConnect()
{
    Fixture f;
    // A copy of the port's events from each time the dialog was up, to tell what happened before
    // the answer from what came after it.
    QList<QStringList> eventsWhileShown;
    QString memo;
    QString focused;
    ModalWatcher watcher([&](QDialog *dialog) {
        QVERIFY(qobject_cast<TTermsForm *>(dialog));
        eventsWhileShown << f.comm().events;
        memo = memoText(dialog);
        // Nothing may have the focus, hence the check before the name is taken.
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        dialog->findChild<QPushButton *>(QStringLiteral("btnAcceptClick"))->click();
    });

    f.clickConnect();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.leftOpen, 0);
    // One dialog so far, and an empty event list while it was shown: the port had not been
    // touched.
    QCOMPARE(eventsWhileShown, QList<QStringList>{QStringList()});
    // With the focus on this button, a key pressed at once declines instead of accepting, which
    // keyDeclines goes on to test.
    QCOMPARE(focused, QStringLiteral("btnExitClick"));
    QVERIFY2(memo.startsWith(QLatin1Char('\n')) && memo.contains(QLatin1String("\"as is\"")) &&
                 memo.contains(QLatin1String("liability")),
             qPrintable(memo));
    // Accepting lets Connect go on: the port opens and the handshake goes out.
    QCOMPARE(f.comm().events.value(0), QStringLiteral("start"));
    QCOMPARE(f.comm().writes().value(0), Frames::infoRequest());

    // Accepting is not remembered.
    f.window.click(QStringLiteral("btnPortDisconnect"));
    // Counted after the disconnect, which may record events of its own. The second dialog must
    // find the same count, and the next event, at index before, must be the new start.
    const qsizetype before = f.comm().events.size();
    f.clickConnect();
    QCOMPARE(watcher.seen, 2);
    QCOMPARE(eventsWhileShown.value(1).size(), before);
    QCOMPARE(f.comm().events.value(before), QStringLiteral("start"));
    QCOMPARE(f.terminations, 0);
    QVERIFY(f.window.dialogs.boxes().isEmpty());
}

void TestTerms::keyDeclines_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestTerms::keyDeclines()
{
    QFETCH(int, key);
    Fixture f;
    // QPointer turns null when the dialog is destroyed. A plain pointer could not show that and
    // would dangle.
    QPointer<QDialog> shown;
    // The key goes to the window and not to a button, so the dialog's own focus decides what it
    // does.
    ModalWatcher watcher([&](QDialog *dialog) {
        shown = dialog;
        // Straight away, as a user would who presses the key at once.
        QTest::keyClick(dialog->windowHandle(), Qt::Key(key));
    });

    f.clickConnect();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.leftOpen, 0);
    // The counter returns where the real action would end the program, so Connect itself has to
    // stop here: no port event, and the button ready for another try.
    QCOMPARE(f.terminations, 1);
    QVERIFY(f.comm().events.isEmpty());
    QVERIFY(f.window.find<QPushButton>(QStringLiteral("btnPortConnect"))->isEnabled());
    QVERIFY(!shown); // destroyed on close
}

void TestTerms::termsFileLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    // Letters outside ASCII make a wrong decoding visible. The empty line in the middle has to
    // stay, while the final CR LF must not add an empty line at the end.
    const QString text = QStringLiteral("Vilkår for bruk\r\n\r\nÜber die Haftung — ß\r\n");
    const QString shown = QStringLiteral("Vilkår for bruk\n\nÜber die Haftung — ß");
    QTest::newRow("UTF-8 with BOM") << encoded(QStringConverter::Utf8, text) << shown;
    QTest::newRow("UTF-16 LE with BOM") << encoded(QStringConverter::Utf16LE, text) << shown;
    QTest::newRow("UTF-16 BE with BOM") << encoded(QStringConverter::Utf16BE, text) << shown;
    // The rows without a byte order mark hold plain ASCII, so the result does not depend on the
    // 8-bit encoding of the system.
    QTest::newRow("8-bit, CR LF") << QByteArray("Plain terms\r\nSecond line\r\n") << QStringLiteral("Plain terms\nSecond line");
    QTest::newRow("8-bit, LF, no final break") << QByteArray("one\ntwo") << QStringLiteral("one\ntwo");
    // An empty file still counts as a terms file: the dialog shows with no text, not with the
    // built-in terms.
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestTerms::termsFileLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    Fixture f;
    f.writeTerms(bytes);
    // Differs from the empty text that one row expects, so a handler that never ran cannot pass
    // for an empty memo.
    QString memo = QStringLiteral("<not shown>");
    bool centred = false;
    ModalWatcher watcher([&](QDialog *dialog) {
        memo = memoText(dialog);
        const QTextDocument *document = dialog->findChild<QTextEdit *>(QStringLiteral("mTerms"))->document();
        // Looking at the last block shows that the centring reaches the end of the text. Even an
        // empty document has one block, so the check holds for the empty file too.
        centred = document->lastBlock().blockFormat().alignment() == Qt::AlignHCenter;
        dialog->accept();
    });

    f.clickConnect();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(memo, shown);
    QVERIFY(centred);
    QCOMPARE(f.comm().events.value(0), QStringLiteral("start"));
}

void TestTerms::onlyRegularFilesCount_data()
{
    QTest::addColumn<QString>("name"); // in bin/
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("shown"); // terms dialogs
    QTest::addColumn<QString>("memo"); // empty: the built-in terms
    QTest::newRow("marker is a folder") << "terms3.txt" << "folder" << 1 << QString();
    QTest::newRow("terms is a folder") << "terms.txt" << "folder" << 1 << QString();
#ifdef Q_OS_UNIX
    QTest::newRow("marker is a named pipe") << "terms3.txt" << "pipe" << 1 << QString();
    // A link is followed: to a regular file it counts as the marker, so no dialog is expected.
    QTest::newRow("marker links to a file") << "terms3.txt" << "link" << 0 << QString();
    QTest::newRow("terms is a named pipe") << "terms.txt" << "pipe" << 1 << QString();
    QTest::newRow("terms links to a device") << "terms.txt" << "device" << 1 << QString();
    QTest::newRow("terms links to a file") << "terms.txt" << "link" << 1 << "Linked terms";
#endif
}

// A folder, pipe or device in place of a file beside the program counts as
// no file: Connect goes on as without it, and nothing waits on a pipe.
void TestTerms::onlyRegularFilesCount()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, shown);
    QFETCH(QString, memo);
    Fixture f;
    // Fixture has removed terms3.txt, so that name is free for the entry. The entry has to live
    // past the click, as it is asked afterwards whether its pipe was opened.
    const PlacedEntry entry(f.window.dir.filePath(QStringLiteral("bin/") + name), kind, "Linked terms\r\n");
    QVERIFY(entry.isValid());
    QStringList memos;
    ModalWatcher watcher([&](QDialog *dialog) {
        memos << memoText(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("btnAcceptClick"))->click();
    });

    f.clickConnect();
    QCOMPARE(watcher.seen, shown);
    // Rows that expect no dialog have no memo to compare. The built-in lines are joined as
    // toPlainText() joins blocks.
    if (shown)
        QCOMPARE(memos.value(0), memo.isEmpty() ? TTermsForm::builtInLines().join(QLatin1Char('\n')) : memo);
    QCOMPARE(f.comm().events.value(0), QStringLiteral("start"));
    QVERIFY(f.window.dialogs.boxes().isEmpty());
    QVERIFY2(!entry.pipeWasOpened(), "the named pipe was opened");
}

void TestTerms::unreadableTermsFile()
{
    // Permission bits do not keep root from reading, so as root the test is handed to a run
    // without those rights.
    if (runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    Fixture f;
    f.writeTerms("terms");
    QVERIFY(QFile::setPermissions(f.termsPath(), QFileDevice::Permissions()));
    // Other users may get past the bits as well, for instance through capabilities or the file
    // system, so reading is tried first.
    QFile probe(f.termsPath());
    if (probe.open(QIODevice::ReadOnly))
        QSKIP("permission bits do not stop this user from reading");
    ModalWatcher watcher(nullptr);

    f.clickConnect();
    // Unlike a folder or a pipe, a regular file that cannot be read stops Connect: no dialog with
    // the built-in terms, no port event, just the message.
    QCOMPARE(watcher.seen, 0);
    QVERIFY(f.comm().events.isEmpty());
    QCOMPARE(f.window.dialogs.boxes().size(), 1);
    const RecordedBox box = f.window.dialogs.boxes().constFirst();
    QCOMPARE(box.title, QStringLiteral("Torvik Programmer"));
    QCOMPARE(box.icon, BoxIcon::Error);
    // The reason after this prefix comes from the system and varies. The size check asks for at
    // least one character between the prefix and the final full stop.
    const QString prefix = QStringLiteral("Cannot open file \"%1\". ").arg(QDir::toNativeSeparators(f.termsPath()));
    QVERIFY2(box.text.startsWith(prefix) && box.text.size() > prefix.size() + 1 && box.text.endsWith(QLatin1Char('.')),
             qPrintable(box.text));
    QVERIFY(f.window.find<QPushButton>(QStringLiteral("btnPortConnect"))->isEnabled());
}

// A child process of this program declines the terms with Enter; it must
// end with exit code 0 by the real termination path before anything reaches
// the port it was about to open.
void TestTerms::declineEndsProcess()
{
    // The child gets one end as its port while this process keeps the other, so whatever the child
    // sent would be heard here.
    PtyPair pty;
    QVERIFY(pty.isValid());
    QTemporaryDir appDir;
    // The folder is made without a marker in it, so the child has to show the terms.
    QVERIFY(QDir(appDir.path()).mkpath(QStringLiteral("bin")));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(DeclineChildArg), appDir.path(), pty.slavePath()});
    QVERIFY(child.waitForStarted(30000));
    // Longer than the child's own limit of 60 seconds, so a stuck child ends itself first, with a
    // message and its own exit code.
    QVERIFY2(child.waitForFinished(120000), "the child did not end");
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    const QString report = out + QLatin1Char('\n') + err;

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(out.contains(QLatin1String("terms dialog shown")), qPrintable(report));
    QVERIFY2(child.exitCode() == 0, qPrintable(QStringLiteral("exit code %1\n").arg(child.exitCode()) + report));
    // Listens for 300 ms more. Nothing at all may have arrived.
    QCOMPARE(pty.readFor(300).toHex(' '), QByteArray());
}

namespace {

// The child side of declineEndsProcess: a real main window in the given
// application folder, with the port list led by the given device. Any way
// out other than the terms' own termination gives a non-zero code.
int runDeclineChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    ProgramOptions options;
    // Argument 1 is the switch, 2 the application folder and 3 the device.
    options.extraPorts = {args.value(3)};
    QtUserDialogs dialogs;
    TMainForm form(dialogs, createSerialComm(options), AppPaths(args.value(2)), options);
    form.show();

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        std::fputs("the terms dialog did not end the program in time\n", stderr);
        // Ends the process at once, whatever modal loop is running. The codes tell the failures
        // apart: 3 when Connect went on, 4 for the time limit, 5 for another dialog.
        std::_Exit(4);
    });
    watchdog.start(60000);

    ModalWatcher watcher([](QDialog *dialog) {
        if (!qobject_cast<TTermsForm *>(dialog)) {
            std::fprintf(stderr, "unexpected dialog %s\n", qPrintable(dialog->objectName()));
            std::_Exit(5);
        }
        std::fputs("terms dialog shown\n", stdout);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
    });

    // Runs once the event loop has started. click() blocks while the dialog is up, and if it comes
    // back and the next lines run, the terms have not ended the program.
    QTimer::singleShot(0, &form, [&form] {
        form.findChild<QPushButton *>(QStringLiteral("btnPortConnect"))->click();
        std::fputs("Connect went on after the terms\n", stderr);
        QCoreApplication::exit(3);
    });
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // Exactly four arguments: the program, the switch, the folder and the device. The branch comes
    // before the QApplication below, since the child builds its own and a process may have just
    // one.
    if (argc == 4 && qstrcmp(argv[1], DeclineChildArg) == 0)
        return runDeclineChild(argc, argv);
    QApplication app(argc, argv);
    TestTerms test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_terms.moc"
