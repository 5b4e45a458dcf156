#pragma once

#include <functional>

class QProcess;

// What the process does with the system's signals, the same in both
// programs. On Unix (ProcessSignals_unix.cpp): SIGPIPE and SIGXFSZ are
// ignored, so that a pipe whose reader went away or a file grown past the
// size limit is a failed write with its reason (EPIPE, EFBIG), reported as
// every failed write is, never the end of the process without a word.
// SIGINT, SIGTERM and SIGHUP ask the program to stop: the first one calls
// the handler on the event loop's thread, a second one ends the process at
// once. On Windows (ProcessSignals_win.cpp) Ctrl+C, Ctrl+Break and closing
// the console window do the same through the console's control handler.
namespace ProcessSignals {

// Ignores the signals that would end the process on a failed write.
void ignoreWriteSignals();

// `stop` gets the signal's number (SIGINT, SIGTERM, SIGHUP) when the first
// one arrives; it runs on the thread of the application object, which must
// exist. Replaces an earlier handler.
void onStopRequest(std::function<void(int signal)> stop);

// Whether a stop was asked for, and by which signal (0: none).
int stopSignal();
// The signal's name for messages: "SIGTERM".
const char *signalName(int signal);

// A child process ends with this one: Linux sends it SIGTERM when the
// parent dies (PR_SET_PDEATHSIG); elsewhere the parent forwards its stop.
void endWithParent(QProcess &child);
// Asks a child process to stop as a signal asks this one (SIGTERM; on
// Windows it is ended).
void askToStop(QProcess &child);

} // namespace ProcessSignals
