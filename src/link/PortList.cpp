/*
 * Builds the list of port names offered to the user. ListSerialPorts puts the demo item and the
 * extra devices first, then takes the system's ports from sysfsSerialPorts; only when that returns
 * nullopt does it ask the Windows listing or QSerialPortInfo. A readable folder without a single
 * port is an answer too, so it yields an empty list and no second enumeration. The Present8250 map
 * belongs to the caller and is the one thing carried from one listing to the next.
 */
#include "PortList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#ifdef Q_OS_WIN
#include "WinPortList.h"
#else
#include <QSerialPortInfo>
#endif
#include <algorithm>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {
// Marked for the translation tools but left untranslated, so that the shown name and the recorded
// name come from the same literal.
const char *const DemoPortText = QT_TRANSLATE_NOOP("PortList", "Demo controller");
}

QString demoPortName()
{
    return QCoreApplication::translate("PortList", DemoPortText);
}

QString demoPortRecordName()
{
    return QString::fromLatin1(DemoPortText);
}

namespace {

#ifdef Q_OS_LINUX
bool isRfcommDevice(QStringView name)
{
    if (!name.startsWith(u"rfcomm"))
        return false;
    bool ok = false;
    // "rfcomm12" gives 12; a bare "rfcomm" leaves an empty text, which fails to convert, and
    // "rfcomm256" is out of range.
    const int number = name.sliced(6).toInt(&ok);
    return ok && number >= 0 && number <= 255;
}

// The 8250 driver registers every port it could have; only a port whose
// type the driver knows is there. Opening tells; what it told is kept in
// `known` when given, so that a port is opened once, not at every listing.
bool isPresent8250(const QString &devFolder, const QString &name, Present8250 *known)
{
    // A remembered "not there" counts as much as a remembered "there", hence contains() and not
    // the value alone.
    if (known && known->contains(name))
        return known->value(name);
    const QString device = devFolder + u'/' + name;
    // O_NONBLOCK keeps the open from waiting for a carrier, and O_NOCTTY keeps the port from
    // becoming the process's controlling terminal.
    const int fd = ::open(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    bool present = false;
    if (fd >= 0) {
        serial_struct info{};
        present = ::ioctl(fd, TIOCGSERIAL, &info) == 0 && info.type != PORT_UNKNOWN;
        ::close(fd);
    }
    if (known)
        known->insert(name, present);
    return present;
}

// Component by component, so that "a/b" sorts before "a-b" as it does in
// the device database.
bool devicePathLess(const QString &a, const QString &b)
{
    const QList<QStringView> pa = QStringView(a).split(u'/');
    const QList<QStringView> pb = QStringView(b).split(u'/');
    // As plain text "a-b" would come first, since '-' sorts before '/'. Split, "a" is compared
    // with "a-b" and is the smaller one.
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end(),
                                        [](QStringView x, QStringView y) { return x.compare(y) < 0; });
}
#endif

} // namespace

std::optional<QStringList> sysfsSerialPorts(const QString &sysClassTty, const QString &devFolder, Present8250 *known8250)
{
#ifdef Q_OS_LINUX
    const QDir folder(sysClassTty);
    if (!folder.exists() || !folder.isReadable())
        return std::nullopt;
    struct Port {
        QString devicePath;
        QString name;
    };
    std::vector<Port> ports;
    const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        // Most entries are consoles and virtual terminals without a parent;
        // they are passed over by one look at the entry.
        const QString entry = folder.filePath(name);
        const QString parent = entry + QStringLiteral("/device");
        if (QFileInfo::exists(parent)) {
            // "driver" is a link, and the last part of its target is the driver's name. Without a
            // link the name is empty, so the port is kept without being opened.
            const QString driver = QFileInfo(QFileInfo(parent + QStringLiteral("/driver")).canonicalFilePath()).fileName();
            if (driver == u"serial8250" && !isPresent8250(devFolder, name, known8250))
                continue;
        } else if (!isRfcommDevice(name) && !name.startsWith(u"tnt") && !name.startsWith(u"ttyGS")) {
            continue;
        }
        // The entry is itself a link into the device tree, and its target is the sort key. The
        // path is empty when the device went away after the folder was read; such an entry is left
        // out.
        const QString devicePath = QFileInfo(entry).canonicalFilePath();
        if (!devicePath.isEmpty())
            ports.push_back({devicePath, name});
    }
    std::stable_sort(ports.begin(), ports.end(),
                     [](const Port &a, const Port &b) { return devicePathLess(a.devicePath, b.devicePath); });
    QStringList result;
    for (const Port &port : ports)
        result << port.name;
    return result;
#else
    Q_UNUSED(sysClassTty);
    Q_UNUSED(devFolder);
    Q_UNUSED(known8250);
    return std::nullopt;
#endif
}

QStringList ListSerialPorts(const QStringList &extraDevices, bool demo, const SystemFolders &folders,
                            Present8250 *known8250)
{
    QStringList ports;
    if (demo)
        ports << demoPortName();
    ports << extraDevices;
    if (const std::optional<QStringList> system = sysfsSerialPorts(folders.sysClassTty(), folders.dev, known8250)) {
        ports << *system;
        return ports;
    }
#ifdef Q_OS_WIN
    ports << windowsSerialPorts();
#else
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : system)
        ports << info.portName();
#endif
    return ports;
}
