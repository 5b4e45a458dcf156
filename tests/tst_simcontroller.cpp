// The simulated controller: its answer to every frame, the checks it makes
// on writes, its scripted misbehaviour, and the in-process serial component
// that carries its replies at 1200 baud and cuts them into chunks.

#include "BlockSpec.h"
#include "Errors.h"
#include "Frames.h"
#include "SimController.h"
#include "SimSerialComm.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

// Raw frames go into a SimController and its replies are compared byte for byte with expected
// ones, first directly and then through a SimSerialComm port. In the direct tests receive() emits
// replyReady before it returns and gives pauses as numbers instead of waiting them out, so a
// Recorder attached beforehand can be read at once. In the port tests writes are queued and
// replies arrive from the event loop as ReceiveData chunks, so those tests wait with a time limit.
// Identity, script and stored blocks live in the controller, which is why they are set before the
// first frame and outlast a closed port.
Q_DECLARE_METATYPE(SimScript)

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Works on its own copy, so the default block or test payload passed in stays as it was. The value
// is cut to one byte: 0xC0 + 36 is 228 and is stored as e4. The position must lie inside the
// payload.
QByteArray withByte(QByteArray payload, int position, int value)
{
    payload[position] = char(value);
    return payload;
}

// Changes one byte of the default payload before the frame is built, so the checksum fits the
// changed payload and the controller judges the setting instead of dropping the frame.
QByteArray basicWith(int position, int value)
{
    return Frames::writeFrame(bcBasic, withByte(SimController::defaultBlock(bcBasic), position, value));
}

QByteArray pasWith(int position, int value)
{
    return Frames::writeFrame(bcPedalAssist, withByte(SimController::defaultBlock(bcPedalAssist), position, value));
}

QByteArray throttleWith(int position, int value)
{
    return Frames::writeFrame(bcThrottle, withByte(SimController::defaultBlock(bcThrottle), position, value));
}

// The same frame with its checksum byte wrong.
QByteArray badChecksum(QByteArray frame)
{
    // Flipping all eight bits gives a different byte whatever the checksum was, for example 05
    // becomes fa. The frame must not be empty.
    frame.back() = char(frame.back() ^ 0xFF);
    return frame;
}

// A write is answered with two bytes: the block code, then the index of the refused setting or, on
// acceptance, the payload length. Starting from an empty QByteArray makes each + append a byte;
// two chars added directly would give an integer.
QByteArray answer(BlockCode block, int code) { return QByteArray{} + char(block) + char(code); }

// Everything the controller put on its line, with the pause before each burst.
struct Recorder {
    explicit Recorder(SimController &sim)
    {
        // The lambda holds this, so the recorder has to stay in place and alive while the
        // controller can still emit. The connection is direct, which fills bursts during receive()
        // itself and lets the tests look at them without an event loop.
        QObject::connect(&sim, &SimController::replyReady, &sim,
                         [this](const QList<SimBurst> &b) { bursts += b; });
    }
    // Joins the bursts and drops their pauses, for tests where only the content counts. Tests of
    // timing and splitting compare bursts itself.
    QByteArray bytes() const
    {
        QByteArray all;
        for (const SimBurst &b : bursts)
            all += b.bytes;
        return all;
    }
    QList<SimBurst> bursts;
};

const QByteArray InfoReply = hex("51 10 54 52 56 4b 4d 33 35 30 31 30 32 31 30 33 02 19 cf");
// Block code, payload length, six payload bytes and a checksum, nine bytes in all. The eight bytes
// before the checksum add up to 0x1aa, of which the low byte aa is kept. Later tests rely on the
// length of nine, for splitting and for line time.
const QByteArray ThrottleReply = hex("54 06 0b 23 00 ff 19 0a aa");

} // namespace

// Gives QCOMPARE readable text for a burst when a comparison fails. It stands outside the unnamed
// namespace so that Qt Test can find it by argument-dependent lookup, and it returns a string
// allocated by QTest::toString because the test framework frees it.
char *toString(const SimBurst &burst)
{
    return QTest::toString(QStringLiteral("{%1 after %2 ms}")
                               .arg(QString::fromLatin1(burst.bytes.toHex(' ')))
                               .arg(burst.pauseMs));
}

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. Every test builds its own controller or port, so none depends on what another one
// stored.
class TestSimController : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void acceptedWriteIsReadBack_data();
    void acceptedWriteIsReadBack();
    void defaultsStayWritableForEveryNominalVoltage_data();
    void defaultsStayWritableForEveryNominalVoltage();
    void identityIsFittedToItsWidth();
    void recordsWhatCrossedTheWire();

    void scripted_data();
    void scripted();
    void fixedAnswerCodeDecidesWhatIsStored();
    void keptValueReplacesOneByteOfAnAcceptedWrite();

    void portOpensAndCloses();
    void chunks_data();
    void chunks();
    void replyTakesItsLineTime();
    void stopDropsWhatIsQueued();
    void lateReplyArrivesAfterReopen();
    void restartKeepsTheControllerState();
    void ownsAControllerWhenNoneIsGiven();
};

