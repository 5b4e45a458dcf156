/*
 * Builds controller replies from plain numbers, leaving the framing to Frames. The read helpers
 * pair a block code with a fixed payload, and the information reply goes through the same path as
 * a block read.
 */
#include "Replies.h"

#include "Frames.h"

namespace Replies {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    // Keeps the low eight bits, so 255 becomes 0xFF and 256 becomes 0.
    for (int v : values)
        result += char(v & 0xFF);
    return result;
}

QByteArray info(const QByteArray &manufacturer, const QByteArray &model, const QByteArray &hardware,
                const QByteArray &firmware, int nominalCode, int maxCurrent)
{
    // Nothing is padded or cut here; the default texts and two numbers make 4+4+2+4+1+1 = 16
    // bytes.
    QByteArray identity = manufacturer + model + hardware + firmware;
    identity += char(nominalCode);
    identity += char(maxCurrent);
    return read(0x51, identity);
}

QByteArray read(int blockCode, const QByteArray &payload)
{
    return Frames::reply(std::uint8_t(blockCode), payload);
}

QByteArray basicPayload()
{
    // 42 V cut-off, 20 A, assist currents/speeds rising, 26", wheel sensor with 1 signal.
    return bytes({42, 20, 0, 20, 35, 50, 60, 70, 80, 90, 95, 100, 0, 30, 40, 50, 60, 70, 80, 90, 95, 100, 52, 1});
}

QByteArray pedalAssistPayload() { return bytes({1, 255, 25, 8, 3, 6, 255, 10, 4, 12, 40}); }
QByteArray throttlePayload() { return bytes({11, 35, 0, 255, 25, 10}); }
QByteArray readBasic() { return read(0x52, basicPayload()); }
QByteArray readPedalAssist() { return read(0x53, pedalAssistPayload()); }
QByteArray readThrottle() { return read(0x54, throttlePayload()); }

// The code is not checked; answer(0x52, 24) accepts a basic write, 24 being that payload's length.
QByteArray answer(int blockCode, int code) { return Frames::writeAnswer(BlockCode(blockCode), code); }

} // namespace Replies
