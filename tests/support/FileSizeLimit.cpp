#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <csignal>
#include <unistd.h>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    // As both programs do at start: a write past the limit fails with EFBIG.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    // The hard limit stays, as an unprivileged process could not raise it again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

void FileSizeLimit::applyInChild(rlim_t bytes)
{
    // Only async-signal-safe calls: this runs between fork and exec. SIGXFSZ
    // keeps its default: the program must ignore it itself, or it dies at the
    // first write past the limit.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FullDisk::FullDisk(const QString &folder, const QStringList &inside) : m_folder(folder)
{
    if (geteuid() != 0) {
        m_error = QStringLiteral("mounting a tmpfs needs root");
        return;
    }
    QDir().mkpath(folder);
    QProcess mount;
    mount.start(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder});
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        m_error = QStringLiteral("mount -t tmpfs is not permitted here: ") +
                  QString::fromLocal8Bit(mount.readAllStandardError()).trimmed();
        return;
    }
    m_mounted = true;
    for (const QString &path : inside)
        QDir().mkpath(folder + u'/' + path);
    // Filled to the last block: the filler is written until a write fails.
    QFile filler(folder + QStringLiteral("/filler"));
    if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray block(4096, 'x');
        // Whole blocks first, then single bytes for any remainder; unbuffered, so each result
        // comes from the file system itself.
        while (filler.write(block) > 0) {
        }
        while (filler.write("x", 1) > 0) {
        }
    }
}

FullDisk::~FullDisk()
{
    if (!m_mounted)
        return;
    QProcess umount;
    // Lazy unmounting detaches the folder even while files in it are open.
    umount.start(QStringLiteral("umount"), {"-l", m_folder});
    umount.waitForFinished(30000);
}
