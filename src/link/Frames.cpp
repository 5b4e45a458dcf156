/*
 * Builds the link's frames as byte arrays and leaves the sending to the caller. The information
 * request and the write frame leave their lead byte out of the checksum, while a reply has no lead
 * and sums from its first byte.
 */
#include "Frames.h"

#include <QtGlobal>

namespace Frames {

std::uint8_t checksum(QByteArrayView bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += static_cast<std::uint8_t>(c);
    return static_cast<std::uint8_t>(sum & 0xFF);
}

QByteArray readRequest(BlockCode block)
{
    return QByteArray{} + char(RequestLead) + char(block);
}

QByteArray infoRequest()
{
    QByteArray frame;
    frame += char(RequestLead);
    frame += char(bcInfo);
    frame += char(0x04);
    frame += char(0xB0);
    // 0x51 + 0x04 + 0xB0 is 0x105, of which the low byte 0x05 is sent.
    frame += char(checksum(QByteArrayView(frame).sliced(1)));
    return frame;
}

QByteArray writeFrame(BlockCode block, const QByteArray &payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 4);
    frame += char(WriteLead);
    frame += char(block);
    // The length travels in one byte, so a payload must not exceed 255 bytes.
    frame += char(payload.size());
    frame += payload;
    frame += char(checksum(QByteArrayView(frame).sliced(1)));
    return frame;
}

QByteArray reply(std::uint8_t code, QByteArrayView payload)
{
    QByteArray frame;
    frame.reserve(payload.size() + 3);
    frame += char(code);
    frame += char(payload.size());
    frame += payload;
    frame += char(checksum(frame));
    return frame;
}

QByteArray writeAnswer(BlockCode block, int answerCode)
{
    return QByteArray{} + char(block) + char(answerCode);
}

} // namespace Frames
