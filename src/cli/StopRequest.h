#pragma once

#include <QString>

#include <functional>

// A stop asked for by a signal (SIGINT, SIGTERM, SIGHUP; Ctrl+C on
// Windows): no frame goes out after it, the exchange in flight is answered
// or times out, and the command then ends with its report and exit code 5.
namespace CommandLine {

// The signal that asked to stop; 0 while none did.
int stopSignal();
// "stopped by SIGTERM"
QString stoppedText();
// Called by the program's signal handler on the event loop's thread.
void requestStop(int signal);

// While it exists, `onStop` runs when a stop is asked for; what happens to a
// stop asked for before it is the owner's to look at (stopSignal()).
class StopWatch {
public:
    explicit StopWatch(std::function<void()> onStop);
    ~StopWatch();
    StopWatch(const StopWatch &) = delete;
    StopWatch &operator=(const StopWatch &) = delete;

private:
    friend void requestStop(int signal);
    void fire();

    std::function<void()> m_onStop;
    StopWatch *m_outer;
};

} // namespace CommandLine
