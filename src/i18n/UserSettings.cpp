#include "UserSettings.h"

namespace UserSettings {
namespace {

// Set once the earlier file's values are in the shared one.
const QString BroughtOverKey = QStringLiteral("settings/broughtOver");

} // namespace

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::UserScope, OrganizationName, ApplicationName);
}

void bringOverEarlierFile()
{
    static bool looked = false;
    if (looked)
        return;
    looked = true;
    const std::unique_ptr<QSettings> shared = open();
    QSettings &settings = *shared;
    if (settings.contains(BroughtOverKey))
        return;
    // Where QSettings() put the journal's settings while the programs named
    // no organisation.
    const QSettings earlier(QSettings::UserScope, QStringLiteral("Unknown Organization"), ApplicationName);
    const QStringList keys = earlier.allKeys();
    if (keys.isEmpty())
        return;
    for (const QString &key : keys)
        if (!settings.contains(key))
            settings.setValue(key, earlier.value(key));
    settings.setValue(BroughtOverKey, true);
    settings.sync();
}

} // namespace UserSettings
