/*
 * Runs the simulator as a child and takes the path of its pseudo-terminal from the first line it
 * prints. start() comes first; stop() ends the child and gives its error log, and the destructor
 * calls it for tests that did not.
 */
#include "SimProcess.h"

#include <QDeadlineTimer>

#include <csignal>
#include <sys/types.h>

SimProcess::~SimProcess()
{
    stop();
}

QString SimProcess::program()
{
    return QStringLiteral(TORVIK_BIN_DIR "/tools/torvik-sim/torvik-sim");
}

QString SimProcess::start(const QStringList &arguments)
{
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.start(program(), arguments);
    m_started = true;
    if (!m_process.waitForStarted(10000))
        return {};
    const QDeadlineTimer deadline(20000);
    // Ends early when the child exits, so a simulator that fails at once does not cost the full 20
    // seconds.
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    m_device = QString::fromLocal8Bit(m_process.readLine()).trimmed();
    return m_device;
}

QString SimProcess::stop()
{
    if (!m_started)
        return {};
    m_started = false;
    if (m_process.state() != QProcess::NotRunning) {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}
