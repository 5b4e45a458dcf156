/*
 * Reads the Basic, Pedal Assist and Throttle blocks one after another and hands the collected
 * values to a callback. Each accepted reply stops the timer, is stored and triggers the next
 * request; the Throttle reply ends the run. The pending operation set on the link marks the
 * replies as meant for this check.
 */
#include "ControllerCheck.h"

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "ControllerLink.h"

ControllerCheck::ControllerCheck(ControllerLink &link, Handlers handlers)
    : m_link(link), m_handlers(std::move(handlers))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(TimeoutMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timeUp(); });
}

void ControllerCheck::start(Kind kind)
{
    m_kind = kind;
    m_running = true;
    m_values = ProfileValues();
    m_link.setNextOp(kind == Kind::BackUp ? opBackUp : opVerify);
    request(bcBasic);
}

void ControllerCheck::stop()
{
    m_timer.stop();
    // Another operation may have been set on the link since; only the check's own is cleared.
    if (m_running && m_link.nextOp() == (m_kind == Kind::BackUp ? opBackUp : opVerify))
        m_link.setNextOp(opNone);
    m_running = false;
}

void ControllerCheck::request(BlockCode block)
{
    m_expected = block;
    m_timer.start();
    m_link.SendReadRequest(block);
}

void ControllerCheck::readReply(BlockCode block, const ReceiveBuffer &reply)
{
    // A stray reply of another block cannot pass for the one asked for.
    if (!m_running || block != m_expected)
        return;
    m_timer.stop();
    m_values.setBlock(block, decodePayload(blockSpec(block), reply.received().sliced(2)));
    m_link.RestartPort();
    if (block != bcThrottle) {
        request(block == bcBasic ? bcPedalAssist : bcThrottle);
        return;
    }
    // Stopped before the callback, so that the handler finds the check idle.
    stop();
    if (m_handlers.finished)
        m_handlers.finished(m_kind, m_values);
}

void ControllerCheck::timeUp()
{
    stop();
    if (m_handlers.timedOut)
        m_handlers.timedOut(m_kind);
}
