/*
 * Turns silence from the controller into a hint. watch() taps the session's signals: frames that
 * were queued go to frameSent(), which arms one of two single-shot timers and prepares its text,
 * and a received chunk that would route to a reply stops both. If a timer runs out first, fire()
 * emits the text, and the next stop() takes it back with `cleared`.
 */
#include "ReplyWatch.h"

#include "BlockSpec.h"
#include "ControllerSession.h"
#include "Dispatch.h"
#include "Frames.h"
#include "PendingOperation.h"
#include "SerialComm.h"

#include <QCoreApplication>

namespace {

// Byte 1 of the frame is the block code, so the frame needs at least two bytes; frameSent() sees
// to that. An empty result means that the operation gets no hint, as for Job and JobWrite.
QString missingReplyText(const QByteArray &frame, NextOp nextOp)
{
    const QString tab = settingText(blockSpec(BlockCode(std::uint8_t(frame.at(1)))).tabCaption);
    const QString check = QCoreApplication::translate("Session", "check that the controller is switched on and the cable seated");
    switch (nextOp) {
    case NextOp::ReadBlock:
        return QCoreApplication::translate("Session", "The controller has not answered READ of the %1 tab: %2, then click READ again.")
            .arg(tab, check);
    case NextOp::ReadFlash:
        return QCoreApplication::translate("Session", "The controller has not answered Read Flash at the %1 tab: %2, then click Read Flash "
                              "again.").arg(tab, check);
    case NextOp::WriteBlock:
        return QCoreApplication::translate("Session", "The controller has not answered WRITE of the %1 tab: %2, then READ the tab to see "
                              "what it holds.").arg(tab, check);
    case NextOp::WriteFlash:
        return QCoreApplication::translate("Session", "The controller has not answered Write Flash at the %1 tab: %2, then Read Flash to "
                              "see what it holds.").arg(tab, check);
    case NextOp::BackUp:
        return QCoreApplication::translate("Session", "The controller has not answered Back Up at the %1 tab: %2, then choose Controller > "
                              "Back Up again.").arg(tab, check);
    case NextOp::Verify:
        return QCoreApplication::translate("Session", "The controller has not answered Verify at the %1 tab: %2, then choose Controller > "
                              "Verify again.").arg(tab, check);
    case NextOp::None:
    case NextOp::Connect:
    case NextOp::Job:
    case NextOp::JobWrite:
        break;
    }
    return {};
}

} // namespace

ReplyWatch::ReplyWatch(QObject *parent) : QObject(parent)
{
    for (QTimer *timer : {&m_handshake, &m_reply}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_handshake.setInterval(HandshakeMs);
    m_reply.setInterval(ReplyMs);
    connect(&m_handshake, &QTimer::timeout, this, [this] {
        // Set before the hint goes out and held until stop(): the identity request may still be
        // repeated, and without the flag the next one would arm the timer again and repeat the
        // hint.
        m_handshakeHinted = true;
        fire(m_handshakeText);
    });
    connect(&m_reply, &QTimer::timeout, this, [this] { fire(m_replyText); });
}

// `session` and `port` are captured by reference, so both have to live as long as the session
// emits `sent`.
void ReplyWatch::watch(ControllerSession &session, const SerialComm &port)
{
    connect(&session, &ControllerSession::sent, this, [this, &session, &port](const QByteArray &bytes, bool queued) {
        if (queued)
            frameSent(bytes, session.nextOp(), port.commName());
    });
    // Told before the chunk is dispatched, so the pending operation is the
    // one the dispatcher uses.
    connect(&session, &ControllerSession::received, this, [this, &session](const QByteArray &chunk) {
        // A buffer of its own, so that this trial routing leaves the one used for the real routing
        // alone.
        ReceiveBuffer buffer;
        buffer.assign(chunk);
        if (routeChunk(buffer, session.nextOp()).kind != ReplyKind::None)
            replyArrived();
    });
    // A job's end (done, timed out, stopped) ends what was awaited.
    connect(&session.runner(), &JobRunner::finished, this, [this] { stop(); });
}

void ReplyWatch::frameSent(const QByteArray &frame, NextOp nextOp, const QString &port)
{
    if (frame.size() < 2)
        return;
    // Recognised by its bytes, whatever is pending, so a job's identity step is timed too,
    // although missingReplyText() has no text for Job.
    if (frame == Frames::infoRequest()) {
        // The retries go on; the time counts from the first of them.
        if (m_handshake.isActive() || m_handshakeHinted)
            return;
        m_handshakeText = QCoreApplication::translate("Session", "No answer from the controller on %1: check that it is switched on, that "
                                         "the cable is seated, and that this is the right port.").arg(port);
        m_handshake.start();
        return;
    }
    m_replyText = missingReplyText(frame, nextOp);
    if (!m_replyText.isEmpty())
        m_reply.start();
}

void ReplyWatch::replyArrived()
{
    stop();
}

void ReplyWatch::stop()
{
    m_handshake.stop();
    m_reply.stop();
    m_handshakeHinted = false;
    // `cleared` answers a hint that was given; a reply that comes in time ends the wait without a
    // signal.
    if (m_hinting) {
        m_hinting = false;
        emit cleared();
    }
}

void ReplyWatch::fire(const QString &text)
{
    m_hinting = true;
    emit hint(text);
}
