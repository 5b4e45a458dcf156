/*
 * Sends a command's output either to the process's streams or to buffers given by the caller, and
 * applies the quiet and JSON modes on the way. line(), data() and close() write through
 * writeOut(), which latches the first failure; error() and progress() go through writeErr().
 * setMode() has to come before the output it is meant to govern, and close() comes last, as it
 * reports whether standard output held up.
 */
#include "Console.h"

#include "Printable.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <cerrno>
#include <cstring>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace {

bool stderrIsTerminal()
{
#if defined(Q_OS_UNIX)
    return ::isatty(fileno(stderr));
#elif defined(Q_OS_WIN)
    return _isatty(_fileno(stderr));
#else
    return false;
#endif
}

} // namespace

Console::Console() : m_errorIsTerminal(stderrIsTerminal()) {}

// The buffers stay the caller's and must outlive this object. A null one falls back to the
// process's stream.
Console::Console(QByteArray *out, QByteArray *err, bool errorIsTerminal)
    : m_out(out), m_err(err), m_errorIsTerminal(errorIsTerminal)
{
}

void Console::setMode(bool quiet, bool json)
{
    m_quiet = quiet;
    m_json = json;
}

void Console::writeOut(const QByteArray &bytes)
{
    if (m_outputFailed)
        return;
    if (m_out) {
        m_out->append(bytes);
        return;
    }
    // Cleared so that a nonzero value after a failure stems from this write and not from an
    // earlier call.
    errno = 0;
    // fwrite() may only have filled the buffer; the flush makes a full disk or a closed pipe show
    // up here.
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0) {
        // Saved at once, before later calls can change errno.
        const int error = errno;
        std::clearerr(stdout);
        // Said once; the command goes on (a write is not left half done
        // because its report cannot be printed), and its exit code is 2.
        m_outputFailed = true;
        m_outputError = error ? QString::fromLocal8Bit(std::strerror(error)) : QString();
        this->error(QCoreApplication::translate("Cli", "standard output cannot be written: %1").arg(m_outputError));
    }
}

// Failures are ignored, since there is no further stream to report them on.
void Console::writeErr(const QByteArray &bytes)
{
    if (m_err) {
        m_err->append(bytes);
        return;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

void Console::line(const QString &text)
{
    if (!m_quiet && !m_json)
        writeOut((printable(text, true) + u'\n').toUtf8());
}

// Not subject to quiet or JSON mode; the caller decides whether to send it.
void Console::data(const QByteArray &bytes) { writeOut(bytes); }

void Console::error(const QString &text)
{
    writeErr((QStringLiteral("torvik-cli: ") + printable(text, true) + u'\n').toUtf8());
}

void Console::progress(const QString &text)
{
    if (m_errorIsTerminal && !m_quiet)
        error(text);
}

using CommandLine::Result;

bool Console::close(const Result &result, const QString &command)
{
    if (result.printed)
        return !m_outputFailed;
    const Result::Verdict verdict = result.shownVerdict();
    if (m_json && !result.ownJson) {
        // The closing keys are inserted after the command's fields and replace any of the same
        // name.
        QJsonObject object = result.fields;
        if (!command.isEmpty())
            object.insert(QStringLiteral("command"), command);
        object.insert(QStringLiteral("result"), verdict == Result::Verdict::Ok          ? QStringLiteral("ok")
                                                : verdict == Result::Verdict::Different ? QStringLiteral("different")
                                                                                       : QStringLiteral("failed"));
        object.insert(QStringLiteral("exitCode"), result.exitCode);
        object.insert(QStringLiteral("message"), result.summary);
        writeOut(QJsonDocument(object).toJson());
        return !m_outputFailed;
    }
    // Quiet drops the OK line only; the JSON object above is written even then.
    if (m_json || (m_quiet && verdict == Result::Verdict::Ok))
        return !m_outputFailed;
    const char *prefix = verdict == Result::Verdict::Ok          ? "OK: "
                         : verdict == Result::Verdict::Different ? "DIFFERENT: "
                                                                 : "FAILED: ";
    const QByteArray line = (QLatin1String(prefix) + printable(result.summary, true) + u'\n').toUtf8();
    if (result.closingToStderr) {
        // Standard error through a pipe holds only what went wrong; on a
        // terminal it shows the steps, and the end with them.
        if (verdict != Result::Verdict::Ok || m_errorIsTerminal)
            writeErr(line);
    } else {
        writeOut(line);
    }
    return !m_outputFailed;
}
