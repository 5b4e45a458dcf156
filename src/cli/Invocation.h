#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class SerialComm;

namespace CommandLine {

struct CommandSpec;

// One controller a command talks to: --port DEVICE and the --label that
// follows it, if any.
struct PortTarget {
    QString port;
    QString label;
};

// A command as it was asked for, parsed and checked against the command's
// row of the table. Several ports' runs each get a copy with one port.
struct Invocation {
    const CommandSpec *command = nullptr;
    QStringList arguments;          // the positional arguments after the command's name
    std::vector<PortTarget> ports;  // every --port, in order
    bool demo = false;
    bool json = false;
    bool quiet = false;
    bool parallel = false;
    bool verify = true;             // not --no-verify
    bool strict = false;
    bool force = false;
    bool csv = false;
    int timeoutMs = 5000;
    int waitMs = 0;                 // --wait: how long to wait for the port to appear
    QString output;
    QString backup;
    QString log;
    QString pack;
    QString region;
    QString journal;                // --journal URL or file; empty: the standard journal
    QString label;                  // --label before any --port, or of this port's run
    QString operatorName;
    QString since;
    QString limit;                  // --limit N, as given
    QString language;               // --lang, as given
    // Makes the --demo controller; empty: the built-in one, paced as a real line.
    std::function<std::unique_ptr<SerialComm>()> demoComm;

    bool talksToController() const { return demo || !ports.empty(); }
    // The port's name as messages give it: the device or "Demo controller".
    QString portName() const;
    QString port() const { return ports.empty() ? QString() : ports.front().port; }

    // The same command for one of several ports, with that port's label.
    Invocation forPort(const PortTarget &target) const;
    // The arguments that run this invocation in a torvik-cli of its own,
    // every option carried, the program's name not included.
    QStringList toArguments() const;
};

} // namespace CommandLine
