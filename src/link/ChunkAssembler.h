#pragma once

#include "Protocol.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

// Turns a byte stream into chunks the way the controller's replies are told
// apart: a chunk is handed on when 1024 bytes are waiting, or when 100 ms
// pass without a new byte.
class ChunkAssembler : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxChunk = Protocol::ChunkMaxBytes;
    static constexpr int SilenceMs = Protocol::ChunkSilenceMs;

    explicit ChunkAssembler(QObject *parent = nullptr);

    void append(const QByteArray &bytes);
    // Drops everything not yet handed on.
    void clear();
    qsizetype pending() const { return m_pending.size(); }

signals:
    void chunkReady(const QByteArray &chunk);

private:
    void flush();

    QByteArray m_pending;
    QTimer m_silence;
};
