#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct SystemFolders;

// What the system knows of one entry of the port list, for its tooltip, the
// support file and the command line. Kept apart from the listing itself, so
// the list stays a list of names however it is gathered.
struct PortDescription {
    QString name;     // the list item
    QString location; // the device the name opens, e.g. "/dev/ttyUSB0"
    QString description;
    QString manufacturer;
    QString serialNumber;
    std::optional<quint16> vendorId;
    std::optional<quint16> productId;
    bool listed = false; // the system reports it as a serial port
    bool demo = false;   // the built-in simulated controller

    // One fact a line: the location, then what the system knows.
    QStringList facts() const;
    QString toolTip() const { return facts().join(QLatin1Char('\n')); }
    // "ttyUSB0: /dev/ttyUSB0; FT232R USB UART; ..." for text files and the console.
    QString summary() const;
};

// The device a port name opens: a path stays as it is, a bare name is looked
// for under /dev on systems that have it.
QString portDevicePath(const QString &portName);

// A description for each name, in the given order, from one enumeration of
// the system's ports.
QList<PortDescription> DescribeSerialPorts(const QStringList &names);

// What the kernel's device folder says a serial port is, for the line that
// tells it was plugged in: the USB device's product name, else its driver
// ("ch341-uart"). Empty where the system has no such folder. Reads files
// only; the port is not opened.
QString sysfsPortDescription(const QString &portName, const SystemFolders &folders);
