// One conversation core under the window's commands and the command line's
// jobs: each command, driven the way its front end drives it, with the
// controller's replies, puts the same frames and pauses on the line and
// restarts the port at the same points.
#include "BlockCodec.h"
#include "BlockSpec.h"
#include "ControllerSession.h"
#include "HeadlessHost.h"
#include "JobRunner.h"
#include "RecordingComm.h"
#include "Replies.h"
#include "SessionWire.h"

#include <QtTest>

using namespace Replies;

namespace {

// How a row's command is started.
enum class Driver {
    Window, // a ControllerSession command, as the window's handler calls it
    Job,    // a runner job on a bare wire, as torvik-cli runs it
};

// The editor after Read Flash of the test replies' blocks.
void readInto(HeadlessHost &host)
{
    // Each payload is decoded with the same spec that encodes it again in editorPayloads, so the
    // host ends up holding the values a real read would leave.
    const std::map<BlockCode, QByteArray> read{
        {bcBasic, basicPayload()}, {bcPedalAssist, pedalAssistPayload()}, {bcThrottle, throttlePayload()}};
    for (const auto &[block, payload] : read)
        host.showBlockValues(block, decodePayload(blockSpec(block), payload), {});
}

// The payloads that editor encodes to; both front ends send them.
std::map<BlockCode, QByteArray> editorPayloads()
{
    HeadlessHost host;
    readInto(host);
    std::map<BlockCode, QByteArray> payloads;
    for (const BlockSpec *block : allBlocks())
        payloads[block->code] = encodePayload(*block, host.fieldStates(block->code));
    return payloads;
}

QString writeEvent(BlockCode block)
{
    return QStringLiteral("write ") +
           QString::fromLatin1(Frames::writeFrame(block, editorPayloads().at(block)).toHex(' '));
}

QString readEvent(BlockCode block)
{
    return QStringLiteral("write ") + QString::fromLatin1(Frames::readRequest(block).toHex(' '));
}

// The order matters as much as the bytes: the request sits between two pauses, and the port is
// restarted only once the reply is in.
const QStringList Handshake{"pause 80", "write 11 51 04 b0 05", "pause 80"};
const QStringList Restart{"stop", "start"};

QStringList readsOfAll()
{
    QStringList events;
    // Four events per block: pause, request, stop, start. The restart belongs to the block before
    // it, so the last block ends with one too.
    for (const BlockSpec *block : allBlocks())
        events << "pause 50" << readEvent(block->code) << Restart;
    return events;
}

QStringList writesOfAll()
{
    QStringList events;
    for (const BlockSpec *block : allBlocks())
        events << "pause 50" << writeEvent(block->code) << Restart;
    return events;
}

// Same order as allBlocks, since a job ignores a reply for a block other than the one it is
// waiting for.
const QList<QByteArray> ThreeReplies{readBasic(), readPedalAssist(), readThrottle()};
QList<QByteArray> threeAcceptances()
{
    QList<QByteArray> answers;
    // Each block is accepted with its own code, for Basic 24; another value, such as 5 for Basic,
    // is a rejection.
    for (const BlockSpec *block : allBlocks())
        answers << answer(block->code, block->acceptCode());
    return answers;
}

} // namespace

class TestConversation : public QObject {
    Q_OBJECT

private slots:
    void sameFramesAndPauses_data();
    void sameFramesAndPauses();
    void jobTakesOnlyTheBlockAskedFor();
    void jobEnds_data();
    void jobEnds();
};

void TestConversation::sameFramesAndPauses_data()
{
    QTest::addColumn<Driver>("driver");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<QStringList>("expected");

    // Opening and the identity: Connect in the window, every torvik-cli command.
    const QStringList connect = QStringList{"start"} + Handshake + Restart;
    // Both rows compare with one list of six events: start, pause, request, pause, stop, start.
    // The window and the command line thus cannot drift apart here without a failure.
    QTest::newRow("Connect") << Driver::Window << "connect" << QList<QByteArray>{info()} << connect;
    QTest::newRow("cli: open and identify") << Driver::Job << "identify" << QList<QByteArray>{info()} << connect;

    // The three reads: Read Flash, Back Up, Verify and torvik-cli's reads.
    QTest::newRow("Read Flash") << Driver::Window << "read flash" << ThreeReplies << readsOfAll();
    QTest::newRow("Back Up") << Driver::Window << "back up" << ThreeReplies << readsOfAll();
    QTest::newRow("Verify") << Driver::Window << "verify" << ThreeReplies << readsOfAll();
    QTest::newRow("cli: read all") << Driver::Job << "read all" << ThreeReplies << readsOfAll();

    // The three writes: Write Flash and torvik-cli write.
    QTest::newRow("Write Flash") << Driver::Window << "write flash" << threeAcceptances() << writesOfAll();
    QTest::newRow("cli: write all") << Driver::Job << "write all" << threeAcceptances() << writesOfAll();

    // One block: the window's READ, and a job of one read.
    QTest::newRow("READ Pedal Assist") << Driver::Window << "read pas" << QList<QByteArray>{readPedalAssist()}
                                       << QStringList{"pause 50", readEvent(bcPedalAssist), "stop", "start"};
    QTest::newRow("cli: read Pedal Assist") << Driver::Job << "read pas" << QList<QByteArray>{readPedalAssist()}
                                            << QStringList{"pause 50", readEvent(bcPedalAssist), "stop", "start"};
}

