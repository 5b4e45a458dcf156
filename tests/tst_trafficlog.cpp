// The traffic log: the newest lines kept in memory whatever the categories
// say, the categories torvik.link and torvik.session off by default, and
// --log FILE turning both on into that file.
#include "BuildSettings.h"
#include "FileSizeLimit.h"
#include "FileTesting.h"
#include "SimSerialComm.h"
#include "TestWindow.h"
#include "ExchangeLog.h"
#include "TrafficLog.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QLabel>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Tests the log at two levels: directly, through the one TrafficLog instance of this process, and
// from outside, by starting the program with --log and looking at the file or pipe, the exit code
// and standard error. The instance and the logging categories are shared by the tests, so those
// that compare the kept lines clear them first. The order of the slots matters as well: QtTest
// runs them as declared, and offByDefaultKeptAnyway has to come before writeToFile, which turns
// the categories on.
const QString Program = QStringLiteral(TORVIK_APP_DIR "/torvik-programmer");

// A category that is not the log's own, used to show that foreign messages stay out of the file.
Q_LOGGING_CATEGORY(lcOther, "other.category")

// Starts the program offscreen with the demo controller and --log path.
void startWithLog(QProcess &program, const QString &path)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Rules inherited from the caller's environment could switch categories on or off and change
    // what is logged.
    env.remove("QT_LOGGING_RULES");
    program.setProcessEnvironment(env);
    program.start(Program, {"--log", path, "--demo"});
}

} // namespace

class TestTrafficLog : public QObject {
    Q_OBJECT

private slots:
    void offByDefaultKeptAnyway();
    void keepsTheNewestLines();
    void writeToFile();
    void logThatCannotBeWritten();
    void logOptionOfTheProgram();
    void unwritableLogFile();
    void logThatWouldBlockIsRefused_data();
    void logThatWouldBlockIsRefused();
    void logIntoAPipe();
    void connectAndReadFlash();
};

