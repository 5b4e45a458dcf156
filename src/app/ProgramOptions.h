#pragma once

#include "SystemFolders.h"

#include <QStringList>
#include <memory>

class SerialComm;

struct ProgramOptions {
    QStringList extraPorts; // --port DEVICE, in the order given
    bool demo = false;      // --demo
    bool verboseStartup = false; // --verbose-startup
    QString logFile;             // --log FILE
    QString journal;             // --journal URL (empty: the setting, else the SQLite file)
    SystemFolders system;        // where the port list and its watcher look (not an option: tests set it)
};

// Parses the command line; --help and --version print and exit.
ProgramOptions parseProgramOptions(const QStringList &arguments);

// The serial component for these options: a real port, and with --demo the
// in-process simulated controller behind the "Demo controller" port name.
std::unique_ptr<SerialComm> createSerialComm(const ProgramOptions &options);