// An empty expected value means that the controller must stay silent. The nominal voltage is a
// column because it decides which low battery values are accepted; code 2 is the one used wherever
// the voltage does not matter.
void TestSimController::answers_data()
{
    QTest::addColumn<QList<QByteArray>>("input"); // one receive() call each
    QTest::addColumn<int>("nominalVoltage");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray basic = SimController::defaultBlock(bcBasic);
    const QByteArray pas = SimController::defaultBlock(bcPedalAssist);
    const QByteArray info = Frames::infoRequest();
    const QByteArray readThrottle = Frames::readRequest(bcThrottle);
    const QByteArray badWrite = badChecksum(Frames::writeFrame(bcBasic, basic));

    QTest::newRow("information reply") << QList{info} << 2 << InfoReply;
    QTest::newRow("basic read") << QList{Frames::readRequest(bcBasic)} << 2
                                << hex("52 18") + basic + char(Frames::checksum(hex("52 18") + basic));
    QTest::newRow("pedal assist read") << QList{Frames::readRequest(bcPedalAssist)} << 2
                                       << hex("53 0b") + pas + char(Frames::checksum(hex("53 0b") + pas));
    QTest::newRow("throttle read") << QList{readThrottle} << 2 << ThrottleReply;

    // Framing.
    QTest::newRow("request split over calls") << QList{info.first(2), info.sliced(2, 1), info.sliced(3)} << 2
                                              << InfoReply;
    // One receive() call may hold several frames, so the controller has to go on parsing until the
    // input is used up and answer them in order.
    QTest::newRow("two requests in one call") << QList{readThrottle + info} << 2 << ThrottleReply + InfoReply;
    // The noise holds 54, a block code, and ends in 16, the lead of a write frame. The byte after
    // that 16 is no block code, so the controller must give up the false start without swallowing
    // the request behind it.
    QTest::newRow("noise before a request") << QList{hex("00 ff 54 16") + readThrottle} << 2 << ThrottleReply;
    QTest::newRow("write lead without a block") << QList{hex("16") + readThrottle} << 2 << ThrottleReply;
    // A damaged frame gets no answer at all, not a refusal, so the sender can notice it only by
    // the missing reply. The same holds for the two writes below.
    QTest::newRow("information request, bad checksum") << QList{hex("11 51 04 b0 06")} << 2 << QByteArray();
    QTest::newRow("write, bad checksum") << QList{badWrite} << 2 << QByteArray();
    QTest::newRow("write, wrong length") << QList{hex("16 54 05 0b 23 00 ff 19 82")} << 2 << QByteArray();
    // Dropping a damaged frame must not cost the next one: the request right behind it is still
    // recognised and answered.
    QTest::newRow("bad write, then a request") << QList{badWrite + readThrottle} << 2 << ThrottleReply;

    // Writes: accepted, or the first rejected setting in answer-code order.
    QTest::newRow("basic accepted") << QList{Frames::writeFrame(bcBasic, basic)} << 2 << answer(bcBasic, 24);
    QTest::newRow("pedal assist accepted") << QList{Frames::writeFrame(bcPedalAssist, pas)} << 2
                                           << answer(bcPedalAssist, 11);
    // Start voltage 42 lies above the default end voltage of 35 and is still accepted, so the two
    // are checked each against its own range and not against each other.
    QTest::newRow("throttle accepted") << QList{throttleWith(0, 42)} << 2 << answer(bcThrottle, 6);
    QTest::newRow("low battery 30 at 48-52V") << QList{basicWith(0, 30)} << 2 << answer(bcBasic, 0);
    QTest::newRow("low battery 45 at 48-52V") << QList{basicWith(0, 45)} << 2 << answer(bcBasic, 24);
    QTest::newRow("low battery 38 at 24V") << QList{basicWith(0, 38)} << 0 << answer(bcBasic, 0);
    QTest::newRow("low battery 55 at 24-60V") << QList{basicWith(0, 55)} << 200 << answer(bcBasic, 24);
    QTest::newRow("current limit 0") << QList{basicWith(1, 0)} << 2 << answer(bcBasic, 1);
    QTest::newRow("current limit 101") << QList{basicWith(1, 101)} << 2 << answer(bcBasic, 1);
    // In the basic block the answer code is not always the payload position. The payload holds ten
    // current limits from byte 2 and then ten speed limits from byte 12, while the codes alternate
    // between current and speed for each assist level. Assist 1 speed is byte 13 but code 3 + 2 *
    // 1 = 5; for assist 9 both happen to be 21.
    QTest::newRow("assist 0 current 101") << QList{basicWith(2, 101)} << 2 << answer(bcBasic, 2);
    QTest::newRow("assist 1 speed 101") << QList{basicWith(13, 101)} << 2 << answer(bcBasic, 5);
    QTest::newRow("assist 9 speed 101") << QList{basicWith(21, 101)} << 2 << answer(bcBasic, 21);
    // Payload byte 4 comes first on the wire, yet code 5 names the earlier setting.
    QTest::newRow("assist 1 speed before assist 2 current")
        << QList{Frames::writeFrame(bcBasic, withByte(withByte(basic, 13, 101), 4, 101))} << 2 << answer(bcBasic, 5);
    // A plain range check would not do for the wheel: 55 is accepted although 53, also odd and
    // smaller, is refused, and 62 is refused although it is even.
    QTest::newRow("wheel 700C") << QList{basicWith(22, 55)} << 2 << answer(bcBasic, 24);
    QTest::newRow("wheel odd code") << QList{basicWith(22, 53)} << 2 << answer(bcBasic, 22);
    QTest::newRow("wheel 62") << QList{basicWith(22, 62)} << 2 << answer(bcBasic, 22);
    // The two top bits carry the type and the six low bits the number of signals. Six bits could
    // hold 63, but 36 is the highest number accepted and 0 is refused whatever the type: 0x40 is
    // type 1 with no signals.
    QTest::newRow("speed meter by motor phase, 36") << QList{basicWith(23, 0xC0 + 36)} << 2 << answer(bcBasic, 24);
    QTest::newRow("speed meter type code 2") << QList{basicWith(23, 0x80 + 10)} << 2 << answer(bcBasic, 24);
    QTest::newRow("speed meter 0 signals") << QList{basicWith(23, 0x40)} << 2 << answer(bcBasic, 23);
    QTest::newRow("speed meter 37 signals") << QList{basicWith(23, 37)} << 2 << answer(bcBasic, 23);
    // For pedal assist and throttle the refusal code equals the payload position, so the number
    // passed to pasWith() or throttleWith() comes back as the code when the value is out of range.
    QTest::newRow("pas sensor type 4") << QList{pasWith(0, 4)} << 2 << answer(bcPedalAssist, 0);
    QTest::newRow("pas assist level 10") << QList{pasWith(1, 10)} << 2 << answer(bcPedalAssist, 1);
    QTest::newRow("pas speed limit 14") << QList{pasWith(2, 14)} << 2 << answer(bcPedalAssist, 2);
    QTest::newRow("pas start current 0") << QList{pasWith(3, 0)} << 2 << answer(bcPedalAssist, 3);
    QTest::newRow("pas slow start 0") << QList{pasWith(4, 0)} << 2 << answer(bcPedalAssist, 4);
    QTest::newRow("pas work mode 9") << QList{pasWith(6, 9)} << 2 << answer(bcPedalAssist, 6);
    // 9 is refused but 80 is accepted, so the valid work modes do not start at the bottom of the
    // byte's range.
    QTest::newRow("pas work mode 80") << QList{pasWith(6, 80)} << 2 << answer(bcPedalAssist, 11);
    QTest::newRow("pas stop delay 255") << QList{pasWith(7, 255)} << 2 << answer(bcPedalAssist, 11);
    QTest::newRow("pas keep current 101") << QList{pasWith(10, 101)} << 2 << answer(bcPedalAssist, 10);
    QTest::newRow("throttle start voltage 5") << QList{throttleWith(0, 5)} << 2 << answer(bcThrottle, 0);
    QTest::newRow("throttle end voltage 24") << QList{throttleWith(1, 24)} << 2 << answer(bcThrottle, 1);
    QTest::newRow("throttle mode 2") << QList{throttleWith(2, 2)} << 2 << answer(bcThrottle, 2);
    QTest::newRow("throttle speed limit 41") << QList{throttleWith(4, 41)} << 2 << answer(bcThrottle, 4);
    QTest::newRow("throttle start current 51") << QList{throttleWith(5, 51)} << 2 << answer(bcThrottle, 5);
}

