#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <memory>
#include <thread>

#ifdef Q_OS_UNIX
// A named pipe at a path, with no writer. It tells whether anyone opened it
// for reading, and lets such a reader go at once (it reads end of file), so
// a program that wrongly opens it cannot hang the test.
class NamedPipe {
public:
    explicit NamedPipe(const QString &path);
    ~NamedPipe();
    NamedPipe(const NamedPipe &) = delete;
    NamedPipe &operator=(const NamedPipe &) = delete;

    bool isValid() const { return m_valid; }
    bool wasOpened() const { return m_opened; }

private:
    void watch();

    QByteArray m_path;
    bool m_valid = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_watcher;
};
#endif

// Puts an entry of one kind at a path, for tests of what counts as a file:
//   "none"    nothing
//   "file"    a regular file holding the bytes
//   "link"    a symbolic link to a regular file holding the bytes
//   "folder"  a folder (with a file inside)
//   "pipe"    a NamedPipe, there while this object lives
//   "device"  a symbolic link to /dev/null
// The last three kinds and "link" exist on Unix only.
class PlacedEntry {
public:
    PlacedEntry(const QString &path, const QString &kind, const QByteArray &bytes = {});
    ~PlacedEntry();

    bool isValid() const { return m_valid; }
    // Whether the program opened the pipe (always false for other kinds).
    bool pipeWasOpened() const;

private:
    bool m_valid = false;
#ifdef Q_OS_UNIX
    std::unique_ptr<NamedPipe> m_pipe;
#endif
};
