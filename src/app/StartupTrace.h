#pragma once

// The phase times of the program's start, printed to stderr with
// --verbose-startup so that a change to the start can be judged. Times run
// from the start of main(); marking does nothing unless printing is on.
namespace StartupTrace {

// Starts the clock; the first thing main() does.
void start();
void setEnabled(bool enabled);
bool enabled();
// Prints the time since start() and since the previous mark.
void mark(const char *phase);

} // namespace StartupTrace
