#include "WinPortList.h"

#include <QRegularExpression>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h.
#include <devguid.h>
#include <setupapi.h>

#include <optional>

namespace {

QString fromWide(const wchar_t *text, qsizetype maxLength)
{
    qsizetype length = 0;
    while (length < maxLength && text[length] != L'\0')
        ++length;
    return QString::fromWCharArray(text, length);
}

QString deviceProperty(HDEVINFO set, SP_DEVINFO_DATA &device, DWORD property)
{
    wchar_t buffer[512];
    DWORD type = 0;
    if (!::SetupDiGetDeviceRegistryPropertyW(set, &device, property, &type, reinterpret_cast<BYTE *>(buffer),
                                             DWORD(sizeof buffer - sizeof(wchar_t)), nullptr))
        return {};
    if (type != REG_SZ && type != REG_MULTI_SZ)
        return {};
    // The first string of a list.
    return fromWide(buffer, qsizetype(std::size(buffer)));
}

QString portNameOf(HDEVINFO set, SP_DEVINFO_DATA &device)
{
    const HKEY key = ::SetupDiOpenDevRegKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE)
        return {};
    wchar_t buffer[256];
    DWORD size = DWORD(sizeof buffer - sizeof(wchar_t));
    DWORD type = 0;
    QString name;
    if (::RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE *>(buffer), &size) ==
            ERROR_SUCCESS &&
        type == REG_SZ)
        name = fromWide(buffer, qsizetype(size / sizeof(wchar_t)));
    ::RegCloseKey(key);
    return name;
}

// USB\VID_1A86&PID_7523\5&2A1B... : the ids and, after the last backslash,
// the serial number where the device has one (an ampersand marks a number
// Windows made up).
void addUsbFacts(PortDescription &port, const QString &instanceId)
{
    static const QRegularExpression ids(QStringLiteral("VID_([0-9A-Fa-f]{4}).*PID_([0-9A-Fa-f]{4})"));
    const QRegularExpressionMatch match = ids.match(instanceId);
    if (!match.hasMatch())
        return;
    port.vendorId = quint16(match.captured(1).toUInt(nullptr, 16));
    port.productId = quint16(match.captured(2).toUInt(nullptr, 16));
    const QString last = instanceId.section(QLatin1Char('\\'), -1);
    if (!last.isEmpty() && !last.contains(QLatin1Char('&')))
        port.serialNumber = last;
}

// What SetupAPI knows of the devices of the class Ports, by COM name.
QList<PortDescription> setupApiPorts()
{
    QList<PortDescription> found;
    const HDEVINFO set = ::SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (set == INVALID_HANDLE_VALUE)
        return found;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD i = 0; ::SetupDiEnumDeviceInfo(set, i, &device); ++i) {
        PortDescription port;
        port.name = portNameOf(set, device);
        if (port.name.isEmpty())
            continue;
        port.description = deviceProperty(set, device, SPDRP_FRIENDLYNAME);
        if (port.description.isEmpty())
            port.description = deviceProperty(set, device, SPDRP_DEVICEDESC);
        port.manufacturer = deviceProperty(set, device, SPDRP_MFG);
        wchar_t instance[512];
        if (::SetupDiGetDeviceInstanceIdW(set, &device, instance, DWORD(std::size(instance)), nullptr))
            addUsbFacts(port, fromWide(instance, qsizetype(std::size(instance))));
        found << port;
    }
    ::SetupDiDestroyDeviceInfoList(set);
    return found;
}

} // namespace

QStringList windowsSerialPorts()
{
    QStringList ports;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return ports;
    for (DWORD i = 0;; ++i) {
        wchar_t valueName[256];
        DWORD valueNameLength = DWORD(std::size(valueName));
        wchar_t data[256];
        DWORD dataSize = DWORD(sizeof data - sizeof(wchar_t));
        DWORD type = 0;
        const LSTATUS status = ::RegEnumValueW(key, i, valueName, &valueNameLength, nullptr, &type,
                                               reinterpret_cast<BYTE *>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        const QString name = fromWide(data, qsizetype(dataSize / sizeof(wchar_t)));
        if (!name.isEmpty() && !ports.contains(name))
            ports << name;
    }
    ::RegCloseKey(key);
    return ports;
}

QList<PortDescription> windowsPorts()
{
    const QList<PortDescription> known = setupApiPorts();
    QList<PortDescription> ports;
    for (const QString &name : windowsSerialPorts()) {
        PortDescription port;
        for (const PortDescription &device : known)
            if (device.name.compare(name, Qt::CaseInsensitive) == 0)
                port = device;
        port.name = name;
        port.location = portDevicePath(name);
        port.listed = true;
        ports << port;
    }
    return ports;
}
