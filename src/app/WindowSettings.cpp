#include "WindowSettings.h"

#include <QSettings>

namespace {

QSettings settings()
{
    return QSettings(QSettings::UserScope, QStringLiteral("torvik-programmer"), QStringLiteral("torvik-programmer"));
}

const QString PortKey = QStringLiteral("connection/lastPort");
const QString StyleKey = QStringLiteral("ui/style");

} // namespace

namespace WindowSettings {

QString lastPort()
{
    return settings().value(PortKey).toString();
}

void setLastPort(const QString &port)
{
    settings().setValue(PortKey, port);
}

QString style()
{
    return settings().value(StyleKey).toString();
}

void setStyle(const QString &name)
{
    settings().setValue(StyleKey, name);
}

} // namespace WindowSettings
