/*
 * Keeps a few texts in the user's settings, each under a fixed key, with all getters going through
 * read() and all setters through write(). Both call bringOverEarlierFile() before they open the
 * settings, and that order must stay. A key that was never set reads as an empty string.
 */
#include "JournalSettings.h"

#include "UserSettings.h"

namespace JournalSettings {
namespace {

QString read(const char *key)
{
    UserSettings::bringOverEarlierFile();
    return userSettings()->value(QLatin1String(key)).toString();
}

void write(const char *key, const QString &value)
{
    UserSettings::bringOverEarlierFile();
    const std::unique_ptr<QSettings> settings = userSettings();
    // An empty value removes the key, so clearing a text and never setting it read alike. The
    // setters trim first, so a label of spaces alone is removed too.
    if (value.isEmpty())
        settings->remove(QLatin1String(key));
    else
        settings->setValue(QLatin1String(key), value);
}

} // namespace

QString label() { return read("journal/label"); }
void setLabel(const QString &label) { write("journal/label", label.trimmed()); }
QString operatorName() { return read("journal/operator"); }
void setOperatorName(const QString &name) { write("journal/operator", name.trimmed()); }
QString commandLineOperator() { return read("cli/operator"); }
void setCommandLineOperator(const QString &name) { write("cli/operator", name.trimmed()); }
QString location() { return read("journal/location"); }
void setLocation(const QString &url) { write("journal/location", url.trimmed()); }
QString shop() { return read("journal/shop"); }
void setShop(const QString &text) { write("journal/shop", text.trimmed()); }

} // namespace JournalSettings