void TestTrafficLog::offByDefaultKeptAnyway()
{
    // Such rules override the built-in defaults, so the defaults could not be seen.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES"))
        QSKIP("QT_LOGGING_RULES decides the categories here");
    QVERIFY(!lcLink().isDebugEnabled());
    QVERIFY(!lcSession().isDebugEnabled());
    TrafficLog::instance().clear();
    // The input is lower case and grouped unevenly. The log line has to show it as upper-case
    // pairs, 11 51 04 B0 05.
    TrafficLog::instance().sent(QByteArray::fromHex("1151 04b0 05"));
    TrafficLog::instance().received(QByteArray::fromHex("51 10 00ff"));
    const QStringList lines = TrafficLog::instance().lines();
    QCOMPARE(lines.size(), 2);
    static const QRegularExpression sent(R"(^torvik\.link: \d\d:\d\d:\d\d\.\d\d\d sent 11 51 04 B0 05$)");
    static const QRegularExpression received(R"(^torvik\.link: \d\d:\d\d:\d\d\.\d\d\d received 51 10 00 FF$)");
    QVERIFY2(sent.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
    QVERIFY2(received.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
}

void TestTrafficLog::keepsTheNewestLines()
{
    TrafficLog &log = TrafficLog::instance();
    log.clear();
    // Adds 2005 lines where 2000 are kept: 1 to 5 drop out, so the first line left is 6 and the
    // last is 2005.
    for (int i = 1; i <= TrafficLog::KeptLines + 5; ++i)
        log.add(lcSession(), QString::number(i));
    const QStringList lines = log.lines();
    QCOMPARE(lines.size(), 2000);
    // The space before the 6 keeps 16 or 1996 from matching.
    QVERIFY(lines.constFirst().endsWith(" 6"));
    QVERIFY(lines.constLast().endsWith(" 2005"));
}

void TestTrafficLog::writeToFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("traffic.log");
    // Content from before, so that the comparison at the end shows the log appending and not
    // replacing.
    writeFile(path, "earlier run\n");
    QString error;
    // A file in a missing folder is refused with a reason, and the refusal does not stand in the
    // way of the next call.
    QVERIFY(!TrafficLog::writeTo(dir.filePath("missing/traffic.log"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(TrafficLog::writeTo(path, &error));
    QVERIFY(lcLink().isDebugEnabled());
    QVERIFY(lcSession().isDebugEnabled());

    // Empties the lines in memory, so that what is kept from here on should equal what the file
    // gains.
    TrafficLog::instance().clear();
    TrafficLog::instance().sent(QByteArray::fromHex("1152"));
    TrafficLog::instance().add(lcSession(), "pending operation 0 -> 3");
    qCDebug(lcOther) << "not ours";
    const QStringList kept = TrafficLog::instance().lines();
    // Read while the log is still in use, so each line has to reach the file without waiting for
    // it to be closed. The foreign message may appear in neither place.
    QCOMPARE(QString::fromUtf8(readFile(path)), "earlier run\n" + kept.join('\n') + '\n');
}

// A log file that can no longer be written (a full disk, shown by a size
// limit) is said once on standard error and in the window's hint line, and
// nothing more is written into it.
void TestTrafficLog::logThatCannotBeWritten()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("traffic.log");
    QString error;
    QVERIFY(TrafficLog::writeTo(path, &error));
    SimController controller;
    TestWindow w(std::make_unique<SimSerialComm>(&controller));
    TrafficLog::instance().add(lcSession(), "before the disk filled");
    // Taken after a line that still fitted. The limit below is set from this size.
    const qint64 size = QFileInfo(path).size();
    QVERIFY(size > 0);

    // Standard error into a pipe for the while (a file would meet the limit).
    int errPipe[2];
    QCOMPARE(::pipe(errPipe), 0);
    // Keeps the real standard error so that it can be put back. Once the pipe's write end stands
    // in for descriptor 2 its own number is closed, leaving descriptor 2 as the last write end.
    const int savedErr = ::dup(2);
    QVERIFY(savedErr >= 0);
    ::dup2(errPipe[1], 2);
    ::close(errPipe[1]);
    {
        // Leaves room for 10 bytes, less than one line needs, so the first of the five lines
        // already fails and the other four must not repeat the message.
        const FileSizeLimit full(rlim_t(size + 10));
        for (int i = 0; i < 5; ++i)
            TrafficLog::instance().add(lcSession(), QStringLiteral("line %1 that does not fit").arg(i));
    }
    ::dup2(savedErr, 2);
    ::close(savedErr);
    QByteArray written;
    char buffer[4096];
    // Putting standard error back closed the last write end, so this loop meets the end of the
    // pipe instead of waiting for more.
    for (ssize_t n; (n = ::read(errPipe[0], buffer, sizeof buffer)) > 0;)
        written.append(buffer, n);
    ::close(errPipe[0]);

    const QString said = QStringLiteral("The log %1 could not be written (File too large); nothing more is logged.")
                             .arg(path);
    // The whole output is compared, so a second message would fail here.
    QCOMPARE(QString::fromUtf8(written), said + u'\n');
    // The hint line may change only once the event loop runs, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("lbHint")->text(), said, 5000);
    // The limit is gone by now, so this line would fit. It must stay out all the same, because
    // logging stopped at the first failure.
    TrafficLog::instance().add(lcSession(), "after");
    QVERIFY(!readFile(path).contains("after"));
    // A part of the failed line may have got in, but no more than the 10 bytes the limit allowed.
    QVERIFY(readFile(path).size() <= size + 10);
}

void TestTrafficLog::logOptionOfTheProgram()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("run.log");
    QProcess program;
    startWithLog(program, path);
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    // Anchored at both ends, so the file has to hold exactly this one line. The Qt version is
    // escaped because its dots would match any character.
    static const QRegularExpression started(
        R"(^torvik\.session: \d\d:\d\d:\d\d\.\d\d\d torvik-programmer )" TORVIK_VERSION R"( started, Qt )" +
        QRegularExpression::escape(qVersion()) + "\n$");
    QTRY_VERIFY_WITH_TIMEOUT(started.match(QString::fromUtf8(readFile(path))).hasMatch(), 20000);
    // The program would go on running with its window, so it is ended here once the line has been
    // seen in the file.
    program.kill();
    program.waitForFinished(5000);
}

void TestTrafficLog::unwritableLogFile()
{
    QTemporaryDir dir;
    QProcess program;
    program.start(Program, {"--log", dir.filePath("missing/run.log")});
    QVERIFY(program.waitForFinished(20000));
    // A refused log ends the program with code 2 instead of starting it without one. Just the
    // beginning of the message is compared.
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().startsWith("torvik-programmer: cannot write the log "));
}

void TestTrafficLog::logThatWouldBlockIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // Opening a pipe for writing normally waits until somebody reads from it, which is the wait
    // this row rules out.
    QTest::newRow("named pipe without a reader") << "pipe" << "no program reads from the pipe";
    QTest::newRow("folder") << "folder" << "not a regular file, a named pipe or a terminal";
    QTest::newRow("device that is no terminal") << "/dev/null" << "not a regular file, a named pipe or a terminal";
}

