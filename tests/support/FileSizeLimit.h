#pragma once

#include <QString>
#include <QStringList>

#include <sys/resource.h>

// A file-size limit that makes writes fail as a full disk does: while it is
// in force, no file of this process grows beyond `bytes` (a write past it
// fails with EFBIG instead of raising SIGXFSZ, which is ignored). Tests and
// tools are built only on POSIX.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Makes a child process started with QProcess run under such a limit:
    // pass it to QProcess::setChildProcessModifier.
    static void applyInChild(rlim_t bytes);

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A small tmpfs mounted over `folder`, with the folders `inside` made in it
// (paths below `folder`), then filled up so that nothing more can be written
// into it; unmounted on destruction. Mounting needs root and a system that
// allows it: `error` says why not.
class FullDisk {
public:
    explicit FullDisk(const QString &folder, const QStringList &inside = {});
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return m_error; }

private:
    QString m_folder;
    bool m_mounted = false;
    QString m_error;
};
