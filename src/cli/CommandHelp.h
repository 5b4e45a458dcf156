#pragma once

#include <QString>

// torvik-cli help COMMAND and COMMAND --help: one command's usage, options
// and exit codes.
namespace CommandLine {

// The help of a command or topic ("keys": the profile keys); empty for a
// name that is neither.
QString commandHelp(const QString &name);

} // namespace CommandLine
