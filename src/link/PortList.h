#pragma once

#include "SystemFolders.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// The port-list item that stands for the built-in simulated controller.
// In the language of the program ("Demo controller", "Demo-Controller"),
// the same all through one run.
QString demoPortName();
// The same item as records keep it (the journal): always in English.
QString demoPortRecordName();

// The names offered in the port list: the demo item when `demo` is set,
// then `extraDevices` in the given order, then the system's serial ports in
// the order the system gives them. Nothing is sorted or merged.
// `known8250`, when given, keeps what opening each legacy 8250 port showed:
// a name it holds is not opened again, a new one is added.
using Present8250 = QHash<QString, bool>;
QStringList ListSerialPorts(const QStringList &extraDevices = {}, bool demo = false, const SystemFolders &folders = {},
                            Present8250 *known8250 = nullptr);

// The system's serial ports as QSerialPortInfo names them, in its order, read
// straight from the kernel's tty class folder (`sysClassTty`, device nodes in
// `devFolder`) without the device database QSerialPortInfo asks, which costs
// tens of milliseconds. A tty counts when it hangs off a device (a legacy
// 8250 port only when its device node says the port is there), or is a
// Bluetooth link (rfcomm0-255), a null-modem pair (tnt*) or a gadget port
// (ttyGS*). Ordered by the device path as the device database orders it.
// nullopt where there is no such folder: the caller asks QSerialPortInfo.
std::optional<QStringList> sysfsSerialPorts(const QString &sysClassTty = QStringLiteral("/sys/class/tty"),
                                            const QString &devFolder = QStringLiteral("/dev"),
                                            Present8250 *known8250 = nullptr);