void TestSimController::answers()
{
    QFETCH(QList<QByteArray>, input);
    QFETCH(int, nominalVoltage);
    QFETCH(QByteArray, expected);

    SimController sim;
    SimIdentity identity;
    identity.nominalVoltageCode = std::uint8_t(nominalVoltage);
    // The identity has to be set before the first frame, since the information reply and the check
    // of the low battery value both use it.
    sim.setIdentity(identity);
    Recorder replies(sim);
    for (const QByteArray &bytes : input)
        sim.receive(bytes);
    QCOMPARE(replies.bytes().toHex(' '), expected.toHex(' '));
}

void TestSimController::acceptedWriteIsReadBack_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("accepted");

    // Every setting at a limit of its range, none equal to the defaults.
    const QByteArray basic = hex("26 64 000a141e28323c46505a 64645a50463c32281e14 37 e4");
    QTest::newRow("basic") << int(bcBasic) << basic << true;
    QTest::newRow("pedal assist") << int(bcPedalAssist) << hex("03 09 28 32 08 14 50 00 01 ff 64") << true;
    QTest::newRow("throttle") << int(bcThrottle) << hex("2a 19 01 00 0f 32") << true;
    // Each rejected row differs from its accepted partner in a single byte: current limit 0
    // instead of 100 here, start current 0x33 = 51 instead of 50 below. One bad setting must keep
    // the whole block from being stored.
    QTest::newRow("rejected basic") << int(bcBasic) << withByte(basic, 1, 0) << false;
    QTest::newRow("rejected throttle") << int(bcThrottle) << hex("2a 19 01 00 0f 33") << false;
}

