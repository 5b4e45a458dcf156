#pragma once

#include <QString>

// Where the system shows its devices, processes and groups. The program
// reads the real ones; tests give folders of their own that stand in for them.
struct SystemFolders {
    QString sys = QStringLiteral("/sys");
    QString dev = QStringLiteral("/dev");
    QString proc = QStringLiteral("/proc");
    QString groupFile = QStringLiteral("/etc/group");

    QString sysClassTty() const { return sys + QStringLiteral("/class/tty"); }
};
