/*
 * Keeps one clock for the whole process and prints how long each phase took; start() has to run
 * before mark() prints anything.
 */
#include "StartupTrace.h"

#include <QElapsedTimer>
#include <cstdio>

namespace {

QElapsedTimer sinceMain;
qint64 previousNs = 0;
bool printing = false;

} // namespace

namespace StartupTrace {

void start()
{
    sinceMain.start();
    previousNs = 0;
}

void setEnabled(bool enabled) { printing = enabled; }
bool enabled() { return printing; }

void mark(const char *phase)
{
    if (!printing || !sinceMain.isValid())
        return;
    const qint64 now = sinceMain.nsecsElapsed();
    std::fprintf(stderr, "startup: %8.1f ms  (+%7.1f ms)  %s\n", double(now) / 1e6, double(now - previousNs) / 1e6,
                 phase);
    std::fflush(stderr);
    // `now` was read before printing, so the printing time counts towards the next phase.
    previousNs = now;
}

} // namespace StartupTrace
