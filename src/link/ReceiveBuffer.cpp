/*
 * Keeps the latest chunk in one fixed array; received() hands out a view into that array, so the
 * next assign() changes what it shows.
 */
#include "ReceiveBuffer.h"

#include <algorithm>
#include <cstring>

void ReceiveBuffer::assign(QByteArrayView chunk)
{
    m_length = static_cast<int>(std::min<qsizetype>(chunk.size(), Size));
    if (m_length > 0)
        std::memcpy(m_bytes.data(), chunk.data(), static_cast<std::size_t>(m_length));
}

QByteArrayView ReceiveBuffer::received() const
{
    return QByteArrayView(reinterpret_cast<const char *>(m_bytes.data()), m_length);
}
