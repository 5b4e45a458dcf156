// Connecting: the port opened through the real QSerialPort on a
// pseudo-terminal, the handshake and its retries, the open errors, a port
// that vanishes, and the simulated controller in and out of process.
#include "PtyPair.h"
#include "QtSerialComm.h"
#include "Replies.h"
#include "SimSerialComm.h"
#include "TestWindow.h"

#include "EditableListField.h"
#include "ListField.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

const QByteArray InfoRequest = Replies::bytes({0x11, 0x51, 0x04, 0xB0, 0x05});

// Each window gets a QtSerialComm of its own, so two windows on one path are two separate openers,
// which portHeldByAnotherOpener relies on.
std::unique_ptr<TestWindow> windowOn(const QString &port)
{
    return std::make_unique<TestWindow>(std::make_unique<QtSerialComm>(), ProgramOptions{{port}, false});
}

QString label(const TestWindow &w, const char *name) { return w.find<QLabel>(name)->text(); }

} // namespace

class TestConnect : public QObject {
    Q_OBJECT

private slots:
    void informationRequestLeavesAfterOnePause();
    void handshakeRepeatsUntilDisconnect();
    void informationReplyCompletesTheConnection();
    void openErrors_data();
    void openErrors();
    void portHeldByAnotherOpener();
    void vanishedPortIsReportedNotFatal();
    void simulatedControllerAnswersTheThirdTry();
    void lateInformationReplyIsDropped();
    void torvikSimOverARealSerialPort();
};

void TestConnect::informationRequestLeavesAfterOnePause()
{
    // Pause, request, pause: the request is on the line while the second
    // pause still blocks the window, not only once Connect has returned.
    PtyPair pty;
    QVERIFY(pty.isValid());
    auto w = windowOn(pty.slavePath());
    const PtyPair::Timing t = pty.timeFirstByte([&w] { w->click("btnPortConnect"); });
    // The lower bound is the first 80 ms pause. The upper one asks for at least half of the second
    // pause to remain after the first byte: with the byte at 85 ms and the return at 165 ms, 85 <=
    // 125 passes, while a request that only left at 160 ms would fail.
    QVERIFY2(t.firstByte >= 80 && t.firstByte <= t.returned - 40,
             qPrintable(QStringLiteral("first byte %1 ms, Connect returned %2 ms").arg(t.firstByte).arg(t.returned)));
    // Timing the first byte has to leave it in the stream, because the whole request is read here.
    QCOMPARE(pty.read(InfoRequest.size()), InfoRequest);
}

void TestConnect::handshakeRepeatsUntilDisconnect()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    auto w = windowOn(pty.slavePath());
    w->click("btnPortConnect");
    QVERIFY(w->dialogs.boxes().isEmpty());
    QCOMPARE(w->form->session().nextOp(), NextOp::Connect);

    // Three requests, about 660 ms apart: the 500 ms of the timer and both
    // pauses.
    QList<qint64> arrivals;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(pty.read(InfoRequest.size(), 3000), InfoRequest);
        arrivals << clock.elapsed();
    }
    // Starts at 1 because only the distance between arrivals counts. The first request had already
    // gone out before the clock started, so its own time says nothing.
    for (int i = 1; i < arrivals.size(); ++i) {
        const qint64 gap = arrivals[i] - arrivals[i - 1];
        // 500 + 80 + 80 gives 660 ms. The floor of 600 fails a retry that skips the pauses, and
        // the wide ceiling leaves room for a busy machine.
        QVERIFY2(gap >= 600 && gap <= 2000, qPrintable(QString::number(gap)));
    }

    w->click("btnPortDisconnect");
    QVERIFY(!w->form->session().timerConnect().isActive());
    // 1500 ms spans two retry periods, so a timer still running would show up as bytes here.
    QCOMPARE(pty.readFor(1500), QByteArray());
    QVERIFY(w->find<QPushButton>("btnPortConnect")->isEnabled());
}

void TestConnect::informationReplyCompletesTheConnection()
{
    PtyPair pty;
    auto w = windowOn(pty.slavePath());
    w->click("btnPortConnect");
    QCOMPARE(pty.read(InfoRequest.size()), InfoRequest);
    QVERIFY(pty.write(Replies::info("ABCD", "X\x11Y\x13", "10", "2103", 3, 40)));
    // The reply arrives through the event loop, so the first label is polled. The others are
    // compared at once and therefore must be filled in the same pass.
    QTRY_COMPARE(label(*w, "lbManuf"), QString("ABCD"));
    QCOMPARE(label(*w, "lbModel"), QString("X\x11Y\x13")); // XON and XOFF pass unchanged
    QCOMPARE(label(*w, "lbHWVer"), QString("V1.0"));
    QCOMPARE(label(*w, "lbFWVer"), QString("V2.1.0.3"));
    QCOMPARE(label(*w, "lbNomVolt"), QString("60V"));
    QCOMPARE(label(*w, "lbMaxCurr"), QString("40Amps"));
    QCOMPARE(w->form->session().nextOp(), NextOp::None);
    QVERIFY(w->find<QPushButton>("btnReadFlash")->isEnabled());
    // The retries have ended.
    QCOMPARE(pty.readFor(1200), QByteArray());
}

void TestConnect::openErrors_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("report");
    QTest::newRow("missing device") << "/dev/torvik-no-such-port" << "Error opening serial port.";
    QTest::newRow("empty name") << "" << "Error opening serial port.";
    // This path opens but is no terminal, so it reaches a later check with its own text; the
    // trailing space is part of the expected text.
    QTest::newRow("not a terminal") << "/dev/null" << "File handle is not a comm handle ";
}

