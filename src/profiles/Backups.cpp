#include "Backups.h"

#include "Errors.h"
#include "ProfileStore.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Backups {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/backups");
}

QString safeName(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe) {
        if (!c.isLetter() && !c.isDigit() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    }
    return safe;
}

QString fileName(const QDateTime &when, const QString &model, const QString &firmware, const QString &label)
{
    const QString labelPart = label.trimmed().isEmpty() ? QString() : u' ' + safeName(label.trimmed());
    return QStringLiteral("%1 %2 %3%4.el")
        .arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")), safeName(model), safeName(firmware), labelPart);
}

bool isBackupName(const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9]{8}-[0-9]{6} [\\p{L}\\p{Nd}._-]* [\\p{L}\\p{Nd}._-]*( [\\p{L}\\p{Nd}._-]+)?\\.el$"));
    return pattern.match(name).hasMatch();
}

void prune(const QString &folder, int keep)
{
    QDir dir(folder);
    QStringList backups;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name | QDir::Reversed))
        if (isBackupName(name))
            backups << name;
    // The time stamp leads the name, so the newest come first.
    for (qsizetype i = keep; i < backups.size(); ++i)
        dir.remove(backups[i]);
}

QString save(const ProfileFields &values, const QString &model, const QString &firmware, const QDateTime &when,
             const QString &label)
{
    const QString where = folder();
    if (!QDir().mkpath(where))
        throw FileError(QStringLiteral("%1: the backup folder cannot be created").arg(where));
    const QString path = where + u'/' + fileName(when, model, firmware, label);
    SaveProfile(path, values);
    prune(where);
    return path;
}

} // namespace Backups