void TestConversation::sameFramesAndPauses()
{
    QFETCH(Driver, driver);
    QFETCH(QString, command);
    QFETCH(QList<QByteArray>, replies);
    QFETCH(QStringList, expected);

    // Declared before the objects that are given references to them, so comm and host are
    // destroyed last.
    RecordingComm comm;
    HeadlessHost host;
    // The editor is filled before a command runs, because Write Flash encodes what the host shows
    // and must arrive at the payloads of editorPayloads.
    readInto(host);
    std::optional<JobResult> result;
    std::unique_ptr<ControllerSession> session;
    std::unique_ptr<SessionWire> wire;
    std::unique_ptr<JobRunner> runner;

    if (driver == Driver::Window) {
        session = std::make_unique<ControllerSession>(comm, host);
        QObject::connect(&comm, &SerialComm::ReceiveData, session.get(), &ControllerSession::CommPortReceiveData);
        // The other commands need an established connection first. Its events are cleared so that
        // the comparison sees only what the command itself does.
        if (command != "connect") {
            session->connectPort(QStringLiteral("COM1"));
            comm.inject(info());
            comm.events.clear();
        }
        // Connected only now, so nothing emitted during the set-up connection can be taken for the
        // command's result.
        QObject::connect(&session->runner(), &JobRunner::finished, [&](const JobResult &r) { result = r; });
        if (command == "connect")
            session->connectPort(QStringLiteral("COM1"));
        else if (command == "read flash")
            session->readFlash();
        else if (command == "write flash")
            session->writeFlash();
        else if (command == "read pas")
            session->readBlock(bcPedalAssist);
        else if (command == "back up" || command == "verify")
            session->runner().start(command == "back up" ? NextOp::BackUp : NextOp::Verify, Jobs::readAll());
        else
            QFAIL(qPrintable(command));
    } else {
        wire = std::make_unique<SessionWire>(comm);
        runner = std::make_unique<JobRunner>(*wire);
        QObject::connect(&comm, &SerialComm::ReceiveData, wire.get(), &SessionWire::receive);
        QObject::connect(runner.get(), &JobRunner::finished, [&](const JobResult &r) { result = r; });
        // Opening already records a start. Identify keeps it, as its expected list begins with it;
        // the other jobs drop it and begin at their first pause.
        wire->open(QStringLiteral("COM1"));
        if (command != "identify")
            comm.events.clear();
        if (command == "identify")
            runner->start(NextOp::Job, {JobStep::identify()});
        else if (command == "read all")
            runner->start(NextOp::Job, Jobs::readAll());
        else if (command == "write all")
            runner->start(NextOp::Job, Jobs::writeAll(editorPayloads()));
        else if (command == "read pas")
            runner->start(NextOp::Job, {JobStep::read(bcPedalAssist)});
        else
            QFAIL(qPrintable(command));
    }
    // The replies are known in advance and fed without waiting: each inject has to carry the job
    // through the restart to the next request before it returns.
    for (const QByteArray &reply : replies)
        comm.inject(reply);

    QVERIFY2(comm.events == expected, qPrintable(comm.events.join(u',')));
    // A command that emits no result skips this check; the pending operation below is checked in
    // either case.
    if (result)
        QCOMPARE(result->end, JobResult::End::Done);
    const NextOp after = session ? session->nextOp() : wire->nextOp();
    QCOMPARE(after, NextOp::None);
}

void TestConversation::jobTakesOnlyTheBlockAskedFor()
{
    // A stray reply of another block, or a write answer during a read, does
    // not pass for the reply asked for; the job waits on.
    RecordingComm comm;
    SessionWire wire(comm);
    JobRunner runner(wire);
    QObject::connect(&comm, &SerialComm::ReceiveData, &wire, &SessionWire::receive);
    std::optional<JobResult> result;
    QObject::connect(&runner, &JobRunner::finished, [&](const JobResult &r) { result = r; });
    wire.open(QStringLiteral("COM1"));
    runner.start(NextOp::Job, Jobs::readAll());
    // Drops the opening, the first pause and the Basic request, so that the list shows only what
    // the strays cause.
    comm.events.clear();
    comm.inject(readThrottle());
    comm.inject(answer(bcBasic, 24));
    // A Basic reply cut to 10 bytes must neither complete the step nor spoil the full reply that
    // follows.
    comm.inject(readBasic().left(10));
    QCOMPARE(comm.events, QStringList());
    QVERIFY(!result);
    comm.inject(readBasic());
    QCOMPARE(comm.events, (QStringList{"stop", "start", "pause 50", readEvent(bcPedalAssist)}));
}