void TestSimController::acceptedWriteIsReadBack()
{
    QFETCH(int, block);
    QFETCH(QByteArray, payload);
    QFETCH(bool, accepted);
    const auto code = BlockCode(block);

    SimController sim;
    Recorder replies(sim);
    sim.receive(Frames::writeFrame(code, payload));
    // The second answer byte equals the payload length only on acceptance, because refusal codes
    // are positions and stay below it: 0 to 5 for the six throttle bytes, 6 for success.
    QCOMPARE(replies.bytes().at(1) == char(payloadLength(code)), accepted);

    // Without this the read reply would be appended to the write answer, and the slice below would
    // start in the wrong place.
    replies.bursts.clear();
    sim.receive(Frames::readRequest(code));
    const QByteArray expected = accepted ? payload : SimController::defaultBlock(code);
    // Skips the block code and the length byte and leaves out the checksum, so just the stored
    // settings are compared. After a refusal they must still be the defaults.
    QCOMPARE(replies.bytes().sliced(2, payload.size()).toHex(' '), expected.toHex(' '));
}

void TestSimController::defaultsStayWritableForEveryNominalVoltage_data()
{
    QTest::addColumn<int>("nominalVoltage");
    for (int code : {0, 1, 2, 3, 4, 5, 200})
        QTest::addRow("code %d", code) << code;
}

// What a new controller reads out must be accepted when written back, or
// the demo rejects its own settings.
void TestSimController::defaultsStayWritableForEveryNominalVoltage()
{
    QFETCH(int, nominalVoltage);
    SimController sim;
    SimIdentity identity;
    identity.nominalVoltageCode = std::uint8_t(nominalVoltage);
    // The block is read after the identity is set because the verdict depends on the voltage: a
    // low battery value of 38 passes with code 2 but is refused with code 0.
    sim.setIdentity(identity);
    for (BlockCode code : {bcBasic, bcPedalAssist, bcThrottle})
        QCOMPARE(sim.answerCodeFor(code, sim.block(code)), payloadLength(code));
}

void TestSimController::identityIsFittedToItsWidth()
{
    SimController sim;
    // Text is padded with spaces or cut to fixed widths: "AB" becomes four characters, "LONGER"
    // becomes "LONG", "2" gets one space and "12345" loses its last digit. That makes 4 + 4 + 2 +
    // 4 characters plus two number bytes, 16 in all, and 19 with header and checksum.
    sim.setIdentity({.manufacturer = "AB", .model = "LONGER", .hardwareVersion = "2",
                     .firmwareVersion = "12345", .nominalVoltageCode = 200, .maxCurrent = 255});
    const QByteArray reply = sim.infoReply();
    QCOMPARE(reply.size(), 19);
    QCOMPARE(reply.sliced(2, 16), QByteArray("AB  LONG2 1234") + char(200) + char(255));
    // The cast matters where char is signed: a checksum above 127 would otherwise compare as a
    // negative number.
    QCOMPARE(std::uint8_t(reply.back()), Frames::checksum(reply.first(18)));
}

