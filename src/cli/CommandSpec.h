#pragma once

#include "Result.h"

#include <QString>
#include <QStringView>

#include <vector>

class Console;

// torvik-cli's commands and their options, in one table: the parser,
// --help, help COMMAND and COMMAND --help, the choice between a core and a
// GUI application, and the several-ports rule all read it.
namespace CommandLine {

struct Invocation;

// One option of a command: its name without "--", the name of its value
// (none for a switch) and its help in the command's help (marked for
// translation, context Cli; lines after the first are continued beneath it).
struct OptionSpec {
    const char *name;
    const char *value; // nullptr: a switch
    const char *help;
};

// What a command talks to.
enum class Target {
    None,               // ports, set, explain, history, sheet
    Controller,         // --port DEVICE or --demo
    ControllerOrFile,   // diff: --port DEVICE, --demo or OTHER.el
    OptionalController, // check: --port DEVICE or --demo, or neither
};

// CommandSpec::files of set: FILE.el and one or more KEY=VALUE.
constexpr int FileAndSettings = -1;

struct CommandSpec {
    const char *name;
    const char *summary;     // its lines in torvik-cli --help (translated)
    const char *text;        // what it does, in its own help (translated)
    const char *exits;       // its own exit codes (translated)
    Target target;
    int files;               // positional arguments it needs besides the target
    const char *argument;    // what they are ("FILE.el", "JOB"), for the usage line
    int optionalArguments;   // further arguments it may take (explain's KEY)
    const char *optional;    // what they are, for the usage line
    bool severalPorts;       // takes several --port, each controller in turn or --parallel
    bool drawsPdf;           // lays out a PDF: needs fonts, so a GUI application
    std::vector<OptionSpec> options; // besides --port and --demo, which the target gives
    Result (*run)(const Invocation &, Console &);

    const OptionSpec *option(QStringView name) const;
    bool takes(QStringView name) const { return option(name) != nullptr; }
    // "write (--port DEVICE... [--parallel] | --demo) FILE.el [--backup FILE.el] ..."
    QString usage() const;
    // Its help: usage, what it does, the closing line, options and exit codes.
    QString help() const;
};

// The commands, in the order of torvik-cli --help.
const std::vector<CommandSpec> &commands();
const CommandSpec *findCommand(QStringView name);

// The options every command takes (--lang, --help, --version) and those
// that name the controller (--port, --demo, --wait), with their help.
const std::vector<OptionSpec> &generalOptions();
const std::vector<OptionSpec> &targetOptions();
// Whether the option takes a value, by its name without "--"; false for
// one no command knows.
bool takesValue(QStringView name);

// torvik-cli --help.
QString programHelp();

} // namespace CommandLine
