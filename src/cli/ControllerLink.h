#pragma once

#include "ControllerInfo.h"
#include "JobRunner.h"
#include "ProfileValues.h"
#include "SystemSerialComm.h"

#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

class Console;
class SerialComm;
class SessionWire;

namespace CommandLine {

struct Invocation;
class StopWatch;
struct Result;

// The conversation for one command: the port is opened once, held for the
// whole command (no other program can take it between two exchanges) and
// closed at the end; each exchange is a job of the session's runner. The
// port and the identity go into the result's JSON fields as they are known.
// Throws OpenFailure when the port cannot be opened and Failure (exit 4)
// when an exchange breaks off, naming what was already done. After a stop
// (StopRequest.h) no frame goes out: the exchange in flight is answered or
// times out (an identity request, which is repeated, ends at once), then
// Failure with exit code 5.
class ControllerLink {
public:
    ControllerLink(const Invocation &invocation, Console &console, Result &result);
    ~ControllerLink();
    ControllerLink(const ControllerLink &) = delete;
    ControllerLink &operator=(const ControllerLink &) = delete;

    ProfileValues readAll();
    // The three write frames one after another; a rejection ends the job
    // and is returned as it is.
    JobResult writeAll(const std::map<BlockCode, QByteArray> &payloads);

    ControllerInfo info;
    // The blocks whose writes the controller accepted, in order.
    std::vector<BlockCode> written;
    // The step a failed job stopped at, and how it ended.
    std::optional<JobStep> stoppedAt;
    std::optional<JobResult::End> stoppedBy;
    // The failed job ended because the port closed or failed.
    bool portLost() const
    {
        return stoppedBy == JobResult::End::PortClosed || stoppedBy == JobResult::End::Refused;
    }

private:
    JobResult run(const std::vector<JobStep> &steps, bool rejectionIsAResult = false);
    QString failureText(const JobResult &result) const;

    const Invocation &m_invocation;
    std::unique_ptr<StopWatch> m_stopWatch;
    JobStep::Kind m_current = JobStep::Kind::Identify;
    Console &m_console;
    std::unique_ptr<SerialComm> m_comm;
    SystemSerialComm *m_qtPort = nullptr;
    std::unique_ptr<SessionWire> m_wire;
    std::unique_ptr<JobRunner> m_runner;
    QStringList m_done;
};

// The identity as JSON: texts as the controller sends them, the maximum
// current as a number and the nominal voltage as its code and its text.
QJsonObject identityJson(const ControllerInfo &info);
// The identity in one phrase, as backups name it: "M350 V2.1.0.3".
QString identityText(const ControllerInfo &info);
// The block as messages name it, in the user's language.
QString blockCaption(BlockCode block);

// Waits until the port's device exists, for --wait: at once when it does,
// else a line on standard error and a look every 200 ms until it appears or
// `waitMs` passed (below 0: no bound). False when it did not appear.
bool waitForPort(const QString &port, int waitMs, Console &console);

} // namespace CommandLine
