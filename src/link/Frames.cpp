#include "Frames.h"

#include <QtGlobal>

namespace Frames {

int payloadLength(BlockCode block)
{
    switch (block) {
    case bcBasic: return 24;
    case bcPedalAssist: return 11;
    case bcThrottle: return 6;
    case bcInfo: break;
    }
    return 16; // the identity bytes of the information reply
}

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
    frame += char(checksum(QByteArrayView(frame).sliced(1)));
    return frame;
}

QByteArray writeFrame(BlockCode block, const QByteArray &payload)
{
    Q_ASSERT(payload.size() == payloadLength(block));
    QByteArray frame;
    frame.reserve(payload.size() + 4);
    frame += char(WriteLead);
    frame += char(block);
    frame += char(payload.size());
    frame += payload;
    frame += char(checksum(QByteArrayView(frame).sliced(1)));
    return frame;
}

} // namespace Frames
