/*
 * Carries out one command's exchanges with the controller over a port that is opened once. The
 * constructor chains the port, the SessionWire and the JobRunner together, waits for the device if
 * asked, opens it and reads the identity. After that readAll() and writeAll() hand lists of steps
 * to run(), which makes a blocking call out of the runner's signals by means of a local event
 * loop. run() returns the job's result or throws a Failure, worded by failureText() unless a stop
 * signal ended it. m_done and written grow over all runs of one link, so a late failure can still
 * tell what earlier runs got done.
 */
#include "ControllerLink.h"

#include "BlockSpec.h"
#include "Console.h"
#include "Errors.h"
#include "ExchangeLog.h"
#include "Invocation.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"
#include "SystemSerialComm.h"
#include "Result.h"
#include "SessionWire.h"
#include "SimSerialComm.h"
#include "StopRequest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonObject>
#include <QThread>
#include <QTimer>

namespace CommandLine {
namespace {

QString timeoutText(int timeoutMs) { return QStringLiteral("%1 s").arg(timeoutMs / 1000.0, 0, 'g', 4); }

// What a step did, for the list of what was done before a failure.
QString doneText(const JobStep &step)
{
    switch (step.kind) {
    case JobStep::Kind::Identify: return QCoreApplication::translate("Cli", "identity read");
    case JobStep::Kind::Read: return QCoreApplication::translate("Cli", "%1 read").arg(blockCaption(step.block));
    case JobStep::Kind::Write: return QCoreApplication::translate("Cli", "%1 written").arg(blockCaption(step.block));
    }
    return {};
}

QString stepText(const JobStep &step)
{
    switch (step.kind) {
    case JobStep::Kind::Identify: return QCoreApplication::translate("Cli", "Asking for the controller's identity");
    case JobStep::Kind::Read: return QCoreApplication::translate("Cli", "Reading %1").arg(blockCaption(step.block));
    case JobStep::Kind::Write: return QCoreApplication::translate("Cli", "Writing %1").arg(blockCaption(step.block));
    }
    return {};
}

// Whether the process is the other end of the pseudo-terminal `devicePath`
// (/dev/pts/N): it holds the master whose index is N, as a simulated
// controller does. That is the line's far end, not a reader competing for
// the bytes. Linux tells it in /proc/PID/fdinfo ("tty-index"); elsewhere no
// process is taken for one.
bool isPtyPeer(qint64 pid, const QString &devicePath)
{
#if defined(Q_OS_LINUX)
    static const QString prefix = QStringLiteral("/dev/pts/");
    if (!devicePath.startsWith(prefix))
        return false;
    // For /dev/pts/5 this leaves "5", the form in which fdinfo gives the index.
    const QString index = devicePath.mid(prefix.size());
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    // The entries are links to what the process has open; QDir leaves out those that lead to
    // device files unless QDir::System is set. A process whose fd directory may not be read gives
    // an empty list and so counts as no peer.
    for (const QString &fd : QDir(fds).entryList(QDir::System | QDir::NoDotAndDotDot)) {
        const QString target = QFileInfo(fds + u'/' + fd).symLinkTarget();
        // The master side is opened through either of these two names; other descriptors cannot
        // hold it.
        if (target != u"/dev/ptmx" && target != u"/dev/pts/ptmx")
            continue;
        QFile info(QStringLiteral("/proc/%1/fdinfo/%2").arg(pid).arg(fd));
        if (!info.open(QIODevice::ReadOnly))
            continue;
        // Files in /proc report a size of 0, so a loop on atEnd() would stop at once, while
        // readAll() reads on until nothing comes. "tty-index:" is 10 characters long, so mid(10)
        // leaves the number with its padding. The whole number is compared: index 5 does not match
        // a line that says 15.
        for (const QByteArray &line : info.readAll().split('\n'))
            if (line.startsWith("tty-index:") && line.mid(10).trimmed() == index.toLatin1())
                return true;
    }
    return false;
#else
    Q_UNUSED(pid);
    Q_UNUSED(devicePath);
    return false;
#endif
}

} // namespace

QString blockCaption(BlockCode block) { return settingText(blockSpec(block).tabCaption); }

QJsonObject identityJson(const ControllerInfo &info)
{
    QJsonObject object;
    // Each row pairs a JSON key with a pointer to a member of ControllerInfo, so a field added to
    // the table appears in the output without a change here.
    for (const IdentityField &field : identityFields())
        object.insert(QLatin1String(field.jsonKey), info.*field.value);
    object.insert(QStringLiteral("nominalVoltage"),
                  QJsonObject{{QStringLiteral("code"), info.nominalVoltageCode},
                              {QStringLiteral("text"), info.nominalVoltage}});
    object.insert(QStringLiteral("maxCurrent"), info.maxCurrentAmps);
    return object;
}

QString identityText(const ControllerInfo &info) { return info.model.trimmed() + u' ' + info.firmwareVersion; }

bool waitForPort(const QString &port, int waitMs, Console &console)
{
    const QString device = portDevicePath(port);
    if (QFileInfo::exists(device))
        return true;
    console.error(waitMs < 0 ? QCoreApplication::translate("Cli", "waiting for %1 to appear (plug the cable in; "
                                                                  "Ctrl+C ends the wait)...")
                                   .arg(port)
                             : QCoreApplication::translate("Cli", "waiting up to %1 for %2 to appear (plug the "
                                                                  "cable in)...")
                                   .arg(timeoutText(waitMs), port));
    const QDeadlineTimer deadline(waitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(waitMs));
    // The device is looked for before the deadline is tested, so a port that appears during the
    // last pause still counts as found.
    while (!QFileInfo::exists(device)) {
        if (deadline.hasExpired() || stopSignal() != 0)
            return false;
        // Each turn pauses in an event loop of its own. The StopWatch quits that loop, so a stop
        // need not wait for the timer before the test above sees it. It is declared after the loop
        // and therefore destroyed first, and its callback cannot reach a dead loop.
        QEventLoop loop;
        const StopWatch stop([&loop] { loop.quit(); });
        QTimer::singleShot(std::min<qint64>(200, std::max<qint64>(1, deadline.remainingTime())), &loop,
                           &QEventLoop::quit);
        loop.exec();
    }
    console.progress(QCoreApplication::translate("Cli", "%1 appeared").arg(port));
    return true;
}

ControllerLink::ControllerLink(const Invocation &o, Console &console, Result &result)
    : m_invocation(o), m_console(console)
{
    if (o.demo) {
        m_comm = o.demoComm ? o.demoComm() : std::make_unique<SimSerialComm>();
    } else {
        auto port = std::make_unique<SystemSerialComm>();
        port->setHeld(true);
        // m_comm owns the port but knows it only as a SerialComm; this plain pointer is kept for
        // the destructor's setHeld() call and stays null in a demo run.
        m_qtPort = port.get();
        m_comm = std::move(port);
    }
    m_wire = std::make_unique<SessionWire>(*m_comm);
    // The runner handles every error of its own steps; nothing throws here.
    QObject::connect(m_comm.get(), &SerialComm::ReceiveData, m_wire.get(), &SessionWire::receive);
    m_runner = std::make_unique<JobRunner>(*m_wire);
    m_runner->setStepTimeout(o.timeoutMs);
    // Logging is attached before the port is opened, so the identity exchange is in the log too.
    if (!o.log.isEmpty())
        logExchanges(*m_wire);
    QObject::connect(m_runner.get(), &JobRunner::stepStarted, m_runner.get(), [this, &console](const JobStep &step) {
        // Stopped before its frame goes out.
        if (stopSignal() != 0) {
            m_runner->stop();
            return;
        }
        // Tells the StopWatch callback below what is in flight. Only an identity request is cut
        // short by a stop; a read or a write is left to be answered or to time out, so that its
        // outcome is known.
        m_current = step.kind;
        console.progress(stepText(step) + QStringLiteral("..."));
    });
    m_stopWatch = std::make_unique<StopWatch>([this] {
        // The identity request is sent again and again: no answer to wait for.
        if (m_runner->running() && m_current == JobStep::Kind::Identify)
            m_runner->stop();
    });

    const QString port = o.portName();
    // Entered before the first step that can fail, so the result names the port even when the
    // wait, the opening or the identity request throws.
    result.fields.insert(QStringLiteral("port"), port);
    // A demo has no device to wait for, and a waitMs of 0 means no wait at all. A wait that ends
    // without the port has two causes with different exit codes: a stop signal, or the time
    // running out.
    if (!o.demo && o.waitMs != 0 && !waitForPort(port, o.waitMs, console))
        throw stopSignal() != 0 ? Failure{ExitStopped, stoppedText()} : Failure{ExitPort, QCoreApplication::translate("Cli", "%1 did not appear within %2")
                                    .arg(port, timeoutText(o.waitMs))};
    console.progress(QCoreApplication::translate("Cli", "Opening %1...").arg(port));
    try {
        m_wire->open(port);
    } catch (const CommError &error) {
        throw OpenFailure{port, error.text()};
    }
    // Called without rejectionIsAResult, run() returns only for a job that ended as Done; every
    // other end throws, which is why info is read without a test.
    info = *run({JobStep::identify()}).info;
    result.fields.insert(QStringLiteral("identity"), identityJson(info));
}

ControllerLink::~ControllerLink()
{
    // The hold is given up before the wire closes, mirroring the constructor, which sets it before
    // opening.
    if (m_qtPort)
        m_qtPort->setHeld(false);
    m_wire->close();
}

ProfileValues ControllerLink::readAll() { return run(Jobs::readAll()).values; }

JobResult ControllerLink::writeAll(const std::map<BlockCode, QByteArray> &payloads)
{
    // With true, a rejection comes back as a result and leaves stoppedAt and stoppedBy unset;
    // blocks accepted before it are in `written` all the same. Other unfinished ends still throw.
    return run(Jobs::writeAll(payloads), true);
}

// Runs the steps and waits for the runner's result, bounded by a deadline
// of its own beyond the steps' time-outs.
JobResult ControllerLink::run(const std::vector<JobStep> &steps, bool rejectionIsAResult)
{
    // A function rather than a ready text, because m_done changes during the run: thrown after the
    // loop, it also names the steps this job has just finished.
    const auto stopped = [this] {
        QString text = stoppedText();
        if (!m_done.isEmpty())
            text += QCoreApplication::translate("Cli", "; already done: ") + m_done.join(QStringLiteral(", "));
        return Failure{ExitStopped, text};
    };
    if (stopSignal() != 0)
        throw stopped();
    QEventLoop loop;
    std::optional<JobResult> result;
    // Connected before start(), because a job can end inside that call, for instance when the
    // stepStarted handler stops it. `result` is then already set and the loop below must be
    // skipped: a quit() that comes before exec() has no effect, and the wait would go on.
    const QMetaObject::Connection done =
        QObject::connect(m_runner.get(), &JobRunner::finished, &loop, [&](const JobResult &r) {
            result = r;
            loop.quit();
        });
    // One second of slack for each step on top of its time-out: three steps at 5000 ms give 3 *
    // 6000 = 18000 ms.
    const QDeadlineTimer deadline(qint64(steps.size()) * (m_invocation.timeoutMs + 1000));
    QTimer bound;
    bound.setSingleShot(true);
    // Running out of time does not leave the loop directly. It stops the runner, whose finished
    // signal then delivers a result and quits the loop, so `result` is set by the time it is read
    // below.
    QObject::connect(&bound, &QTimer::timeout, &loop, [this] { m_runner->stop(); });
    m_runner->start(NextOp::Job, steps);
    if (!result) {
        bound.start(int(deadline.remainingTime()));
        loop.exec();
    }
    // The handler writes to locals of this call and must not be reachable once they are gone.
    QObject::disconnect(done);
    // Finished steps are noted however the job ended, before any throw, since the failure texts
    // are built from m_done.
    for (const JobStep &step : result->done) {
        m_done << doneText(step);
        if (step.kind == JobStep::Kind::Write)
            written.push_back(step.block);
    }
    if (result->end == JobResult::End::Done || (rejectionIsAResult && result->end == JobResult::End::Rejected))
        return *result;
    // A job can end as Stopped because of a signal or because the bound above ran out. Only the
    // first is reported as a stop; the second falls through and is worded as a missing answer.
    if (result->end == JobResult::End::Stopped && stopSignal() != 0)
        throw stopped();
    // Set before the throw, so whoever catches the Failure can ask the link for the step and for
    // portLost().
    stoppedAt = result->step;
    stoppedBy = result->end;
    throw Failure{ExitNoAnswer, failureText(*result)};
}

QString ControllerLink::failureText(const JobResult &result) const
{
    // A result that names no step is worded as a failed identity request.
    const JobStep step = result.step.value_or(JobStep::identify());
    const QString port = m_invocation.portName();
    const QString within = timeoutText(m_invocation.timeoutMs);
    QString text;
    switch (result.end) {
    // run() asks for the text of a Stopped job only when no stop signal was seen, so both cases
    // mean that the time was up.
    case JobResult::End::TimedOut:
    case JobResult::End::Stopped:
        switch (step.kind) {
        case JobStep::Kind::Identify:
            text = QCoreApplication::translate("Cli", "no answer from the controller on %1 within %2").arg(port, within);
            break;
        case JobStep::Kind::Read:
            text = QCoreApplication::translate("Cli", "the controller did not answer the %1 read within %2")
                       .arg(blockCaption(step.block), within);
            break;
        case JobStep::Kind::Write:
            text = QCoreApplication::translate("Cli", "the controller did not answer the %1 write within %2")
                       .arg(blockCaption(step.block), within);
            break;
        }
        break;
    case JobResult::End::Refused:
        // An error text means that the port itself failed, and it is passed on with the port's
        // name. Without one, the message depends only on what the step was trying to do.
        if (!result.error.isEmpty()) {
            text = QCoreApplication::translate("Cli", "%1: the port failed between two exchanges: %2")
                       .arg(port, result.error);
            break;
        }
        switch (step.kind) {
        case JobStep::Kind::Identify: text = QCoreApplication::translate("Cli", "Cannot connect to controller!"); break;
        case JobStep::Kind::Read: text = QCoreApplication::translate("Cli", "Communication error!"); break;
        case JobStep::Kind::Write: text = QCoreApplication::translate("Cli", "Cannot send to controller!"); break;
        }
        break;
    case JobResult::End::PortClosed:
        text = QCoreApplication::translate("Cli", "the port closed during the exchange");
        break;
    case JobResult::End::Rejected:
    case JobResult::End::Done:
        break;
    }
    if (!m_done.isEmpty())
        text += QCoreApplication::translate("Cli", "; already done: ") + m_done.join(QStringLiteral(", "));
    // Bytes another reader of the device takes are missing here: name
    // it where the system tells (Linux's /proc; elsewhere nobody is).
    if (!m_invocation.demo) {
        QStringList readers;
        const QString device = portDevicePath(m_invocation.port());
        // A holder without a known program name is listed by its pid alone.
        for (const PortHolder &holder : findPortHolders(device))
            if (!isPtyPeer(holder.pid, device))
                readers << (holder.program.isEmpty()
                            ? QCoreApplication::translate("Cli", "pid %1").arg(holder.pid)
                            : QCoreApplication::translate("Cli", "%1 (pid %2)").arg(holder.program).arg(holder.pid));
        if (!readers.isEmpty())
            text += QStringLiteral("; ") + QCoreApplication::translate("Cli", "another program may be reading the port: %1")
                                               .arg(readers.join(QStringLiteral(", ")));
    }
    return text;
}

} // namespace CommandLine
