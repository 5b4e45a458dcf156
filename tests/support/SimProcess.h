#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// tools/torvik-sim as a child process: the simulated controller on a
// pseudo-terminal, stopped with SIGTERM (killed if need be) at the end.
class SimProcess {
public:
    SimProcess() = default;
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    static QString program();

    // Starts it and gives the device it prints, or an empty text.
    QString start(const QStringList &arguments);
    QString device() const { return m_device; }
    // Stops it and gives what it wrote on standard error (--verbose logs);
    // nothing when it is not running.
    QString stop();

private:
    QProcess m_process;
    QString m_device;
    bool m_started = false;
};