void TestSimController::recordsWhatCrossedTheWire()
{
    SimController sim;
    QSignalSpy frames(&sim, &SimController::frameReceived);
    const QByteArray badWrite = badChecksum(Frames::writeFrame(bcBasic, SimController::defaultBlock(bcBasic)));
    const QByteArray sent = hex("00") + Frames::infoRequest() + badWrite + Frames::readRequest(bcBasic);
    // The cut after ten bytes falls inside the damaged write, behind one noise byte and the five
    // bytes of the information request, so the record must also be right for a frame that spans
    // two calls.
    sim.receive(sent.first(10));
    sim.receive(sent.sliced(10));

    QCOMPARE(sim.receivedBytes(), sent);
    // The raw record keeps every byte, noise included. The frame list leaves out the noise but
    // keeps the write with the wrong checksum, and the signal fires for that one too, hence three.
    const QList<QByteArray> expected{Frames::infoRequest(), badWrite, Frames::readRequest(bcBasic)};
    QCOMPARE(sim.frames(), expected);
    QCOMPARE(frames.count(), 3);

    sim.clearRecord();
    QVERIFY(sim.frames().isEmpty());
    QVERIFY(sim.receivedBytes().isEmpty());
}

// Each expected burst is a pair of bytes and the pause in milliseconds before it. The pause is
// part of the result, so a script that delays or splits a reply is checked without any waiting.
void TestSimController::scripted_data()
{
    QTest::addColumn<SimScript>("script");
    QTest::addColumn<QList<QByteArray>>("input"); // one receive() call each
    QTest::addColumn<QList<SimBurst>>("expected");

    const QByteArray info = Frames::infoRequest();
    const QByteArray readThrottle = Frames::readRequest(bcThrottle);
    const QByteArray writeThrottle = Frames::writeFrame(bcThrottle, SimController::defaultBlock(bcThrottle));

    QTest::newRow("information from the 3rd, two tries")
        << SimScript{.answerInfoFrom = 3} << QList{info, info} << QList<SimBurst>{};
    QTest::newRow("information from the 3rd, three tries")
        << SimScript{.answerInfoFrom = 3} << QList{info, info, info} << QList<SimBurst>{{InfoReply, 0}};
    // The number is a threshold and not a single hit: with 2, the first request is ignored and
    // both later ones are answered.
    QTest::newRow("information from the 2nd, three tries")
        << SimScript{.answerInfoFrom = 2} << QList{info, info, info}
        << QList<SimBurst>{{InfoReply, 0}, {InfoReply, 0}};
    QTest::newRow("fixed answer code") << SimScript{.answerCode = {{bcThrottle, 3}}} << QList{writeThrottle}
                                       << QList<SimBurst>{{answer(bcThrottle, 3), 0}};
    // The forced code wears off after one write. The second, identical write is judged normally
    // and gets 6, the throttle payload length.
    QTest::newRow("fixed answer code for the first write only")
        << SimScript{.answerCode = {{bcThrottle, 3}}, .answerCodeWrites = 1} << QList{writeThrottle, writeThrottle}
        << QList<SimBurst>{{answer(bcThrottle, 3), 0}, {answer(bcThrottle, payloadLength(bcThrottle)), 0}};
    QTest::newRow("silent") << SimScript{.silent = AllSimRequests} << QList{info, readThrottle, writeThrottle}
                            << QList<SimBurst>{};
    QTest::newRow("silent to reads") << SimScript{.silent = SimRequest::Read} << QList{readThrottle, info}
                                     << QList<SimBurst>{{InfoReply, 0}};
    QTest::newRow("delayed") << SimScript{.delayMs = 700} << QList{readThrottle}
                             << QList<SimBurst>{{ThrottleReply, 700}};
    // No pause is given here, so the 150 comes from the script's default. The row below shows that
    // the delay goes before the first part and the split pause before the second.
    QTest::newRow("split") << SimScript{.splitAt = 2} << QList{readThrottle}
                           << QList<SimBurst>{{ThrottleReply.first(2), 0}, {ThrottleReply.sliced(2), 150}};
    QTest::newRow("split, delayed") << SimScript{.delayMs = 40, .splitAt = 3, .splitPauseMs = 300}
                                    << QList{readThrottle}
                                    << QList<SimBurst>{{ThrottleReply.first(3), 40}, {ThrottleReply.sliced(3), 300}};
    // The reply has nine bytes, so a split at 9 leaves nothing for a second burst, and none may be
    // sent.
    QTest::newRow("split past the end") << SimScript{.splitAt = 9} << QList{readThrottle}
                                        << QList<SimBurst>{{ThrottleReply, 0}};
    QTest::newRow("twice") << SimScript{.twice = true} << QList{readThrottle}
                           << QList<SimBurst>{{ThrottleReply, 0}, {ThrottleReply, 0}};
    QTest::newRow("garbage") << SimScript{.garbage = hex("e5 00 ff")} << QList{readThrottle}
                             << QList<SimBurst>{{hex("e5 00 ff"), 0}};
    QTest::newRow("truncated") << SimScript{.truncateTo = 5} << QList{readThrottle}
                               << QList<SimBurst>{{ThrottleReply.first(5), 0}};
    // Garbage replaces the reply, but only for the kinds of request named in shaped; the read
    // before it is answered normally.
    QTest::newRow("shaping only writes")
        << SimScript{.shaped = SimRequest::Write, .garbage = hex("e5")} << QList{readThrottle, writeThrottle}
        << QList<SimBurst>{{ThrottleReply, 0}, {hex("e5"), 0}};
}

