/*
 * Requests Basic, Pedal Assist and Throttle one after another and gathers the replies in a
 * ProfileValues of its own. Each request restarts the timer; the matching reply stops it, restarts
 * the port and leads to the next request or the finished handler. Both endings call stop before
 * their handler, so the check no longer counts as running there.
 */
#include "ControllerCheck.h"

#include "ControllerSession.h"

namespace {

NextOp operation(ControllerCheck::Kind kind)
{
    return kind == ControllerCheck::Kind::BackUp ? NextOp::BackUp : NextOp::Verify;
}

} // namespace

ControllerCheck::ControllerCheck(ControllerSession &session, Handlers handlers)
    : m_session(session), m_handlers(std::move(handlers))
{
    QObject::connect(&session, &ControllerSession::blockReadApart, &m_timer,
                     [this](BlockCode block, const std::vector<int> &values) { readReply(block, values); });
    m_timer.setSingleShot(true);
    m_timer.setInterval(TimeoutMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { timeUp(); });
}

void ControllerCheck::start(Kind kind)
{
    m_kind = kind;
    m_running = true;
    m_values = ProfileValues();
    m_session.setNextOp(operation(kind));
    request(bcBasic);
}

void ControllerCheck::stop()
{
    m_timer.stop();
    // An operation set by someone else in the meantime is left pending.
    if (m_running && m_session.nextOp() == operation(m_kind))
        m_session.setNextOp(NextOp::None);
    m_running = false;
}

void ControllerCheck::request(BlockCode block)
{
    // Set before sending, so a reply delivered while the send still runs is compared with the
    // right block.
    m_expected = block;
    m_timer.start();
    m_session.SendReadRequest(block);
}

void ControllerCheck::readReply(BlockCode block, const std::vector<int> &values)
{
    // A stray reply of another block cannot pass for the one asked for.
    if (!m_running || block != m_expected)
        return;
    m_timer.stop();
    m_values.setBlock(block, values);
    m_session.RestartPort();
    if (block != bcThrottle) {
        request(block == bcBasic ? bcPedalAssist : bcThrottle);
        return;
    }
    stop();
    // The handler gets a reference to m_values, which the next start resets; copy what must last.
    if (m_handlers.finished)
        m_handlers.finished(m_kind, m_values);
}

void ControllerCheck::timeUp()
{
    stop();
    if (m_handlers.timedOut)
        m_handlers.timedOut(m_kind);
}