void TestConnect::openErrors()
{
    QFETCH(QString, port);
    QFETCH(QString, report);
    auto w = windowOn(port);
    if (port.isEmpty())
        w->list("cbbPort")->setItems({}); // no ports at all: nothing selected
    w->click("btnPortConnect");
    QCOMPARE(w->dialogs.texts(), QStringList{report});
    QCOMPARE(w->dialogs.boxes().first().title, QString("Torvik Programmer"));
    QCOMPARE(w->dialogs.boxes().first().icon, BoxIcon::Error);
    // A failed open must leave the window ready for another attempt: Connect available again, no
    // retry timer and no pending operation.
    QVERIFY(w->find<QPushButton>("btnPortConnect")->isEnabled());
    QVERIFY(!w->find<QPushButton>("btnPortDisconnect")->isEnabled());
    QVERIFY(!w->form->session().timerConnect().isActive());
    QCOMPARE(w->form->session().nextOp(), NextOp::None);
}

void TestConnect::portHeldByAnotherOpener()
{
    PtyPair pty;
    auto first = windowOn(pty.slavePath());
    // The first window stays in scope to the end, so its port is still open when the second one
    // tries.
    first->click("btnPortConnect");
    QVERIFY(first->dialogs.boxes().isEmpty());
    auto second = windowOn(pty.slavePath());
    second->click("btnPortConnect");
    QCOMPARE(second->dialogs.texts(), QStringList{"Error opening serial port."});
}

void TestConnect::vanishedPortIsReportedNotFatal()
{
    PtyPair pty;
    auto w = windowOn(pty.slavePath());
    w->click("btnPortConnect");
    QCOMPARE(pty.read(InfoRequest.size()), InfoRequest);
    QVERIFY(pty.write(Replies::info()));
    QTRY_VERIFY(w->find<QPushButton>("btnBasRead")->isEnabled());
    // The restart after the reply has reopened the port; now the far end goes.
    QTest::qWait(200);
    pty.closeMaster();
    QTest::qWait(300);
    QTRY_VERIFY_WITH_TIMEOUT(!w->form->commPort().isOpen(), 3000);
    w->click("btnBasRead");
    // Exactly one text is expected, so the loss itself must not have opened a box; only the read
    // attempted afterwards does.
    QCOMPARE(w->dialogs.texts(), QStringList{"Communication error!"});
    w->click("btnPortDisconnect");
    QVERIFY(w->find<QPushButton>("btnPortConnect")->isEnabled());
}

void TestConnect::simulatedControllerAnswersTheThirdTry()
{
    SimController controller;
    SimScript script;
    script.answerInfoFrom = 3;
    controller.setScript(script);
    // The comm is given a pointer to the controller, so the controller is declared first and
    // outlives the window.
    TestWindow w(std::make_unique<SimSerialComm>(&controller));
    w.click("btnPortConnect");
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "lbManuf"), QString("TRVK"), 6000);
    // Tries one and two go unanswered and the third gets the reply, so the controller has seen
    // three frames.
    QCOMPARE(controller.frames().size(), 3);
    QCOMPARE(label(w, "lbNomVolt"), QString("48-52V"));
    QCOMPARE(w.lowBattery()->count(), 8);
    QVERIFY(w.find<QPushButton>("btnWriteFlash")->isEnabled());
    QTest::qWait(1500);
    QCOMPARE(controller.frames().size(), 3); // no retry after the reply
}

void TestConnect::lateInformationReplyIsDropped()
{
    SimController controller;
    TestWindow w(std::make_unique<SimSerialComm>(&controller));
    w.click("btnPortConnect");
    QTRY_COMPARE_WITH_TIMEOUT(label(w, "lbManuf"), QString("TRVK"), 5000);
    SimIdentity other = controller.identity();
    other.manufacturer = "OTHR";
    controller.setIdentity(other);
    // The cast holds because this window was built on a SimSerialComm. Writing through it bypasses
    // the session, so no operation is pending when the answer comes.
    auto &comm = static_cast<SimSerialComm &>(w.form->commPort());
    comm.WriteCommData(InfoRequest); // as if an earlier retry were answered late
    QTest::qWait(600);
    QCOMPARE(label(w, "lbManuf"), QString("TRVK"));
    QVERIFY(w.dialogs.boxes().isEmpty());
}

void TestConnect::torvikSimOverARealSerialPort()
{
    QProcess sim;
    sim.start(QStringLiteral(TORVIK_BIN_DIR "/tools/torvik-sim/torvik-sim"),
              {"--manufacturer", "SIMU", "--max-current", "30"});
    QVERIFY2(sim.waitForStarted(), qPrintable(sim.errorString()));
    // The simulator prints its device path as the first line, so nothing can be opened before that
    // line is there.
    QTRY_VERIFY_WITH_TIMEOUT(sim.canReadLine(), 5000);
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();
    QVERIFY(device.startsWith("/dev/"));

    auto w = windowOn(device);
    w->click("btnPortConnect");
    QTRY_COMPARE_WITH_TIMEOUT(label(*w, "lbManuf"), QString("SIMU"), 5000);
    QCOMPARE(label(*w, "lbMaxCurr"), QString("30Amps"));
    w->click("btnReadFlash");
    QTRY_COMPARE_WITH_TIMEOUT(w->dialogs.texts(), QStringList{"Flash read successful"}, 10000);

    // The window goes first, so the port closes while its far end still exists; the other order
    // would produce the vanished-port case during teardown.
    w.reset();
    sim.terminate();
    QVERIFY(sim.waitForFinished(5000));
}

QTEST_MAIN(TestConnect)
#include "tst_connect.moc"
