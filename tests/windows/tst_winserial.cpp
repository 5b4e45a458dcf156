// The Win32 serial component, the Windows port list and the open diagnosis
// on COM ports that Wine maps to pseudo-terminals, where torvik-sim (the
// Linux program) answers: ./test-windows starts it and names the ports in
// TORVIK_TEST_COM (plain answers) and TORVIK_TEST_SPLIT_COM (--split-reply).
#include "Errors.h"
#include "Frames.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"
#include "PortList.h"
#include "SimController.h"
#include "WinSerialComm.h"

#include <QSignalSpy>
#include <QTest>

using Chunks = QList<QByteArray>;

namespace {

// An unset variable gives an empty string, which initTestCase turns into a failure.
QString portFrom(const char *variable)
{
    return qEnvironmentVariable(variable);
}

// The spy records one argument list per signal, so the result keeps where one chunk ended and the
// next began.
Chunks chunksOf(const QSignalSpy &spy)
{
    Chunks chunks;
    for (const QList<QVariant> &args : spy)
        chunks << args.at(0).toByteArray();
    return chunks;
}

// Drops the chunk boundaries, for tests where it does not matter how the driver cut the reply.
QByteArray joined(const QSignalSpy &spy)
{
    return chunksOf(spy).join();
}

// The replies of a controller with torvik-sim's defaults.
QByteArray expectedReplies(const QByteArray &sent)
{
    // A new controller for each call, so the expected bytes follow from what is sent here and not
    // from earlier tests.
    SimController controller;
    QByteArray replies;
    // Connected before receive(), as the result holds only what is emitted by the time that call
    // returns.
    QObject::connect(&controller, &SimController::replyReady, [&](const QList<SimBurst> &bursts) {
        for (const SimBurst &burst : bursts)
            replies += burst.bytes;
    });
    controller.receive(sent);
    return replies;
}

} // namespace

class TestWinSerial : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answers_data();
    void answers();
    void chunkEndsAtSilence();
    void refusesToOpen_data();
    void refusesToOpen();
    void heldPortStaysOurs();
    void listsThePorts();

private:
    QString m_port;
    // The simulator on this port pauses inside its reply; the bytes are the same as on m_port.
    QString m_splitPort;
};

// Qt Test runs this first, and a failure here keeps the other tests from running without a port.
void TestWinSerial::initTestCase()
{
    m_port = portFrom("TORVIK_TEST_COM");
    m_splitPort = portFrom("TORVIK_TEST_SPLIT_COM");
    QVERIFY2(!m_port.isEmpty() && !m_splitPort.isEmpty(),
             "TORVIK_TEST_COM and TORVIK_TEST_SPLIT_COM name the simulated controllers' ports (./test-windows)");
}

// What is written reaches the controller whole and in order, and every
// byte of its replies comes back (0x11 and 0x13 among them).
void TestWinSerial::answers_data()
{
    QTest::addColumn<QList<QByteArray>>("writes");

    QTest::newRow("identity") << QList<QByteArray>{Frames::infoRequest()};
    QTest::newRow("three blocks, one write each") << QList<QByteArray>{
        Frames::readRequest(bcBasic), Frames::readRequest(bcPedalAssist), Frames::readRequest(bcThrottle)};
    // The block written is the default one, so the long-running simulator keeps the values that a
    // fresh SimController in expectedReplies starts with.
    QTest::newRow("a block written and read back") << QList<QByteArray>{
        Frames::writeFrame(bcThrottle, SimController::defaultBlock(bcThrottle)), Frames::readRequest(bcThrottle)};
}

void TestWinSerial::answers()
{
    QFETCH(QList<QByteArray>, writes);
    WinSerialComm comm;
    comm.setCommName(m_port);
    comm.setBaudRate(1200);
    // The spy is in place before the port opens, so no early chunk is missed.
    QSignalSpy spy(&comm, &SerialComm::ReceiveData);
    comm.StartComm();
    QVERIFY(comm.isOpen());
    QByteArray sent;
    // No reply is awaited between frames: the second and third requests go out while earlier ones
    // may still be unanswered.
    for (const QByteArray &frame : writes) {
        QVERIFY(comm.WriteCommData(frame));
        sent += frame;
    }
    const QByteArray expected = expectedReplies(sent);
    // An empty expectation would match the still empty spy at once, and the test would pass with
    // nothing received.
    QVERIFY(!expected.isEmpty());
    // Hex makes a mismatch readable in the log; the macro runs the event loop until the bytes
    // match or 10 s pass.
    QTRY_COMPARE_WITH_TIMEOUT(joined(spy).toHex(' '), expected.toHex(' '), 10000);
    comm.StopComm();
    QVERIFY(!comm.isOpen());
    // A write on a closed port reports false and does not throw.
    QVERIFY(!comm.WriteCommData(Frames::infoRequest()));
}

