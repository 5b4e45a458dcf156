#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The one settings file the window and torvik-cli share
// (~/.config/torvik-programmer/torvik-programmer.conf on Linux): the
// language, the checks' pack and region, the journal's place, label and
// remembered operators. Its names are set here and nowhere else; the
// application name also names the data folder (backups, journal).
namespace UserSettings {

inline const QString ApplicationName = QStringLiteral("torvik-programmer");
inline const QString OrganizationName = QStringLiteral("torvik-programmer");

// Opened for one use.
std::unique_ptr<QSettings> open();

// Brings the journal's settings, which earlier versions kept in a file of
// their own (under "Unknown Organization"), into the shared file where it
// does not hold them yet: once for good (the shared file remembers it), and
// looked at once a process, by the journal's settings when first used, so
// nothing of it runs at start-up.
void bringOverEarlierFile();

} // namespace UserSettings

// The shared settings, opened for one use.
inline std::unique_ptr<QSettings> userSettings() { return UserSettings::open(); }
