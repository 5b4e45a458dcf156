#pragma once

#include <QJsonObject>
#include <QString>

// torvik-cli: how a command ended.
namespace CommandLine {

enum ExitCode : int {
    ExitDone = 0,      // done, and equal
    ExitDifferent = 1, // a difference, or a rejection by the controller
    ExitUsage = 2,     // usage, or a file that cannot be read or written
    ExitPort = 3,      // the port cannot be opened
    ExitNoAnswer = 4,  // no answer or a broken exchange within the time-out
    ExitStopped = 5,   // stopped by a signal (SIGINT, SIGTERM, SIGHUP)
};

// What a command returns: its exit code, its verdict (the closing line's
// "OK:", "DIFFERENT:" or "FAILED:", the JSON object's "result"), the text
// after it and what it learned on the way for --json.
struct Result {
    enum class Verdict { FromExitCode, Ok, Different, Failed };
    int exitCode = ExitDone;
    Verdict verdict = Verdict::FromExitCode;
    QString summary;
    QJsonObject fields;           // the JSON object's members besides result, exitCode, message
    bool ownJson = false;         // the command's --json gives its own shape (check, explain, history)
    bool closingToStderr = false; // standard output carries a file (read's profile, history's CSV):
                                  // the closing line goes to a terminal's standard error, if any
    bool printed = false;         // nothing more to close (help, version)

    Verdict shownVerdict() const
    {
        if (verdict != Verdict::FromExitCode)
            return verdict;
        return exitCode == ExitDone ? Verdict::Ok : exitCode == ExitDifferent ? Verdict::Different : Verdict::Failed;
    }
    void set(int code, const QString &text)
    {
        exitCode = code;
        summary = text;
    }
};

// Ends a command with its exit code and message; the message is also its
// closing line. `printed`: its lines are on standard error already.
struct Failure {
    int code;
    QString text;
    bool printed = false;
};

// A failure to open the port: exit 3, with the diagnosis the window gives.
struct OpenFailure {
    QString port;
    QString text;
};

} // namespace CommandLine
