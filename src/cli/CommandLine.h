#pragma once

#include <QStringList>

// torvik-cli: the controller's settings from a script, without a window.
namespace CommandLine {

enum ExitCode : int {
    ExitDone = 0,      // done, and equal
    ExitDifferent = 1, // a difference, or a rejection by the controller
    ExitUsage = 2,     // usage, or a file that cannot be read or written
    ExitPort = 3,      // the port cannot be opened
    ExitNoAnswer = 4,  // no answer or a broken exchange within the time-out
};

// Runs one command; `arguments` starts with the program's name. Results go
// to standard output, messages to standard error.
int run(const QStringList &arguments);

} // namespace CommandLine
