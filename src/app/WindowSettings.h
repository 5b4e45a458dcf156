#pragma once

#include <QString>

// The window's own remembered choices, in the settings the window and
// torvik-cli share.
namespace WindowSettings {

// The port last connected to (never the demo); empty before the first connection.
QString lastPort();
void setLastPort(const QString &port);

// The visual style chosen under Help > Style; empty before the first choice.
QString style();
void setStyle(const QString &name);

} // namespace WindowSettings
