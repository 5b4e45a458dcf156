#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

// The 291 bytes each received chunk is copied into before dispatch. Decoders
// read fixed positions of it; `length` tells how many of them arrived.
class ReceiveBuffer {
public:
    static constexpr int Size = 291;

    // Copies the chunk from position 0, cut to Size bytes. Positions past the
    // chunk keep what earlier chunks left there.
    void assign(QByteArrayView chunk);

    std::uint8_t operator[](int position) const { return m_bytes.at(static_cast<std::size_t>(position)); }
    int length() const { return m_length; }
    QByteArrayView received() const;

private:
    std::array<std::uint8_t, Size> m_bytes{};
    int m_length = 0;
};
