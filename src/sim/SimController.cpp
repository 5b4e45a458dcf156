/*
 * Plays the controller's side of the serial protocol in memory. receive() gathers bytes, parse()
 * cuts them into frames and handleFrame() works out the reply from the stored identity and
 * parameter blocks, which an accepted write replaces. answer() then hands the reply out through
 * replyReady as one or more bursts, unless the script silences or reshapes that kind of request.
 * The values a write may carry depend on the nominal voltage, so setIdentity() has to come before
 * the writes it should apply to.
 */
#include "SimController.h"

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "ControllerInfo.h"
#include "Protocol.h"

#include <bitset>
#include <vector>

namespace {


bool isParameterBlock(std::uint8_t code)
{
    return code == bcBasic || code == bcPedalAssist || code == bcThrottle;
}

// Cuts and then pads with spaces, so the result has exactly `width` bytes: at width 4, "AB" gets
// two spaces and "ABCDE" loses its E.
QByteArray fitted(const QByteArray &text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

struct ByteCheck {
    std::bitset<256> allowed;
    int rejectCode = -1; // -1: no answer code names this byte
};

// Fields sharing a payload byte add their contributions, so a byte is
// allowed when it is a sum of one allowed value of each.
std::vector<ByteCheck> byteChecks(const BlockSpec &table, std::uint8_t nominalVoltageCode)
{
    std::vector<ByteCheck> checks(static_cast<std::size_t>(table.payloadLength()));
    std::vector<bool> seen(checks.size(), false);
    for (const FieldSpec &field : table.fields) {
        ByteCheck &check = checks[static_cast<std::size_t>(field.payloadByte)];
        // The sums start from 0 alone for the first field of a byte. If that field allows 0 and 64
        // and a second one 1 and 2, the set goes from {0} to {0, 64} to {1, 2, 65, 66}.
        std::bitset<256> sums;
        if (!seen[static_cast<std::size_t>(field.payloadByte)])
            sums.set(0);
        else
            sums = check.allowed;
        seen[static_cast<std::size_t>(field.payloadByte)] = true;

        std::bitset<256> next;
        const std::vector<int> contributions = acceptedContributions(field, nominalVoltageText(nominalVoltageCode));
        for (int s = 0; s < 256; ++s)
            if (sums.test(static_cast<std::size_t>(s)))
                for (int c : contributions)
                    next.set(static_cast<std::size_t>((s + c) & 0xFF));
        check.allowed = next;
        if (field.rejectCode >= 0 && (check.rejectCode < 0 || field.rejectCode < check.rejectCode))
            check.rejectCode = field.rejectCode;
    }
    return checks;
}

} // namespace

SimController::SimController(QObject *parent) : QObject(parent)
{
    for (BlockCode code : {bcBasic, bcPedalAssist, bcThrottle})
        m_blocks[code] = defaultBlock(code);
}

QByteArray SimController::defaultBlock(BlockCode code)
{
    switch (code) {
    case bcBasic:
        return bytes({42, 20,                                 // cut-off 42 V, 20 A
                      0, 20, 30, 40, 50, 60, 70, 80, 90, 100, // assist current limits
                      0, 40, 50, 60, 70, 75, 80, 85, 90, 100, // assist speed limits
                      52,                                     // 26 inch wheel
                      0x01});                                 // external sensor, 1 signal
    case bcPedalAssist:
        return bytes({1, 255, 255, 10, 3, 4, 255, 25, 4, 20, 60});
    case bcThrottle:
        return bytes({11, 35, 0, 255, 25, 10});
    case bcInfo:
        break;
    }
    return {};
}

void SimController::setIdentity(const SimIdentity &identity)
{
    // infoReply() joins these texts without separators, so their widths are fixed: 4 + 4 + 2 + 4
    // bytes and two single ones make 16.
    m_identity = identity;
    m_identity.manufacturer = fitted(identity.manufacturer, 4);
    m_identity.model = fitted(identity.model, 4);
    m_identity.hardwareVersion = fitted(identity.hardwareVersion, 2);
    m_identity.firmwareVersion = fitted(identity.firmwareVersion, 4);

    // Keep the stored cut-off within what the new nominal voltage allows, so
    // the demo's settings can be written back as they were read.
    const QStringList items = lowBatteryItems(nominalVoltageText(m_identity.nominalVoltageCode));
    QByteArray &basic = m_blocks[bcBasic];
    // Falls back to the middle item, the lower one for an even count: index 2 of 5, index 1 of 4.
    // An empty list leaves the stored value as it is.
    if (!items.isEmpty() && !items.contains(QString::number(std::uint8_t(basic[0]))))
        basic[0] = char(items[(items.size() - 1) / 2].toInt());
}

QByteArray SimController::block(BlockCode code) const
{
    const auto it = m_blocks.find(code);
    return it == m_blocks.end() ? QByteArray{} : it->second;
}

void SimController::setBlock(BlockCode code, const QByteArray &payload)
{
    Q_ASSERT(isParameterBlock(code) && payload.size() == payloadLength(code));
    m_blocks[code] = payload;
}

void SimController::setScript(const SimScript &script)
{
    m_script = script;
    // The counts restart with the script, since answerInfoFrom and answerCodeWrites are measured
    // against them. The stored blocks stay as they are.
    m_infoRequests = 0;
    m_writes.clear();
}

void SimController::clearRecord()
{
    m_received.clear();
    m_frames.clear();
}

QByteArray SimController::infoReply() const
{
    QByteArray identity;
    identity += m_identity.manufacturer;
    identity += m_identity.model;
    identity += m_identity.hardwareVersion;
    identity += m_identity.firmwareVersion;
    identity += char(m_identity.nominalVoltageCode);
    identity += char(m_identity.maxCurrent);
    Q_ASSERT(identity.size() == Protocol::InfoLength);
    return Frames::reply(bcInfo, identity);
}

QByteArray SimController::readReply(BlockCode code) const
{
    return Frames::reply(code, block(code));
}

int SimController::answerCodeFor(BlockCode code, const QByteArray &payload) const
{
    const BlockSpec &table = blockSpec(code);
    Q_ASSERT(payload.size() == table.payloadLength());
    const std::vector<ByteCheck> checks = byteChecks(table, m_identity.nominalVoltageCode);
    // The lowest code among the failing bytes wins: if bytes with codes 5 and 2 both fail, the
    // answer goes from the accept code to 5 and then to 2. A code has to lie below the accept code
    // to be reported at all.
    int answer = table.acceptCode();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const ByteCheck &check = checks[i];
        if (check.rejectCode >= 0 && check.rejectCode < answer &&
            !check.allowed.test(static_cast<std::uint8_t>(payload[static_cast<qsizetype>(i)])))
            answer = check.rejectCode;
    }
    return answer;
}

