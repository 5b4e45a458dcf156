/*
 * Stores the window's port and style as strings in the user settings, with one key shared by each
 * getter and its setter.
 */
#include "WindowSettings.h"

#include "UserSettings.h"

namespace {

// Under a changed key, choices saved earlier are no longer found.
const QString PortKey = QStringLiteral("connection/lastPort");
const QString StyleKey = QStringLiteral("ui/style");

} // namespace

namespace WindowSettings {

QString lastPort()
{
    return userSettings()->value(PortKey).toString();
}

void setLastPort(const QString &port)
{
    userSettings()->setValue(PortKey, port);
}

QString style()
{
    return userSettings()->value(StyleKey).toString();
}

void setStyle(const QString &name)
{
    userSettings()->setValue(StyleKey, name);
}

} // namespace WindowSettings
