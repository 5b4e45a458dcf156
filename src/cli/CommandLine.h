#pragma once

#include "Result.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Console;
class SerialComm;

// torvik-cli: the controller's settings from a script, without a window.
namespace CommandLine {

struct Invocation;

// Parses the arguments (without the program's name) against the command
// table. Gives the invocation, or a result when there is nothing to run:
// help and version printed, or a usage error.
std::optional<Invocation> parse(const QStringList &arguments, Console &console, Result &result);

// Runs one command and closes it (the closing line or the JSON object); the
// exit code. `arguments` starts with the program's name. Results go to the
// console's standard output, messages to its standard error.
// `demo`, when given, makes the --demo controller (a test's own).
int run(const QStringList &arguments, Console &console,
        const std::function<std::unique_ptr<SerialComm>()> &demo = {});
int run(const QStringList &arguments);

// Whether the arguments ask for a command that draws a PDF (sheet): the
// program then needs fonts, and so a GUI application.
bool drawsPdf(const QStringList &arguments);

} // namespace CommandLine
