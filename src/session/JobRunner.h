#pragma once

#include "ControllerInfo.h"
#include "Frames.h"
#include "PendingOperation.h"
#include "ProfileValues.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <optional>
#include <vector>

class SessionWire;

// One step of a job: the identity (asked for again every retry interval
// until it comes), a block's read, or a block's write with its payload.
struct JobStep {
    enum class Kind { Identify, Read, Write };
    Kind kind = Kind::Read;
    BlockCode block = bcInfo;
    QByteArray payload; // Write

    static JobStep identify() { return {Kind::Identify, bcInfo, {}}; }
    static JobStep read(BlockCode block) { return {Kind::Read, block, {}}; }
    static JobStep write(BlockCode block, const QByteArray &payload) { return {Kind::Write, block, payload}; }
};

// The steps of the jobs the window and the command line run.
namespace Jobs {
// Basic, Pedal Assist, Throttle read in turn (Back Up, Verify, a read).
std::vector<JobStep> readAll();
// The three write frames in turn, each with its block's payload.
std::vector<JobStep> writeAll(const std::map<BlockCode, QByteArray> &payloads);
} // namespace Jobs

// How a job ended.
struct JobResult {
    enum class End {
        Done,       // every step answered (and every write accepted)
        TimedOut,   // no answer to `step` within the time-out
        Rejected,   // the controller answered the write of `step` with `answerCode`
        Refused,    // the port would not queue a frame, or not open again after a reply (`error`)
        PortClosed, // the port closed or failed during the job
        Stopped,    // stop() was called
    };
    End end = End::Done;
    // The pending operation the job ran under.
    NextOp operation = NextOp::None;
    // The step the job ended at (the last one when done).
    std::optional<JobStep> step;
    int answerCode = -1;
    QString error;
    // The steps answered before it ended, in order.
    std::vector<JobStep> done;
    std::optional<ControllerInfo> info;
    ProfileValues values; // the blocks read, the others untouched
};

// Runs a list of steps under a pending operation of its own (JobWrite for
// its writes), with the
// window's pauses and frames: it sends each step's frame, takes only the
// reply of the block it asked for, restarts the port after each answered
// step (as after every reply in the window), bounds each step by a time-out
// when one is set, and ends with one result. Back Up, Verify and every
// command of torvik-cli are jobs.
class JobRunner : public QObject {
    Q_OBJECT
public:
    explicit JobRunner(SessionWire &wire, QObject *parent = nullptr);

    // 0: no time-out.
    void setStepTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int stepTimeout() const { return m_timeoutMs; }

    bool running() const { return m_running; }
    // The pending operation of the job that runs, if any.
    std::optional<NextOp> operation() const;

    // Sets the pending operation and sends the first step's frame. The result
    // comes as `finished`, never from inside start().
    void start(NextOp operation, std::vector<JobStep> steps);
    // Ends the job that runs with Stopped; a reply that still comes is dropped.
    void stop();

signals:
    void stepStarted(const JobStep &step);
    void finished(const JobResult &result);

private:
    void next();
    void sendStep();
    void stepAnswered();
    void finish(JobResult::End end, const QString &error = {}, int answerCode = -1);
    void infoReplied(NextOp routedAt, const ControllerInfo &info);
    void blockReplied(NextOp routedAt, BlockCode block, const std::vector<int> &values);
    void writeAnswered(NextOp routedAt, BlockCode block, int code);
    bool awaiting(NextOp routedAt, JobStep::Kind kind, BlockCode block) const;
    bool owns(NextOp op) const;

    SessionWire &m_wire;
    int m_timeoutMs = 0;
    QTimer m_stepTimer;
    QTimer m_retry;
    bool m_running = false;
    NextOp m_operation = NextOp::None;
    std::vector<JobStep> m_steps;
    std::size_t m_index = 0;
    JobResult m_result;
};
