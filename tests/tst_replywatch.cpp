// When the controller stays silent: the line under Controller Info after
// 5 s of handshake retries, and after 3 s without a reply to READ, WRITE,
// Read Flash, Write Flash, Back Up or Verify, over real serial ports.
#include "PtyPair.h"
#include "QtSerialComm.h"
#include "Replies.h"
#include "SimProcess.h"
#include "TestWindow.h"
#include "TrafficLog.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QByteArray InfoRequest = Replies::bytes({0x11, 0x51, 0x04, 0xB0, 0x05});
const QString Check = QStringLiteral("check that the controller is switched on and the cable seated");

std::unique_ptr<TestWindow> windowOn(const QString &port)
{
    return std::make_unique<TestWindow>(std::make_unique<QtSerialComm>(), ProgramOptions{{port}, false});
}

// The cause the line under Controller Info names. The settings check's count
// of findings stands there while it names none (the window's built-in
// defaults hold a cut-off of 10 V, which no controller here allows).
QString hint(const TestWindow &w)
{
    const QString text = w.find<QLabel>("lbHint")->text();
    return text.startsWith(QLatin1String("Settings check: ")) ? QString() : text;
}

// Runs the event loop until the line under Controller Info shows something;
// gives the milliseconds on `clock` by then, or -1.
qint64 waitForHint(const TestWindow &w, const QElapsedTimer &clock, int timeoutMs = 15000)
{
    while (clock.elapsed() < timeoutMs) {
        if (!hint(w).isEmpty())
            return clock.elapsed();
        QTest::qWait(10);
    }
    return -1;
}

bool logHas(const QString &text)
{
    const QStringList lines = TrafficLog::instance().lines();
    return std::any_of(lines.begin(), lines.end(), [&](const QString &line) { return line.endsWith(text); });
}

// A window connected to torvik-sim started with the options; null when it fails.
std::unique_ptr<TestWindow> connectedTo(SimProcess &sim, const QStringList &options)
{
    const QString device = sim.start(options);
    if (!device.startsWith("/dev/"))
        return nullptr;
    auto w = windowOn(device);
    w->click("btnPortConnect");
    if (!QTest::qWaitFor([&] { return w->find<QLabel>("lbManuf")->text() == "TRVK"; }, 10000))
        return nullptr;
    return w;
}

} // namespace

class TestReplyWatch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void noAnswerAfterFiveSeconds();
    void missingReply_data();
    void missingReply();
    void controllerGoneMidReadFlash();
    void lateReplyIsNoCause();

private:
    QTemporaryDir m_home;
};

// A WRITE keeps a backup and a journal record: in a home of the test's own,
// never the user's (a journal there written by a newer program would put
// its own hint in the line these tests watch).
void TestReplyWatch::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral("config"))));
}

void TestReplyWatch::noAnswerAfterFiveSeconds()
{
    PtyPair pty;
    auto w = windowOn(pty.slavePath());
    QElapsedTimer clock;
    clock.start();
    w->click("btnPortConnect");
    QByteArray sent;
    qint64 shownAt = -1;
    while (clock.elapsed() < 15000 && shownAt < 0) {
        sent += pty.read(64, 20);
        if (!hint(*w).isEmpty())
            shownAt = clock.elapsed();
    }
    QVERIFY2(shownAt >= 5000 && shownAt < 9000, qPrintable(QString::number(shownAt)));
    QVERIFY(sent.count(InfoRequest) >= 6);
    QCOMPARE(hint(*w), QString("No answer from the controller on %1: check that it is switched on, that the cable "
                               "is seated, and that this is the right port.").arg(pty.slavePath()));
    QVERIFY(w->dialogs.boxes().isEmpty());

    // The retries go on, and the answer that comes at last ends the hint.
    pty.read(1000, 50);
    QCOMPARE(pty.read(InfoRequest.size(), 3000), InfoRequest);
    QVERIFY(pty.write(Replies::info()));
    QTRY_VERIFY_WITH_TIMEOUT(w->find<QPushButton>("btnReadFlash")->isEnabled(), 5000);
    QCOMPARE(hint(*w), QString());
}