void SimController::receive(const QByteArray &bytes)
{
    m_received += bytes;
    m_input += bytes;
    parse();
}

// Frames start with a lead byte; anything before one is line noise. A start
// that cannot begin a frame is skipped one byte at a time, so a frame that
// follows it is still found.
void SimController::parse()
{
    for (;;) {
        qsizetype lead = 0;
        while (lead < m_input.size() && std::uint8_t(m_input[lead]) != Frames::RequestLead &&
               std::uint8_t(m_input[lead]) != Frames::WriteLead)
            ++lead;
        m_input.remove(0, lead);
        if (m_input.size() < 2)
            return;

        const auto code = std::uint8_t(m_input[1]);
        qsizetype length = 0;
        if (std::uint8_t(m_input[0]) == Frames::RequestLead) {
            if (code == bcInfo)
                length = Frames::infoRequest().size();
            else if (isParameterBlock(code))
                length = 2;
        } else if (isParameterBlock(code)) {
            if (m_input.size() < 3)
                return;
            const int n = std::uint8_t(m_input[2]);
            // Lead, code, length byte and checksum surround the payload: 6 payload bytes make a
            // frame of 10. A length that does not fit the block leaves `length` at 0, and the
            // start is skipped.
            if (n == payloadLength(BlockCode(code)))
                length = n + 4;
        }
        if (length == 0) {
            m_input.remove(0, 1);
            continue;
        }
        if (m_input.size() < length)
            return;

        const QByteArray frame = m_input.first(length);
        // Taken out before the signal, so a listener that calls receive() does not have the same
        // frame parsed again.
        m_input.remove(0, length);
        m_frames.append(frame);
        emit frameReceived(frame);
        handleFrame(frame);
    }
}

