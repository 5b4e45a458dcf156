/*
 * Runs a job as a list of steps, one at a time, over the shared wire. start() loads the list and
 * next() sets the pending operation, arms the time-out and has sendStep() put the frame out. A
 * reply comes back through the wire's signals, and awaiting() decides whether it belongs to the
 * current step. stepAnswered() then restarts the port and goes on to the next step or ends the
 * job. Success, failure and stop() alike leave through finish(), which resets the state before it
 * emits the result.
 */
#include "JobRunner.h"

#include "BlockSpec.h"
#include "Errors.h"
#include "Protocol.h"
#include "SerialComm.h"
#include "SessionWire.h"

namespace Jobs {

std::vector<JobStep> readAll()
{
    std::vector<JobStep> steps;
    for (const BlockSpec *block : allBlocks())
        steps.push_back(JobStep::read(block->code));
    return steps;
}

std::vector<JobStep> writeAll(const std::map<BlockCode, QByteArray> &payloads)
{
    std::vector<JobStep> steps;
    // The map must hold a payload for each block of allBlocks(): at() throws std::out_of_range for
    // one that is missing.
    for (const BlockSpec *block : allBlocks())
        steps.push_back(JobStep::write(block->code, payloads.at(block->code)));
    return steps;
}

} // namespace Jobs

JobRunner::JobRunner(SessionWire &wire, QObject *parent) : QObject(parent), m_wire(wire)
{
    m_stepTimer.setSingleShot(true);
    m_retry.setSingleShot(true);
    m_retry.setInterval(Protocol::RetryIntervalMs);
    connect(&m_stepTimer, &QTimer::timeout, this, [this] { finish(JobResult::End::TimedOut); });
    connect(&m_retry, &QTimer::timeout, this, [this] {
        // A listener of the wire's `sent` can stop the job while the request goes out, and
        // sendStep() then still arms this timer; the check keeps a finished job from sending.
        if (m_running && m_steps[m_index].kind == JobStep::Kind::Identify)
            sendStep();
    });
    connect(&wire, &SessionWire::infoReplied, this, &JobRunner::infoReplied);
    connect(&wire, &SessionWire::blockReplied, this, &JobRunner::blockReplied);
    connect(&wire, &SessionWire::writeAnswered, this, &JobRunner::writeAnswered);
    connect(&wire.comm(), &SerialComm::portLost, this, [this] {
        if (m_running)
            finish(JobResult::End::PortClosed);
    });
}

std::optional<NextOp> JobRunner::operation() const
{
    if (!m_running)
        return std::nullopt;
    return m_operation;
}

void JobRunner::start(NextOp operation, std::vector<JobStep> steps)
{
    Q_ASSERT(!steps.empty());
    m_running = true;
    m_operation = operation;
    m_steps = std::move(steps);
    m_index = 0;
    m_result = JobResult();
    next();
}

void JobRunner::stop()
{
    if (m_running)
        finish(JobResult::End::Stopped);
}

void JobRunner::next()
{
    const JobStep &step = m_steps[m_index];
    m_result.step = step;
    // A write answer and a read reply of a block start with the same byte;
    // the pending operation tells them apart.
    m_wire.setNextOp(step.kind == JobStep::Kind::Write ? NextOp::JobWrite : m_operation);
    emit stepStarted(step);
    // A listener of stepStarted may have called stop(). The result has then been emitted already,
    // and neither the timer nor the frame may follow it.
    if (!m_running)
        return;
    // Armed ahead of the frame, so the pauses of the send count against the time-out. Identity
    // retries call sendStep() directly and do not extend it.
    if (m_timeoutMs > 0)
        m_stepTimer.start(m_timeoutMs);
    sendStep();
}

void JobRunner::sendStep()
{
    const JobStep &step = m_steps[m_index];
    bool queued = false;
    switch (step.kind) {
    case JobStep::Kind::Identify:
        queued = m_wire.sendHandshake();
        if (queued)
            m_retry.start();
        break;
    case JobStep::Kind::Read:
        queued = m_wire.sendReadRequest(step.block);
        break;
    case JobStep::Kind::Write:
        queued = m_wire.sendWriteFrame(step.block, step.payload);
        break;
    }
    // The job can end during the send, so m_running is checked again; finishing twice would emit a
    // second result.
    if (!queued && m_running)
        finish(m_wire.comm().isOpen() ? JobResult::End::Refused : JobResult::End::PortClosed);
}

bool JobRunner::owns(NextOp op) const
{
    // Write steps run under JobWrite while m_operation keeps the value given to start(), so both
    // count as the job's.
    return op == m_operation || op == NextOp::JobWrite;
}

bool JobRunner::awaiting(NextOp routedAt, JobStep::Kind kind, BlockCode block) const
{
    if (!m_running || !owns(routedAt))
        return false;
    const JobStep &step = m_steps[m_index];
    // A stray reply of another block cannot pass for the one asked for.
    return step.kind == kind && step.block == block;
}

void JobRunner::infoReplied(NextOp routedAt, const ControllerInfo &info)
{
    if (!awaiting(routedAt, JobStep::Kind::Identify, bcInfo))
        return;
    m_result.info = info;
    stepAnswered();
}

void JobRunner::blockReplied(NextOp routedAt, BlockCode block, const std::vector<int> &values)
{
    if (!awaiting(routedAt, JobStep::Kind::Read, block))
        return;
    m_result.values.setBlock(block, values);
    stepAnswered();
}

void JobRunner::writeAnswered(NextOp routedAt, BlockCode block, int code)
{
    if (!awaiting(routedAt, JobStep::Kind::Write, block))
        return;
    if (code != blockSpec(block).acceptCode()) {
        finish(JobResult::End::Rejected, {}, code);
        return;
    }
    stepAnswered();
}

void JobRunner::stepAnswered()
{
    m_stepTimer.stop();
    m_retry.stop();
    // Recorded before the restart, so an answered step stays in `done` even if the port does not
    // open again.
    m_result.done.push_back(m_steps[m_index]);
    try {
        // What is still on its way (answers to earlier identity requests) is dropped.
        m_wire.restart();
    } catch (const CommError &error) {
        finish(JobResult::End::Refused, error.text());
        return;
    }
    if (++m_index == m_steps.size()) {
        finish(JobResult::End::Done);
        return;
    }
    next();
}

void JobRunner::finish(JobResult::End end, const QString &error, int answerCode)
{
    m_stepTimer.stop();
    m_retry.stop();
    m_running = false;
    if (owns(m_wire.nextOp()))
        m_wire.setNextOp(NextOp::None);
    m_result.end = end;
    m_result.operation = m_operation;
    m_result.error = error;
    m_result.answerCode = answerCode;
    // Moved to a local, with m_running already false, so that a listener of `finished` can start
    // the next job at once without changing the result being delivered.
    const JobResult result = std::move(m_result);
    m_result = JobResult();
    emit finished(result);
}
