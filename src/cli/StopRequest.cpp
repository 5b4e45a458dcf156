#include "StopRequest.h"

#include "ProcessSignals.h"

#include <QCoreApplication>

namespace CommandLine {
namespace {

int g_signal = 0;
StopWatch *g_watch = nullptr;

} // namespace

int stopSignal() { return g_signal; }

QString stoppedText()
{
    return QCoreApplication::translate("Cli", "stopped by %1").arg(QLatin1String(ProcessSignals::signalName(g_signal)));
}

void requestStop(int signal)
{
    if (g_signal != 0)
        return;
    g_signal = signal;
    if (g_watch)
        g_watch->fire();
}

StopWatch::StopWatch(std::function<void()> onStop) : m_onStop(std::move(onStop)), m_outer(g_watch)
{
    g_watch = this;
}

void StopWatch::fire()
{
    // The innermost first: the exchange, then what waits around it.
    if (m_onStop)
        m_onStop();
    if (m_outer)
        m_outer->fire();
}

StopWatch::~StopWatch() { g_watch = m_outer; }

} // namespace CommandLine
