// Signals on Windows: the console's control handler stands for SIGINT
// (Ctrl+C), SIGTERM (Ctrl+Break) and SIGHUP (the console window closed).

#include "ProcessSignals.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QProcess>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include <windows.h>

namespace ProcessSignals {
namespace {

// Atomic because the system runs the control handler on a thread of its own.
std::atomic<int> g_stopSignal{0};

std::function<void(int)> &handler()
{
    static std::function<void(int)> stop;
    return stop;
}

BOOL WINAPI controlEvent(DWORD event)
{
    int signal = SIGINT;
    if (event == CTRL_BREAK_EVENT)
        signal = SIGTERM;
    else if (event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT)
        signal = 1; // as SIGHUP
    // Stores the new number and fetches the old in one step, so of two events at once only one
    // sees 0. A second Ctrl+C exits with 128 + 2 = 130, without running destructors or exit
    // handlers.
    if (g_stopSignal.exchange(signal) != 0)
        std::_Exit(128 + signal);
    // Queued to the application's thread, so `stop` does not run on the console's thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [signal] {
            if (handler())
                handler()(signal);
        }, Qt::QueuedConnection);
    // TRUE marks the event as handled; otherwise the default handler would end the process on the
    // first Ctrl+C.
    return TRUE;
}

} // namespace

void ignoreWriteSignals() {}

void onStopRequest(std::function<void(int signal)> stop)
{
    handler() = std::move(stop);
    // The static is initialised once, so later calls replace the function without adding the
    // control handler again.
    static const bool installed = SetConsoleCtrlHandler(controlEvent, TRUE) != 0;
    Q_UNUSED(installed);
}

int stopSignal() { return g_stopSignal.load(); }

const char *signalName(int signal)
{
    switch (signal) {
    case SIGINT: return "Ctrl+C";
    case SIGTERM: return "Ctrl+Break";
    default: return "the console closing";
    }
}

void endWithParent(QProcess &child) { Q_UNUSED(child); }

// terminate() only posts a close message here, which a console program without a message loop does
// not notice.
void askToStop(QProcess &child) { child.kill(); }

} // namespace ProcessSignals
