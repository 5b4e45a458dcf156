/*
 * Turns a controller's values into a named file, proves that it reads back, and then thins out the
 * older ones. save() leads through it: it makes the folder, tries names from fileName() until
 * write() finds a free one, and calls prune() with the new path. fileName(), safeName() and the
 * pattern in isBackupName() must change together, since prune() deletes only files whose names
 * match that pattern.
 */
#include "Backups.h"

#include "BlockSpec.h"
#include "Errors.h"
#include "Printable.h"
#include "ProfileStore.h"
#include "ProfileValues.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace Backups {

QString folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/backups");
}

// Letters and digits of any script stay, and each other UTF-16 unit becomes one '_', blanks
// included: "48 V/a" gives "48_V_a". A blank in a file name therefore always separates two parts.
QString safeName(const QString &text)
{
    QString safe = text;
    for (QChar &c : safe) {
        if (!c.isLetter() && !c.isDigit() && c != u'-' && c != u'_' && c != u'.')
            c = u'_';
    }
    return safe;
}

namespace {

// The text cut to at most `bytes` bytes of UTF-8, at a character's end.
QString cutToBytes(const QString &text, int bytes)
{
    QString cut;
    int used = 0;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is measured and taken as one, so it is not split.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int size = int(text.mid(i, length).toUtf8().size());
        // "Zoë" cut to 3 bytes gives "Zo": the last letter needs two bytes and only one is left.
        if (used + size > bytes)
            break;
        cut += text.mid(i, length);
        used += size;
        i += length;
    }
    return cut;
}

} // namespace

// Model "M 1", firmware "2.0", label "my bike" and number 2 give a time stamp followed by " M_1
// 2.0 my_bike 2.el". Number 1 is not shown, and a blank label leaves no gap.
QString fileName(const QDateTime &when, const QString &model, const QString &firmware, const QString &label,
                 int number)
{
    // A name every file system takes (255 bytes): the label cut; the journal
    // keeps it whole.
    const QString labelPart =
        label.trimmed().isEmpty() ? QString() : u' ' + cutToBytes(safeName(label.trimmed()), LabelBytes);
    return QStringLiteral("%1 %2 %3%4%5.el")
        .arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")), safeName(model), safeName(firmware), labelPart,
             number > 1 ? QStringLiteral(" %1").arg(number) : QString());
}

bool isBackupName(const QString &name)
{
    // Allows just the characters safeName() keeps. Model and firmware may be empty, as a
    // controller may report none; label and number may be missing.
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9]{8}-[0-9]{6} [\\p{L}\\p{Nd}._-]* [\\p{L}\\p{Nd}._-]*( [\\p{L}\\p{Nd}._-]+)?"
                       "( [1-9][0-9]*)?\\.el$"));
    return pattern.match(name).hasMatch();
}

// No list at all means that it is unknown which backups are still needed, so nothing is removed.
// An empty list spares no others.
int prune(const QString &folder, const QString &kept, int keep, const std::optional<QStringList> &alsoKept)
{
    if (!alsoKept)
        return 0;
    QSet<QString> pointedTo;
    // Absolute paths with forward slashes, so that they compare equal to those of the folder's
    // entries.
    for (const QString &path : *alsoKept)
        pointedTo.insert(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    const QDir dir(folder);
    const QString keptName = QFileInfo(kept).fileName();
    QFileInfoList backups;
    // Files with other names are neither counted nor removed.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files))
        if (isBackupName(file.fileName()) && file.fileName() != keptName &&
            !pointedTo.contains(file.absoluteFilePath()))
            backups << file;
    // Newest first by the files' own times: a name's time stamp comes from a
    // clock that may have gone back.
    std::sort(backups.begin(), backups.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const QDateTime ta = a.lastModified(), tb = b.lastModified();
        // Equal times are settled by name, which keeps the order definite.
        return ta != tb ? ta > tb : a.fileName() > b.fileName();
    });
    int removed = 0;
    // The kept file takes one of the places: `keep` 10 leaves 9 others. With 0 all the others go,
    // but the kept one still stays.
    const qsizetype others = std::max(0, keep - (keptName.isEmpty() ? 0 : 1));
    for (qsizetype i = others; i < backups.size(); ++i)
        if (QFile::remove(backups[i].filePath()))
            ++removed;
    return removed;
}

