#include "UserSettings.h"

namespace UserSettings {
namespace {

// Set once the earlier file's values are in the shared one.
const QString BroughtOverKey = QStringLiteral("settings/broughtOver");

void bringOverEarlierFile(QSettings &settings)
{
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

} // namespace

std::unique_ptr<QSettings> open()
{
    auto settings = std::make_unique<QSettings>(QSettings::UserScope, OrganizationName, ApplicationName);
    static bool checked = false;
    if (!checked) {
        checked = true;
        bringOverEarlierFile(*settings);
    }
    return settings;
}

} // namespace UserSettings