// A reply that pauses longer than 100 ms after its second byte is two
// chunks; one that does not is one.
void TestWinSerial::chunkEndsAtSilence()
{
    const QByteArray reply = expectedReplies(Frames::infoRequest());
    for (const QString &port : {m_port, m_splitPort}) {
        WinSerialComm comm;
        comm.setCommName(port);
        comm.setBaudRate(1200);
        QSignalSpy spy(&comm, &SerialComm::ReceiveData);
        comm.StartComm();
        QVERIFY(comm.WriteCommData(Frames::infoRequest()));
        // Waits for the byte count only, so a wrongly cut reply reaches the chunk comparison below
        // and does not end as a timeout.
        QTRY_COMPARE_WITH_TIMEOUT(joined(spy).size(), reply.size(), 10000);
        // Nothing more is coming.
        QTest::qWait(300);
        // A reply of 10 bytes, say, is expected as chunks of 2 and 8 on the split port and as one
        // chunk of 10 on the other.
        const Chunks expected = port == m_splitPort ? Chunks{reply.first(2), reply.sliced(2)} : Chunks{reply};
        QCOMPARE(chunksOf(spy), expected);
        // No byte may stay buffered without having been signalled.
        QCOMPARE(comm.pendingBytes(), 0);
    }
}

void TestWinSerial::refusesToOpen_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("heldByAnother");
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("text");

    QTest::newRow("no such port")
        << "COM42" << false << int(OpenCause::NoSuchDevice)
        << "There is no device COM42: plug the cable in, click the rescan button and choose its "
           "port again.";
    // The port stays empty here: heldByAnother makes refusesToOpen use m_port, which also fills
    // the %1.
    QTest::newRow("in use") << "" << true << int(OpenCause::Held)
                            << "%1 is in use by another program: close that program, then click Connect again.";
    QTest::newRow("nothing chosen")
        << "" << false << int(OpenCause::NoPort)
        << "No port is chosen: plug the cable in, click the rescan button and choose its port.";
}

void TestWinSerial::refusesToOpen()
{
    QFETCH(QString, port);
    QFETCH(bool, heldByAnother);
    QFETCH(int, cause);
    QFETCH(QString, text);

    // Declared outside the if, so that it still holds the port when diagnoseOpenFailure looks at
    // it.
    WinSerialComm other;
    if (heldByAnother) {
        port = m_port;
        other.setCommName(port);
        other.StartComm();
    }
    WinSerialComm comm;
    comm.setCommName(port);
    comm.setBaudRate(1200);
    try {
        comm.StartComm();
        QFAIL("the port opened");
    } catch (const CommError &error) {
        // The exception's text is the same in all three rows; only the diagnosis tells the causes
        // apart.
        QCOMPARE(error.text(), QString("Error opening serial port"));
    }
    QVERIFY(!comm.isOpen());
    const OpenDiagnosis diagnosis = diagnoseOpenFailure(port);
    QCOMPARE(int(diagnosis.cause), cause);
    // QString::arg warns when the string has no place marker, so it is called only for the text
    // with %1.
    QCOMPARE(diagnosis.text, text.contains("%1") ? text.arg(port) : text);
}

// The command line holds its port between exchanges: nobody else can open
// it, and the next exchange finds it open and emptied.
void TestWinSerial::heldPortStaysOurs()
{
    WinSerialComm comm;
    comm.setCommName(m_port);
    comm.setBaudRate(1200);
    comm.setHeld(true);
    comm.StartComm();
    comm.StopComm();
    // While held, isOpen() is false after StopComm although the port is still kept from others, as
    // the next open shows.
    QVERIFY(!comm.isOpen());

    WinSerialComm other;
    other.setCommName(m_port);
    QVERIFY_THROWS_EXCEPTION(CommError, other.StartComm());

    QSignalSpy spy(&comm, &SerialComm::ReceiveData);
    comm.StartComm();
    QVERIFY(comm.isOpen());
    QVERIFY(comm.WriteCommData(Frames::infoRequest()));
    QTRY_COMPARE_WITH_TIMEOUT(joined(spy), expectedReplies(Frames::infoRequest()), 10000);

    comm.StopComm();
    // Ending the hold after StopComm gives the port up, so the other component can now open it.
    comm.setHeld(false);
    other.StartComm();
    QVERIFY(other.isOpen());
}

void TestWinSerial::listsThePorts()
{
    const QStringList ports = ListSerialPorts({QStringLiteral("COM42")}, true);
    // The demo port comes first, then the name passed in, which is listed although no such device
    // exists.
    QCOMPARE(ports.mid(0, 2), QStringList({demoPortName(), "COM42"}));
    // The order of the ports the system reports is left open.
    QVERIFY2(ports.contains(m_port) && ports.contains(m_splitPort), qPrintable(ports.join(", ")));

    // One description comes back for each name, in the order given, also for a port the system
    // does not know.
    const QList<PortDescription> described = DescribeSerialPorts({m_port, QStringLiteral("COM42")});
    QCOMPARE(described.size(), 2);
    QCOMPARE(described.at(0).location, m_port);
    QVERIFY(described.at(0).listed);
    QVERIFY(!described.at(1).listed);
    QVERIFY(described.at(1).facts().contains("Not reported by the system as a serial port"));
}

QTEST_GUILESS_MAIN(TestWinSerial)
#include "tst_winserial.moc"
