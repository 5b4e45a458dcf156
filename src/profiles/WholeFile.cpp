#include "WholeFile.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

} // namespace

void replace(const QString &path, const QByteArray &bytes, const QString &failure)
{
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit; destroyed uncommitted, it removes it. Unbuffered,
    // each write reaches the system at once and reports its failure there.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(failure, file.errorString());
    const QString reason = writeAll(file, bytes);
    if (!reason.isEmpty()) {
        file.cancelWriting();
        throw FileError(failure, reason);
    }
    if (!file.commit())
        throw FileError(failure, file.errorString());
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