void SimController::handleFrame(const QByteArray &frame)
{
    const auto code = BlockCode(std::uint8_t(frame[1]));
    if (std::uint8_t(frame[0]) == Frames::RequestLead) {
        if (code != bcInfo) {
            answer(SimRequest::Read, readReply(code));
            return;
        }
        if (frame != Frames::infoRequest())
            return;
        // With answerInfoFrom at 3 the first two requests go unanswered; the third and later ones
        // are answered.
        if (++m_infoRequests >= m_script.answerInfoFrom)
            answer(SimRequest::Info, infoReply());
        return;
    }

    // The sum covers code, length and payload, without the lead and the checksum itself: bytes 1
    // to 8 of a 10-byte frame. On a mismatch the write is neither counted nor answered.
    const QByteArrayView summed = QByteArrayView(frame).sliced(1, frame.size() - 2);
    if (Frames::checksum(summed) != std::uint8_t(frame.back()))
        return;
    const QByteArray payload = frame.sliced(3, frame.size() - 4);
    const auto fixed = m_script.answerCode.find(code);
    // Compared before this write is counted: with answerCodeWrites at 2, the first two writes of a
    // block get the scripted code and the third is judged by its payload. Zero or less applies the
    // code to every write.
    const bool fixedAnswer = fixed != m_script.answerCode.end() &&
                             (m_script.answerCodeWrites <= 0 || m_writes[code] < m_script.answerCodeWrites);
    ++m_writes[code];
    const int answerCode = fixedAnswer ? fixed->second : answerCodeFor(code, payload);
    if (answerCode == blockSpec(code).acceptCode()) {
        m_blocks[code] = payload;
        // The answer still says accepted, but a later read shows the scripted value in this byte.
        const auto kept = m_script.keepValue.find(code);
        if (kept != m_script.keepValue.end() && kept->second.byte < payload.size())
            m_blocks[code][kept->second.byte] = char(kept->second.value);
    }
    answer(SimRequest::Write, Frames::writeAnswer(code, answerCode));
}

void SimController::answer(SimRequest kind, const QByteArray &reply)
{
    // Silence withholds the reply alone; an accepted write is already stored by now.
    if (m_script.silent.testFlag(kind))
        return;
    if (!m_script.shaped.testFlag(kind)) {
        emit replyReady({SimBurst{reply, 0}});
        return;
    }

    // Garbage takes the reply's place first, then the cut applies, and splitAt counts within what
    // is left.
    QByteArray sent = m_script.garbage.isEmpty() ? reply : m_script.garbage;
    if (m_script.truncateTo >= 0)
        sent.truncate(m_script.truncateTo);

    QList<SimBurst> once;
    if (m_script.splitAt > 0 && m_script.splitAt < sent.size()) {
        once.append({sent.first(m_script.splitAt), 0});
        once.append({sent.sliced(m_script.splitAt), m_script.splitPauseMs});
    } else if (!sent.isEmpty()) {
        once.append({sent, 0});
    }
    if (once.isEmpty())
        return;

    QList<SimBurst> bursts = once;
    if (m_script.twice)
        bursts += once;
    // The delay goes on the first burst alone. With a split and `twice` there are four bursts, and
    // the third, which starts the repeat, keeps its pause of 0.
    bursts.first().pauseMs = m_script.delayMs;
    emit replyReady(bursts);
}
