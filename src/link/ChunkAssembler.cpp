/*
 * Collects incoming bytes and hands them on in full-size chunks at once, and a shorter rest only
 * after the set time of silence.
 */
#include "ChunkAssembler.h"

ChunkAssembler::ChunkAssembler(QObject *parent) : QObject(parent)
{
    m_silence.setSingleShot(true);
    m_silence.setTimerType(Qt::PreciseTimer);
    m_silence.setInterval(SilenceMs);
    connect(&m_silence, &QTimer::timeout, this, &ChunkAssembler::flush);
}

void ChunkAssembler::append(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    m_pending += bytes;
    // 2500 bytes at once give two chunks of 1024 and leave 452 waiting. Each chunk leaves the
    // buffer before the signal, so a slot may call clear().
    while (m_pending.size() >= MaxChunk) {
        const QByteArray chunk = m_pending.first(MaxChunk);
        m_pending.remove(0, MaxChunk);
        emit chunkReady(chunk);
    }
    if (m_pending.isEmpty())
        m_silence.stop();
    else
        m_silence.start();
}

void ChunkAssembler::clear()
{
    m_silence.stop();
    m_pending.clear();
}

void ChunkAssembler::flush()
{
    if (m_pending.isEmpty())
        return;
    const QByteArray chunk = std::exchange(m_pending, {});
    emit chunkReady(chunk);
}
