/*
 * Stamps each line of traffic with the time, keeps it in a bounded list in memory and passes it to
 * Qt's logging when its category is on. writeTo() opens a file and installs a message handler for
 * the whole process, which diverts categories starting with "torvik." into that file and hands the
 * rest to the handler that was there before. The list and the file state have separate mutexes,
 * and the list's lock is released before Qt's logging is called. After a failed write the file is
 * dropped, and torvik lines reach no file until writeTo() succeeds again; the list in memory goes
 * on.
 */
#include "TrafficLog.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cstdio>
#include <cstring>
#include <memory>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcLink, "torvik.link", QtWarningMsg)

namespace {

// Qt's message handler is a plain function that carries no state of its own, so what it shares
// with writeTo() and onWriteFailure() lives here.
struct LogFile {
    QMutex mutex;
    std::unique_ptr<QFile> file;
    QString path;
    bool installed = false;
    bool failed = false; // the file could not be written: torvik.* lines go nowhere
    QtMessageHandler previous = nullptr;
    std::function<void(const QString &)> onFailure;
};

LogFile &logFile()
{
    static LogFile instance;
    return instance;
}

void writeToLogFile(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogFile &log = logFile();
    bool ours = false;
    // Seven characters cover the prefix with its dot, so "torvik.link" and "torvik.session" match
    // and "qt.core" does not.
    if (context.category && std::strncmp(context.category, "torvik.", 7) == 0) {
        const QMutexLocker lock(&log.mutex);
        ours = log.file || log.failed;
    }
    if (ours) {
        QString failure;
        std::function<void(const QString &)> onFailure;
        {
            const QMutexLocker lock(&log.mutex);
            // The lock was let go after the check above, so a failed write on another thread may
            // have dropped the file meanwhile.
            if (!log.file)
                return;
            const QByteArray line =
                (QLatin1String(context.category) + QStringLiteral(": ") + message + QLatin1Char('\n')).toUtf8();
            // Unbuffered: a write that fails says so, with the system's reason,
            // at the write that failed (a short write is followed by one
            // that gives the reason).
            qint64 done = 0;
            // write() may take fewer bytes than offered: when 30 of 50 are accepted, the next pass
            // offers the remaining 20 from offset 30.
            while (done < line.size()) {
                const qint64 n = log.file->write(line.constData() + done, line.size() - done);
                if (n <= 0)
                    break;
                done += n;
            }
            if (done == line.size())
                return;
            // Said once: the log ends here rather than going on with lines
            // missing from its middle.
            failure = QStringLiteral("The log %1 could not be written (%2); nothing more is logged.")
                          .arg(log.path, log.file->errorString());
            log.file.reset();
            log.failed = true;
            onFailure = log.onFailure;
        }
        // The lock is released by now. QMutex is not recursive, so a failure handler that logs a
        // torvik line or calls onWriteFailure() would otherwise deadlock.
        std::fprintf(stderr, "%s\n", qUtf8Printable(failure));
        std::fflush(stderr);
        if (onFailure)
            onFailure(failure);
        return;
    }
    if (log.previous)
        log.previous(type, context, message);
}

} // namespace

TrafficLog &TrafficLog::instance()
{
    static TrafficLog log;
    return log;
}

void TrafficLog::add(const QLoggingCategory &category, const QString &text)
{
    const QString message = QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz ")) + text;
    {
        const QMutexLocker lock(&m_mutex);
        m_lines << QLatin1String(category.categoryName()) + QStringLiteral(": ") + message;
        // One line is added per call, so removing one is enough to keep the list at KeptLines.
        if (m_lines.size() > KeptLines)
            m_lines.removeFirst();
    }
    if (category.isDebugEnabled())
        QMessageLogger().debug(category).noquote() << message;
}

void TrafficLog::sent(QByteArrayView bytes)
{
    add(lcLink(), QStringLiteral("sent ") + hexBytes(bytes));
}

void TrafficLog::received(QByteArrayView chunk)
{
    add(lcLink(), QStringLiteral("received ") + hexBytes(chunk));
}

QStringList TrafficLog::lines() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lines;
}

void TrafficLog::clear()
{
    const QMutexLocker lock(&m_mutex);
    m_lines.clear();
}

std::unique_ptr<QFile> TrafficLog::openLogFile(const QString &path, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return std::unique_ptr<QFile>();
    };
    auto file = std::make_unique<QFile>(path);
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) {
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
            return fail(file->errorString());
        return file;
    }
#if defined(Q_OS_UNIX)
    // A pipe opened for writing waits for a reader, and a device may never
    // answer: only pipes and terminals, opened without waiting.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    const bool pipe = S_ISFIFO(st.st_mode);
    if (!pipe && !S_ISCHR(st.st_mode))
        return fail(QStringLiteral("not a regular file, a named pipe or a terminal"));
    // With O_NONBLOCK, opening a pipe that has no reader fails at once with ENXIO. O_NOCTTY keeps
    // a terminal from becoming the controlling one of this process, and O_CLOEXEC keeps started
    // programs from inheriting the descriptor.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fail(pipe && errno == ENXIO ? QStringLiteral("no program reads from the pipe")
                                           : QString::fromLocal8Bit(std::strerror(errno)));
    // S_ISCHR lets through every character device, the null device included; isatty() narrows that
    // to terminals.
    if (!pipe && !::isatty(fd)) {
        ::close(fd);
        return fail(QStringLiteral("not a regular file, a named pipe or a terminal"));
    }
    // O_APPEND is on the descriptor; Qt's Append would seek, which a pipe
    // or terminal cannot.
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(file->errorString());
    }
    // AutoCloseHandle has made the QFile the owner of the descriptor, which is closed along with
    // it.
    return file;
#else
    return fail(QStringLiteral("not a regular file"));
#endif
}

bool TrafficLog::writeTo(const QString &path, QString *error)
{
    // Opened before any shared state changes: when this fails, a log that is already running goes
    // on in its old file.
    std::unique_ptr<QFile> file = openLogFile(path, error);
    if (!file)
        return false;
    LogFile &log = logFile();
    {
        const QMutexLocker lock(&log.mutex);
        log.file = std::move(file);
        log.path = path;
        log.failed = false;
        // A second installation would return writeToLogFile itself as the previous handler, and
        // passing a message on would then recurse without end.
        if (!log.installed)
            log.previous = qInstallMessageHandler(writeToLogFile);
        log.installed = true;
    }
    QLoggingCategory::setFilterRules(QStringLiteral("torvik.link.debug=true\ntorvik.session.debug=true"));
    return true;
}

void TrafficLog::onWriteFailure(std::function<void(const QString &)> handler)
{
    LogFile &log = logFile();
    const QMutexLocker lock(&log.mutex);
    log.onFailure = std::move(handler);
}

QString hexBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), bytes.size()).toHex(' ').toUpper());
}