void TestConversation::jobEnds_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<JobResult::End>("end");
    QTest::addColumn<int>("answerCode");
    QTest::addColumn<QStringList>("doneBlocks");
    QTest::addColumn<QString>("at"); // the step it ended at
    QTest::addColumn<QStringList>("events"); // after the Basic write frame

    QTest::newRow("rejected") << "reject 5" << JobResult::End::Rejected << 5 << QStringList() << "Basic"
                              << QStringList();
    // Basic is accepted and its restart done, then the pause runs and the next write is refused. A
    // refused write leaves no event, so the list stops at the pause; -1 means the end did not come
    // from an answer code.
    QTest::newRow("refused frame") << "refuse" << JobResult::End::Refused << -1 << QStringList{"Basic"}
                                   << "Pedal Assist" << QStringList{"stop", "start", "pause 50"};
    // The block counts as done although the port could not be reopened: the controller had
    // accepted it. The step is still Basic because the job never got to the next one.
    QTest::newRow("refused restart") << "no restart" << JobResult::End::Refused << -1 << QStringList{"Basic"}
                                     << "Basic" << QStringList{"stop"};
    QTest::newRow("port lost") << "lose" << JobResult::End::PortClosed << -1 << QStringList() << "Basic"
                               << QStringList{"lost"};
    QTest::newRow("stopped") << "stop" << JobResult::End::Stopped << -1 << QStringList() << "Basic"
                             << QStringList();
    QTest::newRow("timed out") << "wait" << JobResult::End::TimedOut << -1 << QStringList() << "Basic"
                               << QStringList();
}

void TestConversation::jobEnds()
{
    // A write job ends with one result at the first failure; nothing is sent
    // after it, and the pending operation is free again.
    QFETCH(QString, failure);
    QFETCH(JobResult::End, end);
    QFETCH(int, answerCode);
    QFETCH(QStringList, doneBlocks);
    QFETCH(QString, at);
    QFETCH(QStringList, events);

    RecordingComm comm;
    SessionWire wire(comm);
    JobRunner runner(wire);
    // Short enough to keep the timeout row quick. The other rows trigger their failure right away.
    runner.setStepTimeout(300);
    QObject::connect(&comm, &SerialComm::ReceiveData, &wire, &SessionWire::receive);
    // A list and not an optional, so that a second result for the same job would be noticed.
    QList<JobResult> results;
    QObject::connect(&runner, &JobRunner::finished, [&](const JobResult &r) { results << r; });
    wire.open(QStringLiteral("COM1"));
    runner.start(NextOp::Job, Jobs::writeAll(editorPayloads()));
    // The Basic write frame has gone out at this point; what is recorded from here on is the
    // reaction to the failure.
    comm.events.clear();

    if (failure == "reject 5") {
        comm.inject(answer(bcBasic, 5));
    } else if (failure == "refuse") {
        // Set after the Basic frame has left, so the refusal hits Pedal Assist.
        comm.refuseWrites = true;
        comm.inject(answer(bcBasic, 24));
    } else if (failure == "no restart") {
        // The port was opened before this is set, so the error meets the reopening after the
        // accepted write.
        comm.startError = QStringLiteral("Error opening serial port");
        comm.inject(answer(bcBasic, 24));
    } else if (failure == "lose") {
        comm.lose();
    } else if (failure == "stop") {
        runner.stop();
    } else {
        // Reached by the "wait" row alone, which sends nothing and lets the event loop run until
        // the step timeout ends the job.
        QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 5000);
    }

    QCOMPARE(results.size(), 1);
    const JobResult &r = results[0];
    QCOMPARE(r.end, end);
    QCOMPARE(r.answerCode, answerCode);
    // The step has to be set for each kind of end, since it is dereferenced here without a test.
    QCOMPARE(blockSpec(r.step->block).tabCaption, at);
    QStringList done;
    for (const JobStep &step : r.done)
        done << blockSpec(step.block).tabCaption;
    QCOMPARE(done, doneBlocks);
    if (failure == "no restart")
        QCOMPARE(r.error, QStringLiteral("Error opening serial port"));
    QCOMPARE(comm.events, events);
    QCOMPARE(wire.nextOp(), NextOp::None);
    QVERIFY(!runner.running());
    // A reply that still comes is dropped.
    comm.inject(answer(bcPedalAssist, 11));
    // The wire still receives and the result handler is still connected, so an answer the runner
    // took up could append a second result.
    QCOMPARE(results.size(), 1);
}

QTEST_MAIN(TestConversation)
#include "tst_conversation.moc"
