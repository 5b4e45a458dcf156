#pragma once

#include <QByteArray>
#include <QString>

class QProcess;

// What a command-line program run as a child process left behind.
struct CliRun {
    int exitCode = -1; // -1: crashed or did not finish
    QByteArray out;
    QString err;
    qint64 ms = 0; // from start to exit
};

// Waits for the started process (two minutes at most; then it is killed and
// `err` says "did not finish") and collects its output and exit code.
CliRun finishCli(QProcess &process);
