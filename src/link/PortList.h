#pragma once

#include <QString>
#include <QStringList>

// The port-list item that stands for the built-in simulated controller.
inline const QString DemoPortName = QStringLiteral("Demo controller");

// The names offered in the port list: the demo item when `demo` is set,
// then `extraDevices` in the given order, then the system's serial ports in
// the order the system gives them. Nothing is sorted or merged.
QStringList ListSerialPorts(const QStringList &extraDevices = {}, bool demo = false);
