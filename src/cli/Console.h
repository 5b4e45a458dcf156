#pragma once

#include "Result.h"

#include <QByteArray>
#include <QString>

#include <cstdio>

// torvik-cli's only writer of standard output and standard error. Result
// lines leave out what --quiet and --json leave out; control characters of
// a file or a controller are shown as escapes (tabs between columns kept);
// every write to standard output is checked: one that fails (a full disk, a
// pipe whose reader went away) is said once on standard error, nothing more
// goes there, the command goes on to its end (a write is never left half
// done for its report), and the run's exit code is 2, whatever the command.
class Console {
public:
    // Standard output and error of the process.
    Console();
    // Into buffers, for a run inside a test; `errorIsTerminal` stands for a
    // terminal on standard error (the steps shown as they happen).
    Console(QByteArray *out, QByteArray *err, bool errorIsTerminal = false);

    void setMode(bool quiet, bool json);
    bool quiet() const { return m_quiet; }
    bool json() const { return m_json; }

    // A line of results: not with --quiet or --json.
    void line(const QString &text);
    // Bytes as they are: a profile, CSV, a command's own JSON.
    void data(const QByteArray &bytes);
    // "torvik-cli: TEXT" on standard error.
    void error(const QString &text);
    // A step as it starts ("Reading Basic..."): only on a terminal, not with --quiet.
    void progress(const QString &text);
    bool errorIsTerminal() const { return m_errorIsTerminal; }

    // The closing line ("OK: ...", "DIFFERENT: ...", "FAILED: ...") or, with
    // --json and unless the command gives its own, the one JSON object with
    // result, exitCode and message. False when standard output failed, here
    // or before.
    bool close(const CommandLine::Result &result, const QString &command);

    // Whether a write to standard output failed, and the system's reason.
    bool outputFailed() const { return m_outputFailed; }
    QString outputError() const { return m_outputError; }

private:
    void writeOut(const QByteArray &bytes);
    void writeErr(const QByteArray &bytes);

    QByteArray *m_out = nullptr; // null: the process's streams
    QByteArray *m_err = nullptr;
    bool m_errorIsTerminal = false;
    bool m_quiet = false;
    bool m_json = false;
    bool m_outputFailed = false;
    QString m_outputError;
};
