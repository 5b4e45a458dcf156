/*
 * Explains a failed open by testing possible causes in a fixed order and returning at the first
 * that fits: empty name, missing device, wrong kind of file, denied access, another holder, and
 * otherwise unknown. The order matters, since the later tests need a path that exists. Holders
 * come from lock files and then from /proc, gathered in one list that names each process once. The
 * device itself is not opened here; the answer rests on what the system shows after the failure.
 */
#include "OpenDiagnosis.h"

#include "PortDescription.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Linux keeps a process's short name in this file, ending in a newline that trimmed() removes. If
// it cannot be opened, the empty result makes addHolder use its fallback name.
QString programOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// A lock file can outlive the process that wrote it, so on Linux a pid without a /proc folder is
// dropped as stale. Elsewhere there is no such check and a pid is taken as living.
bool processExists(qint64 pid)
{
#ifdef Q_OS_LINUX
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
#else
    Q_UNUSED(pid);
    return true;
#endif
}

void addHolder(QList<PortHolder> &holders, qint64 pid, const QString &fallbackName)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || !processExists(pid))
        return;
    // One program can turn up twice, through its lock file and through its open descriptor. The
    // first entry stays and the later one is ignored.
    for (const PortHolder &h : holders)
        if (h.pid == pid)
            return;
    const QString program = programOf(pid);
    holders << PortHolder{pid, program.isEmpty() ? fallbackName : program};
}

// Serial programs leave "LCK..<name>" in a lock folder with the holder's
// process id on its first line (Qt's serial port as well as the UUCP form).
void addLockHolders(QList<PortHolder> &holders, const QString &devicePath)
{
    QString name = devicePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    // A lock name is a single file name, so inner slashes must go: /dev/ttyUSB0 is looked up as
    // LCK..ttyUSB0, /dev/pts/3 as LCK..pts_3.
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QStringList folders{QStringLiteral("/var/lock"),          QStringLiteral("/etc/locks"),
                              QStringLiteral("/var/spool/locks"),   QStringLiteral("/var/spool/uucp"),
                              QStringLiteral("/tmp"),               QStringLiteral("/var/tmp"),
                              QStringLiteral("/var/lock/lockdev"),  QStringLiteral("/run/lock"),
                              QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    for (const QString &folder : folders) {
        QFile lock(folder + QStringLiteral("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        // Only the start is read, as two short lines are all that is needed. value() gives an
        // empty array for a missing line: without a first line no pid parses and the file is
        // skipped, without a second there is just no fallback name.
        const QList<QByteArray> lines = lock.read(4096).split('\n');
        bool ok = false;
        const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
        if (ok)
            addHolder(holders, pid, QString::fromLocal8Bit(lines.value(1).trimmed()));
    }
}

void addProcHolders(QList<PortHolder> &holders, const QString &devicePath)
{
#ifdef Q_OS_LINUX
    // The links under /proc name the real device node, so a symlink given as the port must be
    // resolved before the comparison. A path that does not exist resolves to an empty string, and
    // the scan is skipped.
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    if (target.isEmpty())
        return;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : pids) {
        // /proc also holds folders such as "sys" that are no processes; only entries that parse as
        // a number are pids.
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        // Other users' processes do not show their files; they are skipped.
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
        // QDir::System is needed because a link that leads to a device is not a regular file to
        // QDir; with Files alone the descriptors sought here would be left out.
        const QStringList links = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : links) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == target) {
                addHolder(holders, pid, {});
                break;
            }
        }
    }
#else
    Q_UNUSED(holders);
    Q_UNUSED(devicePath);
#endif
}

#ifdef Q_OS_UNIX
// Whether the mode lets this user read and write, as the kernel decides it.
bool mayReadWrite(const struct stat &st, const UserIdentity &user)
{
    if (user.uid == 0)
        return true;
    // Just one class of bits counts, the first that matches: an owner facing mode 0060 is refused
    // even when also in the group. Both bits are required because the port is opened for reading
    // and writing.
    mode_t need = 0;
    if (st.st_uid == user.uid)
        need = S_IRUSR | S_IWUSR;
    else if (user.groups.contains(uint(st.st_gid)))
        need = S_IRGRP | S_IWGRP;
    else
        need = S_IROTH | S_IWOTH;
    return (st.st_mode & need) == need;
}