void TestSimController::scripted()
{
    QFETCH(SimScript, script);
    QFETCH(QList<QByteArray>, input);
    QFETCH(QList<SimBurst>, expected);

    SimController sim;
    sim.setScript(script);
    Recorder replies(sim);
    for (const QByteArray &bytes : input)
        sim.receive(bytes);
    QCOMPARE(replies.bursts, expected);
}

// A forced rejection keeps the old block; a forced acceptance stores even a
// payload the controller would refuse, so the program's decoder can be fed
// values outside the editor's ranges.
void TestSimController::fixedAnswerCodeDecidesWhatIsStored()
{
    SimController sim;
    const QByteArray outOfRange = hex("05 19 07 00 0f 33");

    // This payload would normally be accepted, so it is the forced code 2 alone that keeps it from
    // being stored. Code 6 below equals the payload length and therefore counts as acceptance,
    // though start voltage 5 and start current 51 are out of range.
    sim.setScript({.answerCode = {{bcThrottle, 2}}});
    sim.receive(Frames::writeFrame(bcThrottle, hex("2a 19 01 00 0f 32")));
    QCOMPARE(sim.block(bcThrottle), SimController::defaultBlock(bcThrottle));

    sim.setScript({.answerCode = {{bcThrottle, 6}}});
    sim.receive(Frames::writeFrame(bcThrottle, outOfRange));
    QCOMPARE(sim.block(bcThrottle), outOfRange);
}

// The controller says yes and keeps another value in the scripted byte; a
// refused write stores nothing, so nothing is altered either.
void TestSimController::keptValueReplacesOneByteOfAnAcceptedWrite()
{
    SimController sim;
    // Byte 5 will hold 20 whatever is written there: the write below sends 0a and the block keeps
    // 14, which is 20 in hex. The answer is still a plain 6, so the difference shows only when the
    // block is looked at.
    sim.setScript({.keepValue = {{bcThrottle, {5, 20}}}});
    Recorder replies(sim);

    sim.receive(Frames::writeFrame(bcThrottle, hex("0c 1a 01 00 0f 0a")));
    // The extra parentheses keep the preprocessor from splitting the braced list into several
    // macro arguments at its commas.
    QCOMPARE(replies.bursts, (QList<SimBurst>{{answer(bcThrottle, 6), 0}}));
    QCOMPARE(sim.block(bcThrottle).toHex(' '), QByteArray("0c 1a 01 00 0f 14"));
    QCOMPARE(sim.block(bcPedalAssist), SimController::defaultBlock(bcPedalAssist));

    // Start voltage 5 is refused with code 0. The block must still hold the values of the first
    // write, not the defaults and not a mixture.
    sim.receive(Frames::writeFrame(bcThrottle, hex("05 1a 01 00 0f 0a")));
    QCOMPARE(replies.bursts.last(), (SimBurst{answer(bcThrottle, 0), 0}));
    QCOMPARE(sim.block(bcThrottle).toHex(' '), QByteArray("0c 1a 01 00 0f 14"));
}

