// Signals on Unix: a self-pipe carries a stop request from the handler to
// the event loop.

#include "ProcessSignals.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#if defined(Q_OS_LINUX)
#include <sys/prctl.h>
#endif

namespace ProcessSignals {
namespace {

// Set by the first signal and not reset afterwards, which is how a second one is recognised.
volatile std::sig_atomic_t g_stopSignal = 0;
// Read end, then write end; -1 until onStopRequest() has made the pipe.
int g_pipe[2] = {-1, -1};

std::function<void(int)> &handler()
{
    static std::function<void(int)> stop;
    return stop;
}

// Runs in signal context, where little may be called: it stores the number and writes one byte,
// and the notifier calls the real handler later from the event loop.
extern "C" void stopRequested(int signal)
{
    if (g_stopSignal != 0) {
        // The second one: at once, as the signal would have without us.
        std::signal(signal, SIG_DFL);
        // The signal is blocked while its own handler runs, so the raised one takes effect on
        // return. After SIGINT, a SIGTERM ends the process as SIGTERM does.
        std::raise(signal);
        return;
    }
    g_stopSignal = signal;
    const char byte = char(signal);
    if (g_pipe[1] >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    }
}

} // namespace

void ignoreWriteSignals()
{
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

void onStopRequest(std::function<void(int signal)> stop)
{
    handler() = std::move(stop);
    // The pipe, the notifier and the signal actions are set up once; later calls only replace the
    // function.
    if (g_pipe[0] < 0) {
        if (::pipe(g_pipe) != 0)
            return;
        for (const int fd : g_pipe) {
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
        auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
            char byte = 0;
            // Empties the pipe, or the notifier would fire again for the same byte. The read end
            // is non-blocking, so the loop ends when nothing is left.
            while (::read(g_pipe[0], &byte, 1) == 1) {
            }
            if (handler())
                handler()(int(g_stopSignal));
        });
        struct sigaction action = {};
        action.sa_handler = stopRequested;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal are resumed where the system can, instead of
        // failing with EINTR.
        action.sa_flags = SA_RESTART;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            ::sigaction(signal, &action, nullptr);
    }
}

int stopSignal() { return int(g_stopSignal); }

const char *signalName(int signal)
{
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

void endWithParent(QProcess &child)
{
#if defined(Q_OS_LINUX)
    // Taken here, in the parent: the modifier runs in the child after the fork, where getpid()
    // would give the child's own number. A child whose parent has died gets another parent, so the
    // numbers differ.
    const pid_t parent = ::getpid();
    child.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The parent may have gone before the line above.
        if (::getppid() != parent)
            ::raise(SIGTERM);
    });
#else
    Q_UNUSED(child);
#endif
}

void askToStop(QProcess &child) { child.terminate(); }

} // namespace ProcessSignals
