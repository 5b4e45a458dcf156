// Why a COM port did not open, on Windows: the port is opened once more and
// the system's answer tells the cause. Windows does not say which program
// holds a port, and a COM port has no owner or mode bits.
#include "OpenDiagnosis.h"

#include "PortDescription.h"
#include "WinSerialComm.h"

#include <QCoreApplication>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

UserIdentity UserIdentity::current()
{
    return {};
}

// An empty list here means that the holders are not known, not that there are none.
QList<PortHolder> findPortHolders(const QString &devicePath, const SystemFolders &)
{
    Q_UNUSED(devicePath);
    return {};
}

// Goes from the cheapest check to the dearest: an empty name, then a claim on the port, then one
// trial open whose error code or handle decides the cause. The trial handle is closed before
// returning, so the port is free for the next attempt.
OpenDiagnosis diagnoseOpenFailure(const QString &portName, const UserIdentity &user, const SystemFolders &)
{
    Q_UNUSED(user);
    if (portName.isEmpty())
        return {OpenCause::NoPort,
                QCoreApplication::translate(
                    "Link", "No port is chosen: plug the cable in, click the rescan button and choose its port.")};
    const QString path = portDevicePath(portName);
    const QString inUse =
        QCoreApplication::translate("Link", "%1 is in use by another program: close that program, then "
                                            "click Connect again.")
            .arg(path);
    // Asked before the trial open, so a claimed port is reported as held without being touched.
    if (WinSerialComm::isClaimed(portName))
        return {OpenCause::Held, inUse};
    // This form is for the open call only; the messages show `path`.
    const QString device = WinSerialComm::devicePath(portName);
    // A share mode of 0 asks for the device alone, and OPEN_EXISTING keeps a wrong name from
    // creating a file.
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(device.utf16()), GENERIC_READ | GENERIC_WRITE,
                                        0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Read straight after the failed open, since a later system call may overwrite the error
        // code.
        switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_NETPATH:
        case ERROR_DEV_NOT_EXIST:
            return {OpenCause::NoSuchDevice,
                    QCoreApplication::translate(
                        "Link", "There is no device %1: plug the cable in, click the rescan button and choose its "
                                "port again.")
                        .arg(path)};
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY:
            // Windows answers "access denied" for a COM port another program has open.
            return {OpenCause::Held, inUse};
        // Any other error goes on to the general advice at the end.
        default: break;
        }
    } else {
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        // Succeeds only on a communications device, so a plain file or another device that did
        // open is told apart here.
        const bool serial = ::GetCommState(handle, &dcb);
        ::CloseHandle(handle);
        if (!serial)
            return {
                OpenCause::NotSerial,
                QCoreApplication::translate("Link", "%1 is not a serial device: choose the cable's port.").arg(path)};
    }
    // Also reached when the trial open succeeds on a serial port: whatever stopped the first
    // attempt no longer shows, so no cause can be named.
    return {OpenCause::Unknown,
            QCoreApplication::translate(
                "Link", "%1 could not be opened: close any other program that may use it (a terminal program, a "
                        "modem manager), plug the cable in again, then click Connect again.")
                .arg(path)};
}
