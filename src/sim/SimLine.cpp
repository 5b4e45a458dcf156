/*
 * Gives each sent byte a due time on one monotonic clock and releases it through a single one-shot
 * timer. After each queue change the timer is set for the front byte or stopped.
 */
#include "SimLine.h"

#include <algorithm>

SimLine::SimLine(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &SimLine::deliver);
}

void SimLine::send(const QByteArray &bytes, int pauseMs)
{
    if (bytes.isEmpty())
        return;
    const qint64 byteUs = m_paced ? ByteMicroseconds : 0;
    // Starting from the later of now and the line's end keeps due times in order, so only the
    // front needs checking.
    qint64 t = std::max(nowUs(), m_lineEndUs) + qint64(std::max(pauseMs, 0)) * 1000;
    for (char b : bytes) {
        t += byteUs;
        m_queue.push_back({t, b});
    }
    m_lineEndUs = t;
    arm();
}

void SimLine::dropArrived()
{
    const qint64 now = nowUs();
    while (!m_queue.empty() && m_queue.front().dueUs <= now)
        m_queue.pop_front();
    arm();
}

void SimLine::clear()
{
    m_queue.clear();
    m_lineEndUs = 0;
    m_timer.stop();
}

void SimLine::deliver()
{
    const qint64 now = nowUs();
    QByteArray out;
    while (!m_queue.empty() && m_queue.front().dueUs <= now) {
        out += m_queue.front().byte;
        m_queue.pop_front();
    }
    // Re-arm before emitting, since a slot may itself send or clear.
    arm();
    if (!out.isEmpty())
        emit arrived(out);
}

void SimLine::arm()
{
    if (m_queue.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 waitUs = std::max<qint64>(m_queue.front().dueUs - nowUs(), 0);
    // Rounds up, 8333 us to 9 ms, so the timer does not fire early.
    m_timer.start(int((waitUs + 999) / 1000));
}