void TestSimController::portOpensAndCloses()
{
    SimController sim;
    SimSerialComm port(&sim);
    QVERIFY(!port.isOpen());
    // Writing to a closed port is reported by the return value, while opening an open port throws
    // CommError. An empty write returns false even when the port is open.
    QVERIFY(!port.WriteCommData(Frames::readRequest(bcBasic)));

    port.StartComm();
    QVERIFY(port.isOpen());
    try {
        port.StartComm();
        QFAIL("a second StartComm opened the port again");
    } catch (const CommError &e) {
        QCOMPARE(e.text(), QStringLiteral("This serial port already opened"));
    }
    QVERIFY(port.isOpen());
    QVERIFY(!port.WriteCommData({}));
    QVERIFY(port.WriteCommData(Frames::readRequest(bcBasic)));

    port.StopComm();
    QVERIFY(!port.isOpen());
    // Stopping a port that is already closed must do nothing, so callers need not check isOpen()
    // first.
    port.StopComm();
    QVERIFY(!port.WriteCommData(Frames::readRequest(bcBasic)));
}

void TestSimController::chunks_data()
{
    QTest::addColumn<bool>("paced");
    QTest::addColumn<SimScript>("script");
    QTest::addColumn<QList<QByteArray>>("writes");
    QTest::addColumn<QList<QByteArray>>("expected");

    const QByteArray readThrottle = Frames::readRequest(bcThrottle);
    for (bool paced : {true, false}) {
        const char *mode = paced ? "paced" : "unpaced";
        QTest::addRow("%s: one reply, one chunk", mode)
            << paced << SimScript{} << QList{readThrottle} << QList{ThrottleReply};
        QTest::addRow("%s: split reply, two chunks", mode)
            << paced << SimScript{.splitAt = 4} << QList{readThrottle}
            << QList{ThrottleReply.first(4), ThrottleReply.sliced(4)};
        // The second copy follows without a pause, and silence is what ends a chunk, so both
        // copies come out as one. Whoever receives a chunk cannot take it for exactly one reply.
        QTest::addRow("%s: reply twice, one chunk", mode)
            << paced << SimScript{.twice = true} << QList{readThrottle} << QList{ThrottleReply + ThrottleReply};
        QTest::addRow("%s: two requests, one chunk", mode)
            << paced << SimScript{} << QList{readThrottle, Frames::infoRequest()}
            << QList{ThrottleReply + InfoReply};
        // A pause of 40 ms is below the 100 ms of silence that end a chunk, so the two parts are
        // joined. The default of 150 ms is above it and gives two chunks, with and without pacing.
        QTest::addRow("%s: pause shorter than a chunk's end", mode)
            << paced << SimScript{.splitAt = 4, .splitPauseMs = 40} << QList{readThrottle} << QList{ThrottleReply};
    }
}

void TestSimController::chunks()
{
    QFETCH(bool, paced);
    QFETCH(SimScript, script);
    QFETCH(QList<QByteArray>, writes);
    QFETCH(QList<QByteArray>, expected);

    SimController sim;
    sim.setScript(script);
    SimSerialComm port(&sim);
    port.setPaced(paced);
    QList<QByteArray> chunks;
    qsizetype received = 0;
    connect(&port, &SerialComm::ReceiveData, this, [&](const QByteArray &chunk) {
        chunks += chunk;
        received += chunk.size();
    });

    port.StartComm();
    // All requests are written before the event loop runs again, so their replies follow each
    // other closely enough to share a chunk.
    for (const QByteArray &bytes : writes)
        QVERIFY(port.WriteCommData(bytes));
    // Waiting for a number of bytes rather than chunks means that a wrong division shows up in the
    // comparison with the actual chunks, not as a mere timeout.
    qsizetype total = 0;
    for (const QByteArray &chunk : expected)
        total += chunk.size();
    // A chunk only comes out after 100 ms of silence, so once every byte has
    // come out no further chunk can follow.
    QTRY_COMPARE_WITH_TIMEOUT(received, total, 10000);
    QCOMPARE(chunks, expected);
}

