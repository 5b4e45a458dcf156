#include "TrafficLog.h"

#include <QFile>
#include <QTime>
#include <cstring>
#include <memory>

Q_LOGGING_CATEGORY(lcLink, "torvik.link", QtWarningMsg)

namespace {

struct LogFile {
    QMutex mutex;
    std::unique_ptr<QFile> file;
    QtMessageHandler previous = nullptr;
};

LogFile &logFile()
{
    static LogFile instance;
    return instance;
}

void writeToLogFile(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    LogFile &log = logFile();
    if (context.category && std::strncmp(context.category, "torvik.", 7) == 0) {
        const QMutexLocker lock(&log.mutex);
        if (log.file) {
            log.file->write((QLatin1String(context.category) + QStringLiteral(": ") + message + QLatin1Char('\n'))
                                .toUtf8());
            log.file->flush();
            return;
        }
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

bool TrafficLog::writeTo(const QString &path, QString *error)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error = file->errorString();
        return false;
    }
    LogFile &log = logFile();
    {
        const QMutexLocker lock(&log.mutex);
        const bool first = !log.file;
        log.file = std::move(file);
        if (first)
            log.previous = qInstallMessageHandler(writeToLogFile);
    }
    QLoggingCategory::setFilterRules(QStringLiteral("torvik.link.debug=true\ntorvik.session.debug=true"));
    return true;
}

QString hexBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(QByteArray(bytes.data(), bytes.size()).toHex(' ').toUpper());
}
