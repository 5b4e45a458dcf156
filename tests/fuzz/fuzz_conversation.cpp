// The conversation with the controller: commands, received chunks and
// failures of the port in any order, through the session's dispatch and its
// completion steps in every pending-operation state. The tests' recording
// serial component records what is sent; their headless host stands in for
// the window, keeps plain field values, and closes every box at once, unless
// the input delivers a chunk while the box is open (nested, as the event loop
// of a modal box does).
//
// Checked all the time: everything sent is a frame the program may send,
// what the host is given was decoded from the chunk at hand and never from
// a chunk shorter than what the decoder reads, and a box only follows a reply.
// Checked for every chunk taken without a failure or a nested chunk: what
// follows it (box, next value, next request) is the transition table's.

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "ControllerInfo.h"
#include "ControllerSession.h"
#include "Dispatch.h"
#include "Errors.h"
#include "FuzzSupport.h"
#include "HeadlessHost.h"
#include "Protocol.h"
#include "RecordingComm.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <optional>

namespace {

void checkSent(const QByteArray &frame)
{
    if (frame == Frames::infoRequest())
        return;
    fuzzCheck(frame.size() >= 2, "a frame too short", hex(frame));
    const auto code = BlockCode(std::uint8_t(frame[1]));
    fuzzCheck(code == bcBasic || code == bcPedalAssist || code == bcThrottle, "a frame of no block", hex(frame));
    if (std::uint8_t(frame[0]) == Frames::RequestLead) {
        fuzzCheck(frame == Frames::readRequest(code), "not a read request", hex(frame));
        return;
    }
    const int n = payloadLength(code);
    fuzzCheck(frame.size() == n + 4 && frame == Frames::writeFrame(code, frame.sliced(3, n)), "not a write frame",
              hex(frame));
}


// The headless host, checking that what it is given was decoded from the
// chunk at hand; every box closes at once unless the input delivers a chunk
// while it is open.
class Host : public HeadlessHost {
public:
    explicit Host(FuzzedDataProvider &input) : m_input(input)
    {
        whileOpen = [this] { deliverWhileOpen(); };
    }

    QByteArray chunk; // the chunk being dispatched
    QStringList successes;
    int decodes = 0;
    bool nested = false; // a chunk was delivered while a box was open
    bool badLowBattery = false; // the low-battery text is no number: encoding fails
    // Chunks delivered while a box is open, read from the input.
    std::function<void()> deliverNested;

    void showControllerInfo(const ControllerInfo &info, const QStringList &items) override
    {
        fuzzCheck(chunk.size() >= 2 + Protocol::InfoLength && std::uint8_t(chunk[0]) == bcInfo,
                  "information decoded from a short or foreign reply", hex(chunk));
        ReceiveBuffer buffer;
        buffer.assign(chunk);
        const ControllerInfo own = decodeControllerInfo(buffer);
        fuzzCheck(info.manufacturer == own.manufacturer && info.firmwareVersion == own.firmwareVersion &&
                      info.nominalVoltage == own.nominalVoltage && info.maxCurrent == own.maxCurrent,
                  "information not from the chunk", hex(chunk));
        ++decodes;
        HeadlessHost::showControllerInfo(info, items);
    }

    void showBlockValues(BlockCode block, const std::vector<int> &values, const QStringList &items) override
    {
        const BlockSpec &table = blockSpec(block);
        fuzzCheck(chunk.size() >= 2 + table.payloadLength() && std::uint8_t(chunk[0]) == block,
                  "block decoded from a short or foreign reply", hex(chunk));
        fuzzCheck(values == decodePayload(table, QByteArrayView(chunk).sliced(2)), "values not from the chunk",
                  hex(chunk));
        ++decodes;
        HeadlessHost::showBlockValues(block, values, items);
    }

    std::vector<FieldState> fieldStates(BlockCode block) const override
    {
        std::vector<FieldState> states = HeadlessHost::fieldStates(block);
        if (badLowBattery && block == bcBasic)
            states[std::size_t(basicBlock().indexOf(QStringLiteral("cbbBasLowBat")))].text = QStringLiteral("x");
        return states;
    }

    void showRejection(BlockCode block, const FieldSpec &field) override
    {
        fuzzCheck(chunk.size() >= 2 && std::uint8_t(chunk[1]) == field.rejectCode &&
                      field.rejectCode < payloadLength(block),
                  "rejection of a field the answer does not name", hex(chunk));
        HeadlessHost::showRejection(block, field);
    }

    void showMessage(Message kind, const QString &text) override
    {
        if (kind == Message::Success)
            successes << text;
        HeadlessHost::showMessage(kind, text);
    }

private:
    void deliverWhileOpen()
    {
        if (m_depth < 3 && m_input.remaining_bytes() > 0 && m_input.ConsumeBool()) {
            nested = true;
            ++m_depth;
            const QByteArray outer = chunk;
            deliverNested();
            chunk = outer;
            --m_depth;
        }
    }

