#pragma once

#include "Protocol.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>

// One direction of a serial line at 1200 baud, 8N1: each byte takes ten bit
// times, about 8.33 ms, and bytes come out in the order they were sent, each
// when its last bit is through. Unpaced, bytes take no time on the line but
// the pauses asked for still hold.
class SimLine : public QObject {
    Q_OBJECT
public:
    static constexpr int Baud = Protocol::BaudRate;
    static constexpr qint64 ByteMicroseconds = 10 * 1'000'000 / Baud;

    explicit SimLine(QObject *parent = nullptr);

    void setPaced(bool paced) { m_paced = paced; }
    bool paced() const { return m_paced; }

    // The bytes go on the line after `pauseMs` of silence following what is
    // already on it (or from now when it is idle).
    void send(const QByteArray &bytes, int pauseMs = 0);
    // Drops every byte whose time has come but that has not come out yet.
    void dropArrived();
    // Drops every byte not yet out.
    void clear();
    bool isIdle() const { return m_queue.empty(); }

signals:
    // Bytes whose time has come, in order; several at once when the event
    // loop was late.
    void arrived(const QByteArray &bytes);

private:
    struct TimedByte {
        qint64 dueUs;
        char byte;
    };

    qint64 nowUs() const { return m_clock.nsecsElapsed() / 1000; }
    void deliver();
    void arm();

    bool m_paced = true;
    QElapsedTimer m_clock;
    QTimer m_timer;
    qint64 m_lineEndUs = 0; // when the last queued byte is through
    std::deque<TimedByte> m_queue;
};
