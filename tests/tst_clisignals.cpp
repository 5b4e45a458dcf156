// torvik-cli as a process meets signals: a pipe whose reader went away, a
// file-size limit, SIGINT, SIGTERM and SIGHUP during a write, a second
// signal, and the children of --parallel when their parent ends.

#include "CliHarness.h"
#include "FileTesting.h"
#include "ProfileTesting.h"
#include "SimProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

// The profile the simulated controller's blocks read as, with the current
// limit changed so that every write changes something.
const char *const ShopProfile = "[Basic]\nLBP=42\nLC=24\nALC0=0\nALC1=20\nALC2=30\nALC3=40\nALC4=50\nALC5=60\n"
                                "ALC6=70\nALC7=80\nALC8=90\nALC9=100\nALBP0=0\nALBP1=40\nALBP2=50\nALBP3=60\n"
                                "ALBP4=70\nALBP5=75\nALBP6=80\nALBP7=85\nALBP8=90\nALBP9=100\nWD=10\nSMM=0\nSMS=1\n"
                                "[Pedal Assist]\nPT=1\nDA=0\nSL=0\nSSM=2\nWM=0\nSC=10\nSDN=4\nTS=25\nCD=4\nSD=20\n"
                                "KC=55\n[Throttle Handle]\nSV=12\nEV=35\nMODE=0\nDA=0\nSL=11\nSC=10\n";

// The processes whose command line holds `word` (Linux's /proc).
QStringList processesWith(const QString &word)
{
    QStringList found;
    const QByteArray needle = word.toUtf8();
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            found << pid;
    }
    return found;
}

} // namespace

class TestCliSignals : public QObject {
    Q_OBJECT

private slots:
    void init();

    void closedPipeIsAFailedWrite();
    void fileSizeLimitIsReported_data();
    void fileSizeLimitIsReported();
    void signalStopsTheWrite_data();
    void signalStopsTheWrite();
    void secondSignalEndsAtOnce();
    void childrenEndWithTheirParent_data();
    void childrenEndWithTheirParent();

private:
    QString shopProfile();
    // The journal's jobs as history --json gives them.
    QJsonArray jobs();

    std::unique_ptr<CliHarness> m_cli;
};

void TestCliSignals::init()
{
    m_cli = std::make_unique<CliHarness>();
    QVERIFY(m_cli->isValid());
}

QString TestCliSignals::shopProfile()
{
    const QString path = m_cli->path(QStringLiteral("shop.el"));
    writeFile(path, crlf(ShopProfile));
    return path;
}

QJsonArray TestCliSignals::jobs()
{
    const CliRun history = m_cli->process({"history", "--json"});
    return QJsonDocument::fromJson(history.out).array();
}

// Standard output into a pipe that nobody reads any more: the write goes to
// its end (the journal's job complete), standard error says why, exit 2.
void TestCliSignals::closedPipeIsAFailedWrite()
{
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
    const CliRun run = m_cli->process({"write", "--port", sim.device(), shopProfile()},
                                      {.shell = QStringLiteral("exec 3>&1; \"$0\" \"$@\" | true; exit ${PIPESTATUS[0]}")});
    EXPECT_EXIT(run, 2);
    QVERIFY2(run.err.contains(QStringLiteral("standard output cannot be written: Broken pipe")), qPrintable(run.err));
    QCOMPARE(run.err.count(QStringLiteral("standard output cannot be written")), 1);
    const QJsonArray list = jobs();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0)[QStringLiteral("result")].toString(), QStringLiteral("accepted"));
}

void TestCliSignals::fileSizeLimitIsReported_data()
{
    QTest::addColumn<QStringList>("arguments"); // <dir>/ is the test's folder
    QTest::addColumn<QString>("file");          // must stay as it was
    QTest::newRow("set") << QStringList{"set", "<dir>/shop.el", "LC=31"} << "shop.el";
    QTest::newRow("read --output") << QStringList{"read", "--demo", "--output", "<dir>/shop.el"} << "shop.el";
}

// No byte can be written past a size limit of 0: "File too large" and exit
// 2, not the end of the process by SIGXFSZ; the file keeps its bytes.
void TestCliSignals::fileSizeLimitIsReported()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    arguments.replaceInStrings(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    shopProfile();
    const QByteArray old = readFile(m_cli->path(file));
    const CliRun run = m_cli->process(arguments, {.shell = QStringLiteral("ulimit -f 0; exec \"$0\" \"$@\"")});
    EXPECT_EXIT(run, 2);
    QVERIFY2(run.err.contains(QStringLiteral("File too large")), qPrintable(run.err));
    QVERIFY2(run.out.startsWith("FAILED: "), run.out.constData());
    QCOMPARE(readFile(m_cli->path(file)), old);
}

