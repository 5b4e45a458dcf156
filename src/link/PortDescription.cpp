/*
 * Describes serial ports for people to read and turns port names into device paths. The system's
 * own list is translated into one common form, and the names asked for are matched against it, so
 * a name the system does not report still gets an entry. The text methods work on such an entry
 * alone and do not ask the system again. On Linux a port can also be described straight from
 * sysfs, without that list.
 */
#include "PortDescription.h"

#include "PortList.h"
#include "SystemFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#ifdef Q_OS_WIN
#include "WinPortList.h"
#else
#include <QSerialPortInfo>
#endif

QStringList PortDescription::facts() const
{
    if (demo)
        return {QCoreApplication::translate("Link", "The simulated controller built into this program")};
    QStringList lines{location};
    if (!description.isEmpty())
        lines << description;
    if (!manufacturer.isEmpty())
        lines << QCoreApplication::translate("Link", "Manufacturer: %1").arg(manufacturer);
    // Both ids are shown as four hex digits with leading zeros: 0x403 and 0x6001 give "USB
    // 0403:6001".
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
    // "ttyUSB0" becomes "/dev/ttyUSB0", while a full path such as "/dev/pts/3" is kept. An empty
    // name stays empty instead of turning into the "/dev/" folder.
    if (!portName.isEmpty() && !portName.startsWith(QLatin1Char('/')))
        return QStringLiteral("/dev/") + portName;
#endif
    return portName;
}

namespace {

// Every port the system reports, described (listed is set).
QList<PortDescription> systemPorts()
{
#ifdef Q_OS_WIN
    return windowsPorts();
#else
    QList<PortDescription> ports;
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : system) {
        PortDescription port;
        port.name = info.portName();
        port.location = info.systemLocation();
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
            port.vendorId = info.vendorIdentifier();
            port.productId = info.productIdentifier();
        }
        port.listed = true;
        ports << port;
    }
    return ports;
#endif
}

} // namespace

// Gives one entry for each name, in the order given and with repeats kept, so callers can pair the
// two lists by position. The system is asked once for the whole call.
QList<PortDescription> DescribeSerialPorts(const QStringList &names)
{
    const QList<PortDescription> system = systemPorts();
    QList<PortDescription> ports;
    for (const QString &name : names) {
        PortDescription port;
        port.name = name;
        port.location = portDevicePath(name);
        port.demo = name == demoPortName();
        for (const PortDescription &known : system) {
            // A port may be given by its short name or by its full path.
            if (known.name != name && known.location != name)
                continue;
            port = known;
            // The copy brought the system's name with it; the caller's spelling is put back, so
            // "/dev/ttyUSB0" does not come back as "ttyUSB0".
            port.name = name;
            break;
        }
        ports << port;
    }
    return ports;
}

QString sysfsPortDescription(const QString &portName, const SystemFolders &folders)
{
    const QString device = folders.sysClassTty() + u'/' + portName + QStringLiteral("/device");
    // Up from the tty's device to the USB device that carries it.
    QDir at(QFileInfo(device).canonicalFilePath());
    const QString top = QFileInfo(folders.sys).canonicalFilePath();
    // A USB adapter's tty sits a few folders below its device, for instance 1-2/1-2:1.0/ttyUSB0,
    // where "1-2" holds idVendor. The climb ends at the top of sysfs or after eight steps.
    for (int depth = 0; depth < 8 && !at.path().isEmpty() && at.absolutePath() != top; ++depth) {
        if (at.exists(QStringLiteral("idVendor"))) {
            QFile product(at.filePath(QStringLiteral("product")));
            if (product.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(product.read(256)).trimmed();
                if (!text.isEmpty())
                    return text;
            }
            // The first USB device met is the adapter itself. Climbing on from one without a
            // product text would reach the hub above it and give the hub's name.
            break;
        }
        if (!at.cdUp())
            break;
    }
    // Without a product text the driver's name, such as "ftdi_sio", has to do; it is empty when
    // there is no driver link.
    return QFileInfo(QFileInfo(device + QStringLiteral("/driver")).canonicalFilePath()).fileName();
}
