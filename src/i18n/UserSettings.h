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

// Opened for one use. The first time in a process, the values an earlier
// version kept in a file of their own (under "Unknown Organization") are
// brought over once, where the shared file does not have them yet.
std::unique_ptr<QSettings> open();

} // namespace UserSettings

// The shared settings, opened for one use.
inline std::unique_ptr<QSettings> userSettings() { return UserSettings::open(); }