    FuzzedDataProvider &m_input;
    int m_depth = 0;
};

// What the transition table says follows a reply taken at `value`.
struct Expected {
    std::optional<QString> box;
    NextOp next = NextOp::None;
    std::optional<QByteArray> sentLead; // lead and block code of the next request
    bool rejection = false;
};

BlockCode chained(BlockCode block) { return block == bcBasic ? bcPedalAssist : bcThrottle; }


Expected expected(NextOp value, const Route &route, int answerCode)
{
    Expected e{std::nullopt, value, std::nullopt, false};
    const BlockCode b = route.block;
    switch (route.kind) {
    case ReplyKind::None:
        break;
    case ReplyKind::InfoReply:
        e.next = NextOp::None;
        break;
    case ReplyKind::ReadReply:
        if (value == NextOp::ReadFlash && b != bcThrottle) {
            e.sentLead = QByteArray{} + char(Frames::RequestLead) + char(chained(b));
        } else {
            e.next = NextOp::None;
            e.box = value == NextOp::ReadFlash ? QStringLiteral("Flash read successful")
                                         : QStringLiteral("%1 flash read successful").arg(blockSpec(b).displayName());
        }
        break;
    case ReplyKind::WriteAnswer: {
        const int accept = payloadLength(b);
        if (answerCode == accept) {
            if (value == NextOp::WriteFlash && b != bcThrottle) {
                e.sentLead = QByteArray{} + char(Frames::WriteLead) + char(chained(b));
            } else {
                e.next = NextOp::None;
                e.box = value == NextOp::WriteFlash
                            ? QStringLiteral("Flash write successful")
                            : QStringLiteral("%1 flash write successful").arg(blockSpec(b).displayName());
            }
        } else {
            e.rejection = answerCode < accept && blockSpec(b).rejectedField(answerCode);
            if (b != bcThrottle && value == NextOp::WriteBlock)
                e.next = NextOp::None;
        }
        break;
    }
    }
    return e;
}

QByteArray chunkFrom(FuzzedDataProvider &input)
{
    // Mostly a reply's worth, sometimes a long run of bytes.
    const std::size_t length = input.ConsumeBool() ? input.ConsumeIntegralInRange<std::size_t>(0, 30)
                                                   : input.ConsumeIntegralInRange<std::size_t>(0, 1100);
    const std::string bytes = input.ConsumeBytesAsString(length);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    RecordingComm comm;
    Host host(input);
    ControllerSession session(comm, host);
    QObject::connect(&session, &ControllerSession::received, [&host](const QByteArray &chunk) { host.chunk = chunk; });
    host.deliverNested = [&] {
        try {
            session.CommPortReceiveData(chunkFrom(input));
        } catch (const TorvikError &) {
        }
    };

    for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
        const int op = input.ConsumeIntegralInRange(0, 15);
        const qsizetype sentBefore = comm.writes().size();
        const qsizetype eventsBefore = comm.events.size();
        const qsizetype boxesBefore = host.successes.size();
        const qsizetype rejectionsBefore = host.rejections.size();
        const int decodesBefore = host.decodes;
        const NextOp value = session.nextOp();
        host.nested = false;
        bool failed = false;
        std::optional<Expected> model;
        try {
            switch (op) {
            case 0: case 1: case 2:
                session.readBlock(allBlocks()[std::size_t(op)]->code);
                break;
            case 3: case 4: case 5:
                session.writeBlock(allBlocks()[std::size_t(op - 3)]->code);
                break;
            case 6: session.readFlash(); break;
            case 7: session.writeFlash(); break;
            case 8: session.connectPort(QStringLiteral("fuzz")); break;
            case 9: session.disconnectPort(); break;
            case 10: session.TimerConnectTimer(); break;
            case 11: comm.refuseWrites = !comm.refuseWrites; break;
            case 12:
                comm.startError = comm.startError.isEmpty() ? QStringLiteral("Error opening serial port") : QString();
                break;
            case 13: host.badLowBattery = !host.badLowBattery; break;
            default: {
                const QByteArray chunk = chunkFrom(input);
                ReceiveBuffer probe;
                probe.assign(chunk);
                const Route route = routeChunk(probe, value);
                model = expected(value, route, route.kind == ReplyKind::WriteAnswer ? probe[1] : -1);
                session.CommPortReceiveData(chunk);
                break;
            }
            }
        } catch (const TorvikError &) {
            failed = true;
        }

        const QList<QByteArray> writes = comm.writes();
        for (qsizetype i = sentBefore; i < writes.size(); ++i)
            checkSent(writes[i]);
        for (qsizetype i = eventsBefore; i < comm.events.size(); ++i)
            if (comm.events[i].startsWith(QLatin1String("pause ")))
                fuzzCheck(comm.events[i] == QStringLiteral("pause %1").arg(Protocol::SendPauseMs) ||
                              comm.events[i] == QStringLiteral("pause %1").arg(Protocol::HandshakePauseMs),
                          "an unexpected pause", comm.events[i]);
        if (op < 14 && !host.nested)
            fuzzCheck(host.successes.size() == boxesBefore && host.decodes == decodesBefore,
                      "a box or a decode without a reply");

        if (!model || failed || host.nested || comm.refuseWrites || !comm.startError.isEmpty() || host.badLowBattery)
            continue;
        const Expected &e = *model;
        const QStringList shown = host.successes.mid(boxesBefore);
        fuzzCheck(shown == (e.box ? QStringList{*e.box} : QStringList{}), "wrong success box", shown.join(u'|'));
        fuzzCheck(session.nextOp() == e.next, "wrong pending operation after a reply",
                  QStringLiteral("%1 -> %2, expected %3").arg(int(value)).arg(int(session.nextOp())).arg(int(e.next)));
        const QList<QByteArray> sent = writes.mid(sentBefore);
        fuzzCheck(sent.size() == (e.sentLead ? 1 : 0) && (!e.sentLead || sent[0].startsWith(*e.sentLead)),
                  "wrong request after a reply");
        if (!e.rejection)
            fuzzCheck(host.rejections.size() == rejectionsBefore, "a rejection for an acceptance");
        else
            fuzzCheck(host.rejections.size() == rejectionsBefore + 1, "a rejection not reported");
    }
    return 0;
}
