#include "WholeFile.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace WholeFile {
namespace {

const QString Taken = QStringLiteral("a file of that name exists");

// Writes every byte, or gives the device's reason why not.
QString writeAll(QFileDevice &file, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return file.errorString().isEmpty() ? QCoreApplication::translate("Profiles", "nothing could be written") : file.errorString();
        done += n;
    }
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return {};
}

// The replacing file gets the mode of the one it replaces and, where this
// process may give it (root), its owner and group.
void keepModeAndOwner(QSaveFile &file, const QString &path)
{
#if defined(Q_OS_UNIX)
    struct stat old {};
    if (::stat(QFile::encodeName(path).constData(), &old) != 0)
        return;
    const int fd = file.handle();
    ::fchmod(fd, old.st_mode & 07777);
    if (::geteuid() == 0 && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()))
        [[maybe_unused]] const int changed = ::fchown(fd, old.st_uid, old.st_gid);
#else
    file.setPermissions(QFileInfo(path).permissions());
#endif
}

} // namespace

void replace(const QString &path, const QByteArray &bytes, const QString &failure)
{
    const QFileInfo existing(path);
    // A file without write permission is refused for every user, root too
    // (whom the system would let write it).
    if (existing.isFile() &&
        !(existing.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)))
        throw FileError(failure, QCoreApplication::translate("Profiles", "the file is read-only"));
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit; destroyed uncommitted, it removes it. Unbuffered,
    // each write reaches the system at once and reports its failure there.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // The new file keeps the old one's mode and owner.
        if (existing.isFile())
            keepModeAndOwner(file, path);
        const QString reason = writeAll(file, bytes);
        if (!reason.isEmpty()) {
            file.cancelWriting();
            throw FileError(failure, reason);
        }
        if (!file.commit())
            throw FileError(failure, file.errorString());
        return;
    }
    // The folder takes no new file (read-only) but the file itself may be
    // written: in place, its old bytes kept and written back on a failure.
    QFile inPlace(path);
    if (!existing.isFile() || !inPlace.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw FileError(failure, file.errorString());
    const QByteArray old = inPlace.readAll();
    QString reason = inPlace.seek(0) ? writeAll(inPlace, bytes) : inPlace.errorString();
    if (reason.isEmpty() && !inPlace.resize(bytes.size()))
        reason = inPlace.errorString();
    if (reason.isEmpty())
        return;
    inPlace.unsetError();
    if (!inPlace.seek(0) || !writeAll(inPlace, old).isEmpty() || !inPlace.resize(old.size()))
        reason += QCoreApplication::translate("Profiles", "; its old content could not be written back either");
    throw FileError(failure, reason);
}

void create(const QString &path, const QByteArray &bytes, const QString &failure)
{
    QFile file(path);
    if (QFile::exists(path) || QFileInfo(path).isSymLink())
        throw FileError(failure, Taken);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        throw FileError(failure, QFile::exists(path) ? Taken : file.errorString());
    const QString reason = writeAll(file, bytes);
    if (!reason.isEmpty()) {
        file.close();
        file.remove();
        throw FileError(failure, reason);
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        const QString closeReason = file.errorString();
        file.remove();
        throw FileError(failure, closeReason);
    }
}

bool isTaken(const QString &reason)
{
    return reason == Taken;
}

} // namespace WholeFile