QString permissionText(const QString &path, const struct stat &st)
{
    const QFileInfo info(path);
    // Joining the group is advised only where the group has both bits, is not group 0 and has a
    // name. A node root:dialout with mode 0660 leads to the group dialout; with mode 0600 the text
    // names the owner instead.
    if ((st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && st.st_gid != 0 && !info.group().isEmpty())
        return QCoreApplication::translate("Link", "Your user may not open %1: add it to the group %2, then log in again")
            .arg(path, info.group());
    return QCoreApplication::translate("Link", "Your user may not open %1: only %2 may; ask the administrator to give your user access")
        .arg(path, info.owner().isEmpty() ? QString::number(st.st_uid) : info.owner());
}
#endif

} // namespace

UserIdentity UserIdentity::current()
{
    UserIdentity user;
#ifdef Q_OS_UNIX
    user.uid = uint(::getuid());
    // getgroups() need not include the process's own group, so that is added first. A duplicate
    // does no harm, as the list is only searched.
    user.groups << uint(::getgid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        QList<gid_t> ids(count);
        // The first call only asked for the count. Should this one fail, it returns -1 and the
        // loop adds nothing.
        const int got = ::getgroups(count, ids.data());
        for (int i = 0; i < got; ++i)
            user.groups << uint(ids.at(i));
    }
#endif
    return user;
}

QList<PortHolder> findPortHolders(const QString &devicePath)
{
    QList<PortHolder> holders;
    // Lock files go first, so a process that holds the lock is the one diagnoseOpenFailure names
    // when several are found.
    addLockHolders(holders, devicePath);
    addProcHolders(holders, devicePath);
    return holders;
}

OpenDiagnosis diagnoseOpenFailure(const QString &portName, const UserIdentity &user)
{
    if (portName.isEmpty())
        return {OpenCause::NoPort,
                QCoreApplication::translate("Link", "No port is chosen: plug the cable in, click the rescan button and choose its port.")};
    const QString path = portDevicePath(portName);
    const QFileInfo info(path);
    // exists() follows symlinks, so a link left behind by an unplugged cable counts as a missing
    // device.
    if (!info.exists())
        return {OpenCause::NoSuchDevice,
                QCoreApplication::translate("Link", "There is no device %1: plug the cable in, click the rescan button and choose its "
                               "port again.").arg(path)};
    // isFile() is true for regular files only, so a device node passes on to the next tests.
    if (info.isFile() || info.isDir())
        return {OpenCause::NotSerial, QCoreApplication::translate("Link", "%1 is not a serial device: choose the cable's port.").arg(path)};
#ifdef Q_OS_UNIX
    struct stat st {};
    // A failed stat() tells nothing about permissions, so the search goes on to the holders.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !mayReadWrite(st, user))
        return {OpenCause::NoPermission, permissionText(path, st)};
#else
    Q_UNUSED(user);
#endif
    const QList<PortHolder> holders = findPortHolders(path);
    if (!holders.isEmpty()) {
        const PortHolder &h = holders.constFirst();
        const QString who = h.program.isEmpty() ? QCoreApplication::translate("Link", "process %1").arg(h.pid)
                                                : QCoreApplication::translate("Link", "%1 (process %2)").arg(h.program).arg(h.pid);
        return {OpenCause::Held,
                QCoreApplication::translate("Link", "%1 is in use by %2: close that program, then click Connect again.").arg(path, who)};
    }
    // Reached when the device exists, its mode allows access and no holder was found, so the text
    // can only offer general remedies.
    return {OpenCause::Unknown,
            QCoreApplication::translate("Link", "%1 could not be opened: close any other program that may use it (a terminal program, a "
                           "modem manager), plug the cable in again, then click Connect again.").arg(path)};
}