// The log opens without waiting or is refused with a message, before any
// window shows (a pipe with no reader would otherwise hang the start).
void TestTrafficLog::logThatWouldBlockIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // A kind that begins with a slash is itself the path to use. The others are names for
    // something made in the temporary folder.
    QString path = kind.startsWith(u'/') ? kind : dir.filePath("log");
    if (kind == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    if (kind == "folder")
        QVERIFY(QDir().mkpath(path));
    QProcess program;
    startWithLog(program, path);
    // The result is kept until after the kill, so a program stuck on the log does not outlive the
    // failed check.
    const bool finished = program.waitForFinished(30000);
    if (!finished) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(finished, "the program did not refuse the log");
    QCOMPARE(program.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QStringLiteral("torvik-programmer: cannot write the log %1: %2\n").arg(path, reason));
}

// A pipe that a program reads takes the log.
void TestTrafficLog::logIntoAPipe()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("log");
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // The reader is there before the program starts. Without O_NONBLOCK this open would itself
    // wait for a writer.
    const int reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    QVERIFY(reader >= 0);
    // A failed check returns from the test early, and the guard closes the descriptor then too.
    const auto closeReader = qScopeGuard([reader] { ::close(reader); });
    QProcess program;
    startWithLog(program, path);
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));
    QByteArray heard;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            char buffer[4096];
            // Gives 0 while no writer has the pipe open and -1 while it is empty. Both leave heard
            // as it is, and the next round tries again.
            const ssize_t n = ::read(reader, buffer, sizeof buffer);
            if (n > 0)
                heard.append(buffer, n);
            // The line may come in pieces, so the search goes over all that has been gathered.
            return heard.contains(" started, Qt ");
        }(),
        20000);
    program.kill();
    program.waitForFinished(5000);
}

void TestTrafficLog::connectAndReadFlash()
{
    SimController controller;
    TestWindow w(std::make_unique<SimSerialComm>(&controller));
    TrafficLog::instance().clear();
    w.click("btnPortConnect");
    // The button becomes usable once the controller has answered, so the information exchange is
    // complete before the flash is read.
    QTRY_VERIFY_WITH_TIMEOUT(w.find<QPushButton>("btnReadFlash")->isEnabled(), 5000);
    w.click("btnReadFlash");
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts(), QStringList{"Flash read successful"}, 10000);

    // Every line time-stamped; without the stamps, bytes and order.
    static const QRegularExpression stamp(R"(^(torvik\.\w+: )\d\d:\d\d:\d\d\.\d\d\d )");
    QStringList lines;
    for (const QString &line : TrafficLog::instance().lines()) {
        QVERIFY2(stamp.match(line).hasMatch(), qPrintable(line));
        // Takes out the time and keeps the category: "torvik.link: 12:34:56.789 sent 11 52"
        // becomes "torvik.link: sent 11 52".
        lines << QString(line).replace(stamp, "\\1");
    }
    // The expected replies come from the same controller object that answered, so no reply bytes
    // are written down here.
    const auto received = [&](const QByteArray &reply) { return "torvik.link: received " + hexBytes(reply); };
    // The complete exchange in order: operation 5 covers the information request, operation 3 the
    // three block reads. Each request goes out after the reply to the one before, and the
    // operation returns to 0 at each end.
    QCOMPARE(lines, (QStringList{"torvik.session: pending operation 0 -> 5",
                                 "torvik.link: sent 11 51 04 B0 05",
                                 received(controller.infoReply()),
                                 "torvik.session: pending operation 5 -> 0",
                                 "torvik.session: pending operation 0 -> 3",
                                 "torvik.link: sent 11 52",
                                 received(controller.readReply(bcBasic)),
                                 "torvik.link: sent 11 53",
                                 received(controller.readReply(bcPedalAssist)),
                                 "torvik.link: sent 11 54",
                                 received(controller.readReply(bcThrottle)),
                                 "torvik.session: pending operation 3 -> 0"}));
}

QTEST_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"
