#pragma once

#include "SystemFolders.h"

#include <QList>
#include <QString>

// Who asks to open a device: the user id and every group the process has.
struct UserIdentity {
    uint uid = 0;
    QList<uint> groups;
    QString name; // the login name, as the group file lists its members

    // This process's user; root (or any user on a system without these
    // notions) may open everything.
    static UserIdentity current();
};

// A process that has the device open or holds its lock file.
struct PortHolder {
    qint64 pid = 0;
    QString program; // empty when the system does not tell
};

enum class OpenCause {
    Unknown,
    NoPort,       // nothing chosen
    NoSuchDevice,
    NotSerial,    // a plain file or a folder
    NoPermission,
    Held,         // another program has it
    // Linux:
    TakenByBrltty,  // the adapter is there, but the braille service claimed it before its driver
    ModemManager,   // the modem service holds or probed the port
    LoginBeforeGroup, // the user is in the device's group, but this login is older than that
};

struct OpenDiagnosis {
    OpenCause cause = OpenCause::Unknown;
    QString text; // the cause and the fix, one line
};

// Why a port that did not open did not open, found from what the system
// shows of the device after the failure: whether it is there, its owner,
// group and mode against the user's, and who else has it (the lock files of
// serial programs and, where /proc exists, every process's open files).
// On Linux also what grabs USB serial adapters: the braille service brltty
// (the adapter in /sys without a tty), ModemManager (in /proc), and a group
// membership newer than the login (the group file against the process's
// groups).
OpenDiagnosis diagnoseOpenFailure(const QString &portName, const UserIdentity &user = UserIdentity::current(),
                                  const SystemFolders &folders = {});

// Other processes that have the device open or locked; this one is left out.
QList<PortHolder> findPortHolders(const QString &devicePath, const SystemFolders &folders = {});
