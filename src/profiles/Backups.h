#pragma once

#include "ControllerInfo.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class ProfileFields;

// Backups of a controller's settings, taken before a write: profile files
// named "YYYYMMDD-HHMMSS <model> <firmware>.el" in the user's backup folder,
// which the window and the command line share. Every backup is a new file;
// a name already taken gets " 2", " 3", ... before ".el", so any number of
// programs can back up at once. The newest ones are kept.
namespace Backups {

constexpr int Kept = 100;
// The most bytes (UTF-8) of a bike label in a backup's name.
constexpr int LabelBytes = 80;

// <application data>/backups; not created here.
QString folder();

// The identity text with every character that is not a letter, a digit,
// '-', '_' or '.' replaced by '_'.
QString safeName(const QString &text);

// "20260317-142501 M350 V2.1.0.3.el" for that local time and identity; with
// a number above 1 and a bike label (its safeName),
// "20260317-142501 M350 V2.1.0.3 FR-1234 2.el".
QString fileName(const QDateTime &when, const QString &model, const QString &firmware, const QString &label = {},
                 int number = 1);

// Whether a file name has the form fileName() gives.
bool isBackupName(const QString &name);

// Deletes the oldest backups in the folder, by their files' modification
// times, beyond the newest `keep`; the file named `kept` counts among them
// and is never deleted, other files are left alone, and so are the files
// `alsoKept` names (the backups the journal's newest jobs point to; none:
// they are not known, and nothing is deleted). Gives how many were deleted.
int prune(const QString &folder, const QString &kept, int keep = Kept,
          const std::optional<QStringList> &alsoKept = QStringList());

// The comment lines at the top of a backup: when, the port and the
// controller's identity, control characters escaped.
QStringList comments(const ControllerInfo &info, const QString &port, const QDateTime &when);

// Writes the values with those comment lines into the file at path: a new
// file (an existing one is refused), or with `replace` over an existing
// regular file in one step. Then reads it back; a file that does not read
// back the same values is a failure. Throws FileError (with the reason) on
// any failure.
void write(const QString &path, const ProfileFields &values, const QStringList &comments, bool replace);

struct Saved {
    QString path;
    int removed = 0; // old backups that pruning deleted
};

// Saves the values as a new backup of that controller (write), a bike label
// in its name, then prunes the folder. Throws FileError when the folder cannot be made or the file
// cannot be written or read back.
Saved save(const ProfileFields &values, const ControllerInfo &info, const QString &port,
           const QDateTime &when = QDateTime::currentDateTime(), const QString &label = {},
           const std::optional<QStringList> &alsoKept = QStringList());

} // namespace Backups
