#include "PortDescription.h"

#include "PortList.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

QStringList PortDescription::facts() const
{
    if (demo)
        return {QCoreApplication::translate("Link", "The simulated controller built into this program")};
    QStringList lines{location};
    if (!description.isEmpty())
        lines << description;
    if (!manufacturer.isEmpty())
        lines << QCoreApplication::translate("Link", "Manufacturer: %1").arg(manufacturer);
    if (vendorId && productId)
        lines << QStringLiteral("USB %1:%2")
                     .arg(*vendorId, 4, 16, QLatin1Char('0'))
                     .arg(*productId, 4, 16, QLatin1Char('0'));
    if (!serialNumber.isEmpty())
        lines << QCoreApplication::translate("Link", "Serial number: %1").arg(serialNumber);
    if (!listed)
        lines << QCoreApplication::translate("Link", "Not reported by the system as a serial port");
    return lines;
}

QString PortDescription::summary() const
{
    return name + QStringLiteral(": ") + facts().join(QStringLiteral("; "));
}

QString portDevicePath(const QString &portName)
{
#ifdef Q_OS_UNIX
    if (!portName.isEmpty() && !portName.startsWith(QLatin1Char('/')))
        return QStringLiteral("/dev/") + portName;
#endif
    return portName;
}

QList<PortDescription> DescribeSerialPorts(const QStringList &names)
{
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    QList<PortDescription> ports;
    for (const QString &name : names) {
        PortDescription port;
        port.name = name;
        port.location = portDevicePath(name);
        port.demo = name == demoPortName();
        for (const QSerialPortInfo &info : system) {
            if (info.portName() != name && info.systemLocation() != name)
                continue;
            port.listed = true;
            port.location = info.systemLocation();
            port.description = info.description();
            port.manufacturer = info.manufacturer();
            port.serialNumber = info.serialNumber();
            if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
                port.vendorId = info.vendorIdentifier();
                port.productId = info.productIdentifier();
            }
            break;
        }
        ports << port;
    }
    return ports;
}