void TestReplyWatch::missingReply_data()
{
    QTest::addColumn<QStringList>("simOptions");
    QTest::addColumn<bool>("readFirst"); // fill the fields from the controller before writing
    QTest::addColumn<QString>("button");
    QTest::addColumn<NextOp>("nextOp");
    QTest::addColumn<QString>("text");
    QTest::newRow("split reply to READ")
        << QStringList{"--split-reply", "--split-pause", "600", "--only", "read"} << false << "btnBasRead"
        << NextOp::ReadBlock
        << "The controller has not answered READ of the Basic tab: " + Check + ", then click READ again.";
    QTest::newRow("no answer to WRITE")
        << QStringList{"--silent-to", "write"} << true << "btnPASWrite" << NextOp::WriteBlock
        << "The controller has not answered WRITE of the Pedal Assist tab: " + Check +
               ", then READ the tab to see what it holds.";
    QTest::newRow("no answer to Write Flash")
        << QStringList{"--silent-to", "write"} << true << "btnWriteFlash" << NextOp::WriteFlash
        << "The controller has not answered Write Flash at the Basic tab: " + Check +
               ", then Read Flash to see what it holds.";
    // The menu's commands wait 5 s for each reply; their time-out box ends the hint.
    QTest::newRow("no answer to Verify")
        << QStringList{"--silent-to", "read"} << false << "mnVerify" << NextOp::Verify
        << "The controller has not answered Verify at the Basic tab: " + Check +
               ", then choose Controller > Verify again.";
    QTest::newRow("no answer to Back Up")
        << QStringList{"--silent-to", "read"} << false << "mnBackUp" << NextOp::BackUp
        << "The controller has not answered Back Up at the Basic tab: " + Check +
               ", then choose Controller > Back Up again.";
}

void TestReplyWatch::missingReply()
{
    QFETCH(QStringList, simOptions);
    QFETCH(bool, readFirst);
    QFETCH(QString, button);
    QFETCH(NextOp, nextOp);
    QFETCH(QString, text);
    SimProcess sim;
    auto w = connectedTo(sim, simOptions);
    QVERIFY(w);
    if (readFirst) {
        w->click("btnReadFlash");
        QTRY_COMPARE_WITH_TIMEOUT(w->dialogs.texts(), QStringList{"Flash read successful"}, 10000);
        w->dialogs.clearBoxes();
    }

    QElapsedTimer clock;
    clock.start();
    const bool menuCommand = button.startsWith("mn");
    if (menuCommand)
        w->find<QAction>(button)->trigger();
    else
        w->click(button);
    const qint64 shownAt = waitForHint(*w, clock);
    QVERIFY2(shownAt >= 3000 && shownAt < 7000, qPrintable(QString::number(shownAt)));
    QCOMPARE(hint(*w), text);
    // Only a hint: what is pending stays, no box.
    QCOMPARE(w->form->session().nextOp(), nextOp);
    QVERIFY(w->dialogs.boxes().isEmpty());

    if (menuCommand) {
        // The command's own end, its time-out, takes the line away with it.
        QTRY_COMPARE_WITH_TIMEOUT(w->dialogs.boxes().size(), 1, 10000);
        QVERIFY2(w->dialogs.boxes()[0].text.startsWith("The controller did not answer within 5 s."),
                 qPrintable(w->dialogs.boxes()[0].text));
        QCOMPARE(hint(*w), QString());
        QCOMPARE(w->form->session().nextOp(), NextOp::None);
        return;
    }
    // The next command takes the line away.
    w->click("btnPortDisconnect");
    QCOMPARE(hint(*w), QString());
}

void TestReplyWatch::controllerGoneMidReadFlash()
{
    SimProcess sim;
    auto w = connectedTo(sim, {"--delay", "1000", "--only", "read"});
    QVERIFY(w);
    TrafficLog::instance().clear();
    w->click("btnReadFlash");
    // The Basic reply has come and the Pedal Assist request gone out: the
    // controller is switched off before it answers.
    QTRY_VERIFY_WITH_TIMEOUT(logHas("sent 11 53"), 10000);
    QElapsedTimer clock;
    clock.start();
    sim.kill();
    const qint64 shownAt = waitForHint(*w, clock);
    QVERIFY2(shownAt >= 2500 && shownAt < 7000, qPrintable(QString::number(shownAt)));
    QCOMPARE(hint(*w), "The controller has not answered Read Flash at the Pedal Assist tab: " + Check +
                           ", then click Read Flash again.");
    QCOMPARE(w->form->session().nextOp(), NextOp::ReadFlash);
    QVERIFY(w->dialogs.boxes().isEmpty());

    // The next command starts without it; the port is gone, so it fails as ever.
    w->click("btnBasRead");
    QCOMPARE(w->dialogs.texts(), QStringList{"Communication error!"});
    QCOMPARE(hint(*w), QString());
}

void TestReplyWatch::lateReplyIsNoCause()
{
    SimProcess sim;
    auto w = connectedTo(sim, {"--delay", "2000", "--only", "read"});
    QVERIFY(w);
    QElapsedTimer clock;
    clock.start();
    w->click("btnThrRead");
    QTRY_COMPARE_WITH_TIMEOUT(w->dialogs.texts(), QStringList{"Throttle Handle flash read successful"}, 10000);
    // Well past the 3 s the READ would have had.
    QTest::qWait(int(qMax<qint64>(0, 4500 - clock.elapsed())));
    QCOMPARE(hint(*w), QString());
}

QTEST_MAIN(TestReplyWatch)
#include "tst_replywatch.moc"
