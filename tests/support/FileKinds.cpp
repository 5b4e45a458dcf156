/*
 * Places entries of different kinds in the file system for tests. For a named pipe, a background
 * thread tries a writing open about every 5 ms, which both detects a reader and releases it. That
 * thread starts only once the pipe exists, and is joined before the members it uses are destroyed.
 */
#include "FileKinds.h"

#include "FileTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NamedPipe::NamedPipe(const QString &path) : m_path(QFile::encodeName(path))
{
    m_valid = ::mkfifo(m_path.constData(), 0600) == 0;
    if (m_valid)
        m_watcher = std::thread(&NamedPipe::watch, this);
}

NamedPipe::~NamedPipe()
{
    m_stop = true;
    if (m_watcher.joinable())
        m_watcher.join();
}

void NamedPipe::watch()
{
    // Opening the writing end without blocking succeeds only while a reader
    // has the pipe open, also one still waiting in open() for a writer.
    while (!m_stop) {
        // With no reader this fails at once instead of blocking, so the loop gets to see m_stop.
        const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) {
            m_opened = true;
            ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
#endif

// An unknown kind, or a Unix-only one elsewhere, matches no branch and stays invalid.
PlacedEntry::PlacedEntry(const QString &path, const QString &kind, const QByteArray &bytes)
{
    if (kind == QLatin1String("none")) {
        // Removes nothing: an entry already there makes this invalid.
        m_valid = !QFileInfo::exists(path);
    } else if (kind == QLatin1String("file")) {
        writeFile(path, bytes);
        m_valid = QFileInfo(path).isFile();
    } else if (kind == QLatin1String("folder")) {
        m_valid = QDir().mkpath(path);
        writeFile(path + QStringLiteral("/inside"), bytes);
#ifdef Q_OS_UNIX
    } else if (kind == QLatin1String("link")) {
        const QString target = path + QStringLiteral(".target");
        writeFile(target, bytes);
        // Fails if the path is already taken.
        m_valid = QFile::link(target, path);
    } else if (kind == QLatin1String("pipe")) {
        m_pipe = std::make_unique<NamedPipe>(path);
        m_valid = m_pipe->isValid();
    } else if (kind == QLatin1String("device")) {
        m_valid = QFile::link(QStringLiteral("/dev/null"), path);
#endif
    }
}

PlacedEntry::~PlacedEntry() = default;

bool PlacedEntry::pipeWasOpened() const
{
#ifdef Q_OS_UNIX
    return m_pipe && m_pipe->wasOpened();
#else
    return false;
#endif
}
