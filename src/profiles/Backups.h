#pragma once

#include <QDateTime>
#include <QString>

class ProfileFields;

// Backups of a controller's settings, taken before a write: profile files
// named "YYYYMMDD-HHMMSS <model> <firmware>.el" in the user's backup folder,
// which the window and the command line share. The newest ones are kept.
namespace Backups {

constexpr int Kept = 100;

// <application data>/backups; not created here.
QString folder();

// The identity text with every character that is not a letter, a digit,
// '-', '_' or '.' replaced by '_'.
QString safeName(const QString &text);

// "20260317-142501 M350 V2.1.0.3.el" for that local time and identity; with
// a bike label, "20260317-142501 M350 V2.1.0.3 FR-1234.el" (safeName of it).
QString fileName(const QDateTime &when, const QString &model, const QString &firmware, const QString &label = {});

// Whether a file name has the form fileName() gives.
bool isBackupName(const QString &name);

// Deletes the oldest backups in the folder beyond the newest `keep`; other
// files are left alone.
void prune(const QString &folder, int keep = Kept);

// Saves the values as a new backup of the controller with that identity,
// then prunes the folder; gives the file's path. Throws FileError when the
// folder cannot be made or the file cannot be written.
QString save(const ProfileFields &values, const QString &model, const QString &firmware,
             const QDateTime &when = QDateTime::currentDateTime(), const QString &label = {});

} // namespace Backups