void TestCliSignals::signalStopsTheWrite_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A signal as the first write frame goes out: no frame after it, the one in
// flight answered, then the report of a stopped write, the journal's job
// ended as failed, exit 5.
void TestCliSignals::signalStopsTheWrite()
{
    QFETCH(int, signal);
    SimProcess sim; // paced: each exchange takes its time on the line
    QVERIFY(!sim.start({}).isEmpty());
    QProcess cli;
    m_cli->prepare(cli);
    cli.start(CliHarness::program(), {"write", "--port", sim.device(), shopProfile()});
    QVERIFY(cli.waitForStarted());
    QByteArray out;
    const pid_t pid = pid_t(cli.processId());
    QVERIFY(pid > 0);
    QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("backup: "), 30000);
    ::kill(pid, signal);
    const CliRun run = finishCli(cli);
    EXPECT_EXIT(run, 5);
    const QString err = run.err;
    QVERIFY2(err.contains(QStringLiteral("stopped by ") + (signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "SIGHUP")),
             qPrintable(err));
    QVERIFY2(err.contains(QStringLiteral("Pedal Assist not sent")) && err.contains(QStringLiteral("Throttle not sent")),
             qPrintable(err));
    QVERIFY2((out + run.out).contains("FAILED: "), (out + run.out).constData());
    // What the controller holds: Basic at most, the others as before.
    const CliRun held = m_cli->process({"read", "--port", sim.device()});
    EXPECT_EXIT(held, 0);
    QVERIFY2(held.out.contains("KC=60\r\n") && held.out.contains("SV=11\r\n"), held.out.constData());
    const QJsonArray list = jobs();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0)[QStringLiteral("result")].toString(), QStringLiteral("failed"));
}

// A second signal does not wait for the exchange in flight (a write the
// controller never answers): the process ends at once.
void TestCliSignals::secondSignalEndsAtOnce()
{
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing", "--silent-to", "write"}).isEmpty());
    QProcess cli;
    m_cli->prepare(cli);
    cli.start(CliHarness::program(), {"write", "--port", sim.device(), shopProfile(), "--timeout", "60"});
    QVERIFY(cli.waitForStarted());
    const pid_t pid = pid_t(cli.processId());
    QVERIFY(pid > 0);
    QByteArray out;
    QTRY_VERIFY_WITH_TIMEOUT((out += cli.readAllStandardOutput()).contains("backup: "), 30000);
    QTest::qWait(300); // the Basic write in flight
    ::kill(pid, SIGTERM);
    QVERIFY(!cli.waitForFinished(1000)); // waits for its answer
    ::kill(pid, SIGTERM);
    QVERIFY(cli.waitForFinished(10000));
    // Ended by the second one, as SIGTERM ends a program that does not
    // catch it.
    QCOMPARE(cli.exitStatus(), QProcess::CrashExit);
}

void TestCliSignals::childrenEndWithTheirParent_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM, passed on") << SIGTERM;
    QTest::newRow("SIGKILL, the children told by the system") << SIGKILL;
}

// write --parallel: when the parent ends, no child keeps writing or holds a
// port.
void TestCliSignals::childrenEndWithTheirParent()
{
    QFETCH(int, signal);
    // Slow controllers: a whole write takes several seconds longer than
    // ending after the exchange in flight.
    SimProcess first, second;
    QVERIFY(!first.start({"--delay", "400"}).isEmpty());
    QVERIFY(!second.start({"--delay", "400"}).isEmpty());
    const QString profile = shopProfile();
    QProcess cli;
    m_cli->prepare(cli);
    cli.start(CliHarness::program(), {"write", "--port", first.device(), "--port", second.device(), "--parallel", profile});
    QVERIFY(cli.waitForStarted());
    const pid_t pid = pid_t(cli.processId());
    QVERIFY(pid > 0);
    // Both children run.
    QTRY_COMPARE_WITH_TIMEOUT(processesWith(profile).size(), 3, 20000);
    QTest::qWait(1500);
    ::kill(pid, signal);
    QVERIFY(cli.waitForFinished(30000));
    if (signal == SIGTERM) {
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 5);
        const QString out = QString::fromUtf8(cli.readAllStandardOutput());
        const QString err = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("stopped by SIGTERM")), qPrintable(err));
        QVERIFY2(out.endsWith(QStringLiteral("FAILED: 2 of 2 controllers failed\n")), qPrintable(out));
    }
    QTRY_VERIFY_WITH_TIMEOUT(processesWith(profile).isEmpty(), 3000);
}

QTEST_GUILESS_MAIN(TestCliSignals)
#include "tst_clisignals.moc"
