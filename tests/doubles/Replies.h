#pragma once

#include <QByteArray>
#include <QList>

// Controller replies as they arrive on the line, for tests.
namespace Replies {

// 0x51, length, manufacturer (4), model (4), hardware (2), firmware (4),
// nominal-voltage code, maximum current, checksum.
QByteArray info(const QByteArray &manufacturer = "TRVK", const QByteArray &model = "M350",
                const QByteArray &hardware = "10", const QByteArray &firmware = "2103", int nominalCode = 2,
                int maxCurrent = 25);

// Block code, length, payload, checksum.
QByteArray read(int blockCode, const QByteArray &payload);
// Valid payloads of each block.
QByteArray basicPayload();
QByteArray pedalAssistPayload();
QByteArray throttlePayload();
QByteArray readBasic();
QByteArray readPedalAssist();
QByteArray readThrottle();

// Block code and answer code.
QByteArray answer(int blockCode, int code);

QByteArray bytes(std::initializer_list<int> values);

} // namespace Replies