QStringList comments(const ControllerInfo &info, const QString &port, const QDateTime &when)
{
    QStringList lines{QStringLiteral("Backup of the controller on %1, %2")
                          .arg(port, when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                      QStringLiteral("Manufacturer: %1").arg(info.manufacturer),
                      QStringLiteral("Model: %1").arg(info.model),
                      QStringLiteral("Hardware Ver.: %1").arg(info.hardwareVersion),
                      QStringLiteral("Firmware Ver.: %1").arg(info.firmwareVersion),
                      QStringLiteral("Nominal Voltage: %1").arg(info.nominalVoltage),
                      QStringLiteral("Max.Current: %1").arg(info.maxCurrent)};
    // Single lines of ASCII: a controller's text never becomes a key.
    for (QString &line : lines) {
        line = printable(line);
        for (QChar &c : line)
            if (c.unicode() > 0x7e)
                c = u'?';
    }
    return lines;
}

// When the file cannot be created, the exception leaves before `failed` can run, so a file that
// already had this name is not deleted.
void write(const QString &path, const ProfileFields &values, const QStringList &comments, bool replace)
{
    const QByteArray bytes = profileBytes(values, comments);
    const QString failure = QCoreApplication::translate("Profiles", "Unable to write to ") + path;
    if (replace)
        WholeFile::replace(path, bytes, failure);
    else
        WholeFile::create(path, bytes, failure);

    // What is on disk now must give back the values that were to be kept; a
    // new file that does not is no backup and goes again.
    const auto failed = [&](const QString &reason) {
        if (!replace)
            QFile::remove(path);
        return FileError(QCoreApplication::translate("Profiles", "The backup %1 does not read back as written").arg(path), reason);
    };
    ProfileValues reread;
    // Holds the reason from either way of failing, a false result or an exception, so that both
    // end in the same error.
    QString unread;
    try {
        if (!LoadProfile(path, reread))
            unread = profileTooLargeText(path);
    } catch (const FileError &error) {
        unread = error.withReason();
    }
    if (!unread.isEmpty())
        throw failed(unread);
    // Compares every row of every block and stops at the first difference, which the error names
    // by section and key.
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row)
            if (reread.profileValue(block->code, int(row)) != values.profileValue(block->code, int(row)))
                throw failed(QStringLiteral("[%1] %2 differs").arg(block->profileSection, block->fields[row].profileKey));
}

Saved save(const ProfileFields &values, const ControllerInfo &info, const QString &port, const QDateTime &when,
           const QString &label, const std::optional<QStringList> &alsoKept)
{
    const QString where = folder();
    if (!QDir().mkpath(where))
        throw FileError(QCoreApplication::translate("Profiles", "%1: the backup folder cannot be created").arg(where));
    // Made once, as the lines do not depend on the number in the name.
    const QStringList lines = comments(info, port, when);
    // A name another program took in the same second gets the next number.
    for (int number = 1;; ++number) {
        const QString path = where + u'/' + fileName(when, info.model, info.firmwareVersion, label, number);
        try {
            write(path, values, lines, false);
        } catch (const FileError &error) {
            // Only a taken name is worth another try. Other failures, and a taken name at number
            // 10000, go to the caller.
            if (WholeFile::isTaken(error.reason()) && number < 10000)
                continue;
            throw;
        }
        // Old backups are pruned only after the new one has read back, and its path is passed so
        // that it is not removed itself.
        return {path, prune(where, path, Kept, alsoKept)};
    }
}

} // namespace Backups
