#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

#include <sys/resource.h>

class QJsonObject;
class QProcess;
class SerialComm;

// What a run of a command-line program left behind.
struct CliRun {
    int exitCode = -1; // -1: crashed or did not finish
    QByteArray out;
    QString err;
    qint64 ms = 0; // from start to exit

    // Standard output as the one JSON object --json gives; empty when it is none.
    QJsonObject json() const;
};

// "exit 1, not 0" and what the run printed.
QString describeRun(const CliRun &run, int expected);

// Fails the test with the run's output when it ended with another code; the
// run (often a call) is evaluated once.
#define EXPECT_EXIT(run, code)                                                                                        \
    do {                                                                                                              \
        const CliRun &expectExit_ = (run);                                                                            \
        QVERIFY2(expectExit_.exitCode == (code), qPrintable(describeRun(expectExit_, (code))));                      \
    } while (false)

// Waits for the started process (two minutes at most; then it is killed and
// `err` says "did not finish") and collects its output and exit code.
CliRun finishCli(QProcess &process);

// How a child process is set up besides its arguments.
struct CliSetup {
    QString stderrFile;                  // standard error goes there
    QString stdoutFile;                  // standard output goes there
    std::optional<rlim_t> fileSizeLimit; // no file grows beyond it (a full disk)
    QString shell;                       // run through bash -c: "$0" is torvik-cli, "$@" the arguments
    QMap<QString, QString> environment;  // variables set for the run
};

// torvik-cli with a home of its own (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME in
// a temporary folder: the backups, the journal and the remembered pack and
// region), so that no test reads or writes the user's own files. A command
// runs in the test's process (`run`: the commands themselves, --demo the
// unpaced simulated controller) or as the installed program does, a child
// process (`process`: exit codes, signals, descriptors, several ports).
class CliHarness {
public:
    CliHarness();
    ~CliHarness();
    CliHarness(const CliHarness &) = delete;
    CliHarness &operator=(const CliHarness &) = delete;

    bool isValid() const { return m_home.isValid(); }
    QString home() const { return m_home.path(); }
    QString path() const { return m_home.path(); }
    QString path(const QString &name) const { return m_home.filePath(name); }
    QString filePath(const QString &name) const { return m_home.filePath(name); }
    QString backupFolder() const { return path(QStringLiteral("data/torvik-programmer/backups")); }
    QString journalFile() const { return path(QStringLiteral("data/torvik-programmer/journal.sqlite")); }

    // In this process; `terminal`: standard error stands for a terminal.
    // `demo` makes the --demo controller (default: the unpaced simulator).
    CliRun run(const QStringList &arguments, bool terminal = false,
               const std::function<std::unique_ptr<SerialComm>()> &demo = {});
    // As a child process of the built torvik-cli.
    CliRun process(const QStringList &arguments, const CliSetup &setup = {});
    // A child process the test starts and waits for itself (to signal it
    // while it runs): the home above, no display, standard input empty.
    void prepare(QProcess &process) const;

    static QString program();

private:
    QTemporaryDir m_home;
};