// The request's two bytes, the reply's nine and the closing silence set a
// lower bound on when the chunk can come out; a late machine only adds.
void TestSimController::replyTakesItsLineTime()
{
    SimController sim;
    SimSerialComm port(&sim);
    QSignalSpy chunks(&port, &SerialComm::ReceiveData);
    port.StartComm();

    QElapsedTimer clock;
    clock.start();
    QVERIFY(port.WriteCommData(Frames::readRequest(bcThrottle)));
    QVERIFY(chunks.wait(10000));
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(chunks.takeFirst().at(0).toByteArray(), ThrottleReply);
    // At 1200 baud a byte with start and stop bit takes about 8.3 ms, rounded down here to 8. The
    // bound is 11 * 8 + 100 = 188 ms. Pacing is not switched on in this test, so it must be the
    // default.
    QVERIFY2(elapsed >= (2 + 9) * 8 + 100, qPrintable(QStringLiteral("after %1 ms").arg(elapsed)));
}

// Closing drops what the program queued: the controller never sees it.
void TestSimController::stopDropsWhatIsQueued()
{
    SimController sim;
    SimSerialComm port(&sim);
    port.setPaced(false);
    QSignalSpy chunks(&port, &SerialComm::ReceiveData);

    port.StartComm();
    QVERIFY(port.WriteCommData(Frames::readRequest(bcThrottle)));
    // Even without pacing the write only sits in a queue until the event loop runs. Closing in the
    // same turn therefore catches it before the controller does.
    port.StopComm();
    port.StartComm();
    QVERIFY(port.WriteCommData(Frames::infoRequest()));

    QVERIFY(chunks.wait(10000));
    QCOMPARE(chunks.count(), 1);
    QCOMPARE(chunks.at(0).at(0).toByteArray(), InfoReply);
    // The single chunk alone could also mean that a reply was lost on the way back. The frame list
    // shows that the first request never reached the controller.
    QCOMPARE(sim.frames(), QList{Frames::infoRequest()});
}

// The controller does not see the port close: a reply it starts after a
// restart arrives, as an answer to an earlier request does on a real line.
void TestSimController::lateReplyArrivesAfterReopen()
{
    SimController sim;
    sim.setScript({.delayMs = 300});
    SimSerialComm port(&sim);
    QSignalSpy chunks(&port, &SerialComm::ReceiveData);

    port.StartComm();
    QVERIFY(port.WriteCommData(Frames::infoRequest()));
    // The request must have reached the controller before the port closes, or StopComm() would
    // drop it from the queue and no reply would ever come. The 300 ms delay leaves time to reopen
    // before the reply starts.
    QTRY_COMPARE_WITH_TIMEOUT(sim.frames().size(), 1, 10000);
    port.StopComm();
    port.StartComm();

    QVERIFY(chunks.wait(10000));
    QCOMPARE(chunks.at(0).at(0).toByteArray(), InfoReply);
}

void TestSimController::restartKeepsTheControllerState()
{
    SimController sim;
    SimSerialComm port(&sim);
    port.setPaced(false);
    QSignalSpy chunks(&port, &SerialComm::ReceiveData);
    const QByteArray payload = hex("2a 19 01 00 0f 32");

    port.StartComm();
    QVERIFY(port.WriteCommData(Frames::writeFrame(bcThrottle, payload)));
    QVERIFY(chunks.wait(10000));
    // Waiting for the answer makes sure the write was carried out before the port closes.
    // takeFirst() also empties the spy, so the next chunk is again the first.
    QCOMPARE(chunks.takeFirst().at(0).toByteArray(), answer(bcThrottle, 6));

    port.StopComm();
    port.StartComm();
    QVERIFY(port.WriteCommData(Frames::readRequest(bcThrottle)));
    QVERIFY(chunks.wait(10000));
    QCOMPARE(chunks.takeFirst().at(0).toByteArray().sliced(2, 6), payload);
}

void TestSimController::ownsAControllerWhenNoneIsGiven()
{
    // Without an argument the port creates a controller as its own child, and Qt deletes it
    // together with the port. A controller passed in, as in the other tests, is declared before
    // the port and so outlives it.
    SimSerialComm port;
    QVERIFY(port.controller());
    QCOMPARE(port.controller()->parent(), &port);
    port.setPaced(false);
    QSignalSpy chunks(&port, &SerialComm::ReceiveData);
    port.StartComm();
    QVERIFY(port.WriteCommData(Frames::infoRequest()));
    QVERIFY(chunks.wait(10000));
    QCOMPARE(chunks.at(0).at(0).toByteArray(), InfoReply);
}

// The port needs an event loop for its queue and pauses but no windows, so the test runs without a
// GUI application.
QTEST_GUILESS_MAIN(TestSimController)
#include "tst_simcontroller.moc"
