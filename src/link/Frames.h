#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>

// The byte that names a block in requests and starts every reply.
enum BlockCode : std::uint8_t {
    bcInfo = 0x51,        // 'Q' controller information
    bcBasic = 0x52,       // 'R'
    bcPedalAssist = 0x53, // 'S'
    bcThrottle = 0x54,    // 'T'
};

namespace Frames {

constexpr std::uint8_t RequestLead = 0x11;
constexpr std::uint8_t WriteLead = 0x16;

// Low eight bits of the sum of the given bytes.
std::uint8_t checksum(QByteArrayView bytes);

// 0x11, block code.
QByteArray readRequest(BlockCode block);

// 0x11 0x51 0x04 0xB0 and the checksum 0x05.
QByteArray infoRequest();

// 0x16, block code, payload length, payload, checksum over all but the lead.
QByteArray writeFrame(BlockCode block, const QByteArray &payload);

// The controller's side. A read or information reply: code, payload length,
// payload, checksum over all of them.
QByteArray reply(std::uint8_t code, QByteArrayView payload);
// The answer to a write frame: block code and answer code.
QByteArray writeAnswer(BlockCode block, int answerCode);

} // namespace Frames
