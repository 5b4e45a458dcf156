/*
 * Explains a failed open by asking the system about the device, from the most basic cause to the
 * least certain. The diagnosis checks that the device exists, that it is not a plain file or
 * folder, that its mode admits the user, and then who else has it; the first finding is returned.
 * Holders come from lock files and, on Linux, from the open files listed under the proc folder.
 * The proc, sys and group file locations are passed in through the folders argument, while the
 * lock folders are fixed here. Nothing is kept between calls, so each answer describes the system
 * at that moment.
 */
#include "OpenDiagnosis.h"

#include "PortDescription.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The result is empty when the process has ended or its entry cannot be read; callers then use
// another name or the bare process id. The trim removes the newline that ends the kernel's text.
QString programOf(const QString &proc, qint64 pid)
{
    QFile comm(QStringLiteral("%1/%2/comm").arg(proc).arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

// On Linux a process exists while its numbered folder does. Elsewhere the answer is true without a
// look, so a lock file's process id counts as it stands.
bool processExists(const QString &proc, qint64 pid)
{
#ifdef Q_OS_LINUX
    return QFileInfo::exists(QStringLiteral("%1/%2").arg(proc).arg(pid));
#else
    Q_UNUSED(proc);
    Q_UNUSED(pid);
    return true;
#endif
}

// Both searches add their finds here, which keeps the list to one entry per process. This program
// itself and process ids whose process has gone, as in a lock file left behind by a crash, are
// dropped. The fallback name serves only when the system gives none.
void addHolder(QList<PortHolder> &holders, const QString &proc, qint64 pid, const QString &fallbackName)
{
    if (pid <= 0 || pid == QCoreApplication::applicationPid() || !processExists(proc, pid))
        return;
    for (const PortHolder &h : holders)
        if (h.pid == pid)
            return;
    const QString program = programOf(proc, pid);
    holders << PortHolder{pid, program.isEmpty() ? fallbackName : program};
}

// Serial programs leave "LCK..<name>" in a lock folder with the holder's
// process id on its first line (Qt's serial port as well as the UUCP form).
void addLockHolders(QList<PortHolder> &holders, const QString &devicePath, const QString &proc)
{
    // The lock's name is the device path without "/dev/" and with the remaining slashes replaced:
    // "/dev/ttyUSB0" gives "LCK..ttyUSB0" and "/dev/pts/3" gives "LCK..pts_3".
    QString name = devicePath;
    if (name.startsWith(QLatin1String("/dev/")))
        name.remove(0, 5);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    // Some of these folders are often links to one another, so the same lock can be read twice;
    // addHolder drops the repeat by its process id.
    const QStringList folders{QStringLiteral("/var/lock"),          QStringLiteral("/etc/locks"),
                              QStringLiteral("/var/spool/locks"),   QStringLiteral("/var/spool/uucp"),
                              QStringLiteral("/tmp"),               QStringLiteral("/var/tmp"),
                              QStringLiteral("/var/lock/lockdev"),  QStringLiteral("/run/lock"),
                              QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
    for (const QString &folder : folders) {
        QFile lock(folder + QStringLiteral("/LCK..") + name);
        if (!lock.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = lock.read(4096).split('\n');
        bool ok = false;
        // The UUCP form pads the number with spaces, which the trim removes. A first line that is
        // not a number, as in a binary lock, names nobody and the file is passed over. Qt writes
        // the program's name on the second line, used when the process does not tell its own.
        const qint64 pid = lines.value(0).trimmed().toLongLong(&ok);
        if (ok)
            addHolder(holders, proc, pid, QString::fromLocal8Bit(lines.value(1).trimmed()));
    }
}

void addProcHolders(QList<PortHolder> &holders, const QString &devicePath, const QString &proc)
{
#ifdef Q_OS_LINUX
    // The links under fd name the real device, so an alias such as one in /dev/serial/by-id must
    // be resolved first or it would match nothing. A device that has gone resolves to an empty
    // path and ends the search.
    const QString target = QFileInfo(devicePath).canonicalFilePath();
    if (target.isEmpty())
        return;
    const QStringList pids = QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : pids) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        // The proc folder also holds entries such as "sys" and "self"; only the numbered ones are
        // processes.
        if (!ok)
            continue;
        // Other users' processes do not show their files; they are skipped.
        const QDir fds(QStringLiteral("%1/%2/fd").arg(proc).arg(pid));
        // Device files count as system files for QDir, so without the System filter the link to a
        // tty would be missing from the list.
        const QStringList links = fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &fd : links) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == target) {
                addHolder(holders, proc, pid, {});
                break;
            }
        }
    }
#else
    Q_UNUSED(holders);
    Q_UNUSED(devicePath);
    Q_UNUSED(proc);
#endif
}

#ifdef Q_OS_UNIX
// Whether the mode lets this user read and write, as the kernel decides it.
bool mayReadWrite(const struct stat &st, const UserIdentity &user)
{
    if (user.uid == 0)
        return true;
    // Only the first class that fits counts, with no falling through to the next. With mode 0606 a
    // member of the device's group needs 0060, gets 0 and is refused, although everybody else may
    // read and write. With mode 0660 the same member gets 0060 and passes.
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
    // Joining the group is advised only when that would help: the group must have both read and
    // write, and it must have a name. The root group, id 0, is never suggested; the text then
    // names the owner instead.
    if ((st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) && st.st_gid != 0 && !info.group().isEmpty())
        return QCoreApplication::translate("Link", "Your user may not open %1: add it to the group %2, then log in again")
            .arg(path, info.group());
    return QCoreApplication::translate("Link", "Your user may not open %1: only %2 may; ask the administrator to give your user access")
        .arg(path, info.owner().isEmpty() ? QString::number(st.st_uid) : info.owner());
}
#endif

#ifdef Q_OS_LINUX
// Looks for an exact match with the name the kernel keeps for each process. Linux cuts that name
// to 15 characters, so a longer program name would not be found here.
bool isRunning(const QString &proc, const QString &program)
{
    const QStringList pids = QDir(proc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : pids) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && programOf(proc, pid) == program)
            return true;
    }
    return false;
}

// brltty claims every adapter that may be a braille display through usbfs,
// which unbinds the serial driver: the USB interface is there, bound to
// usbfs, and has no tty.
bool brlttyTookAnAdapter(const SystemFolders &folders)
{
    // An interface bound to usbfs is not enough by itself, since other programs that drive USB
    // devices directly bind them the same way. The service must be running as well.
    if (!isRunning(folders.proc, QStringLiteral("brltty")))
        return false;
    const QDir devices(folders.sys + QStringLiteral("/bus/usb/devices"));
    const QStringList names = devices.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        // Interfaces have a colon in their names, such as "1-2:1.0", while the device itself is
        // "1-2".
        if (!name.contains(u':'))
            continue; // a device, not one of its interfaces
        const QDir interface(devices.filePath(name));
        // The driver entry is a link into the driver's own folder; the last part of the resolved
        // path is the driver's name. An interface without a driver gives an empty name and does
        // not match.
        const QString driver = QFileInfo(QFileInfo(interface.filePath(QStringLiteral("driver"))).canonicalFilePath()).fileName();
        if (driver == u"usbfs" && interface.entryList({QStringLiteral("tty*")}, QDir::Dirs).isEmpty())
            return true;
    }
    return false;
}

const OpenDiagnosis BrlttyTookIt{
    OpenCause::TakenByBrltty,
    QCoreApplication::translate("Link", "The braille display service brltty took the adapter: run \"sudo apt-get remove "
                                        "brltty\" (unless a braille display is used here), then plug the cable in again.")};

OpenDiagnosis modemManagerProbes(const QString &path)
{
    return {OpenCause::ModemManager,
            QCoreApplication::translate("Link", "ModemManager is trying %1 as a modem: wait a few seconds, then click Connect "
                                                "again; to keep it away from the cable, run \"sudo systemctl disable --now "
                                                "ModemManager\".").arg(path)};
}

// This program as sg runs it again: "torvik-programmer", or with its
// arguments as one word for sg's shell ("torvik-cli info --port ttyUSB0"),
// a word with other characters than these in single quotes.
QString thisCommand()
{
    // The program as it was started (torvik-cli shares the window's
    // application name).
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QStringList words = QCoreApplication::arguments().mid(1);
    words.prepend(program.isEmpty() ? QCoreApplication::applicationName() : program);
    if (words.size() == 1)
        return words.constFirst();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@%+,-]+$"));
    for (QString &word : words)
        if (!plain.match(word).hasMatch())
            word = u'\'' + word.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
    return u'"' + words.join(u' ') + u'"';
}

// The name of group `gid` when the group file lists `user` among its members.
std::optional<QString> memberGroupName(const QString &groupFile, uint gid, const QString &user)
{
    // Each line has the form name:password:id:members. For "dialout:x:20:anna,ben", id 20 and user
    // "ben" give "dialout". A user whose primary group this is need not be listed, and then
    // nothing is returned.
    QFile file(groupFile);
    if (user.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine(64 * 1024).trimmed().split(':');
        // An empty id field would convert to 0 and pass for the root group, so it is ruled out
        // separately.
        if (fields.size() < 4 || fields.at(2).toUInt() != gid || fields.at(2).isEmpty())
            continue;
        const QList<QByteArray> members = fields.at(3).split(',');
        if (members.contains(user.toLocal8Bit()))
            return QString::fromLocal8Bit(fields.at(0));
    }
    return std::nullopt;
}
#endif

} // namespace

UserIdentity UserIdentity::current()
{
    UserIdentity user;
#ifdef Q_OS_UNIX
    user.uid = uint(::getuid());
    // A user id without an account entry leaves the name empty, and the later search of the group
    // file then finds nothing.
    if (const passwd *entry = ::getpwuid(::getuid()))
        user.name = QString::fromLocal8Bit(entry->pw_name);
    // The primary group is added by itself because getgroups need not include it. It may end up in
    // the list twice, which does not matter for a membership test.
    user.groups << uint(::getgid());
    // The first call, with size 0, only asks for the number of groups. The loop runs to what the
    // second call returns, so a failure there, -1, adds none.
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        QList<gid_t> ids(count);
        const int got = ::getgroups(count, ids.data());
        for (int i = 0; i < got; ++i)
            user.groups << uint(ids.at(i));
    }
#endif
    return user;
}

QList<PortHolder> findPortHolders(const QString &devicePath, const SystemFolders &folders)
{
    QList<PortHolder> holders;
    // Lock files come first, and the diagnosis names the first holder. A process found both ways
    // keeps the entry made from its lock.
    addLockHolders(holders, devicePath, folders.proc);
    addProcHolders(holders, devicePath, folders.proc);
    return holders;
}

// The order of the tests matters: each later one relies on the earlier ones having found nothing,
// and the texts tell the user to do quite different things.
OpenDiagnosis diagnoseOpenFailure(const QString &portName, const UserIdentity &user, const SystemFolders &folders)
{
#ifdef Q_OS_LINUX
    // This comes before the test for an empty name, because an adapter taken by brltty has no tty
    // and may leave the user with no port to choose. Advice to plug the cable in would not help
    // then.
    const bool noDevice = portName.isEmpty() || !QFileInfo::exists(portDevicePath(portName));
    if (noDevice && brlttyTookAnAdapter(folders))
        return BrlttyTookIt;
#endif
    if (portName.isEmpty())
        return {OpenCause::NoPort,
                QCoreApplication::translate("Link", "No port is chosen: plug the cable in, click the rescan button and choose its port.")};
    const QString path = portDevicePath(portName);
    const QFileInfo info(path);
    if (!info.exists())
        return {OpenCause::NoSuchDevice,
                QCoreApplication::translate("Link", "There is no device %1: plug the cable in, click the rescan button and choose its "
                               "port again.").arg(path)};
    if (info.isFile() || info.isDir())
        return {OpenCause::NotSerial, QCoreApplication::translate("Link", "%1 is not a serial device: choose the cable's port.").arg(path)};
#ifdef Q_OS_UNIX
    struct stat st {};
    // The stat call follows links, so the mode is that of the device and not of an alias. When it
    // fails, the permission test is skipped and the search for holders goes on.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && !mayReadWrite(st, user)) {
#ifdef Q_OS_LINUX
        // Group membership reaches a process at login only.
        const bool groupMayOpen = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
        // The device admits its group and the group file lists the user, yet this process lacks
        // the group. For example, the device has group 20, the process has only 1000, and the file
        // reads "dialout:x:20:anna" for user anna. If the file does not list the user either, the
        // plain permission text follows.
        if (groupMayOpen && !user.groups.contains(uint(st.st_gid)))
            if (const std::optional<QString> group = memberGroupName(folders.groupFile, uint(st.st_gid), user.name))
                return {OpenCause::LoginBeforeGroup,
                        QCoreApplication::translate("Link", "Your user was added to the group %1 after this login: log out and "
                                                            "in again, or run \"sg %1 %2\".")
                            .arg(*group, thisCommand())};
#endif
        return {OpenCause::NoPermission, permissionText(path, st)};
    }
#else
    Q_UNUSED(user);
#endif
    const QList<PortHolder> holders = findPortHolders(path, folders);
    if (!holders.isEmpty()) {
        const PortHolder &h = holders.constFirst();
#ifdef Q_OS_LINUX
        if (h.program == u"ModemManager")
            return modemManagerProbes(path);
#endif
        const QString who = h.program.isEmpty() ? QCoreApplication::translate("Link", "process %1").arg(h.pid)
                                                : QCoreApplication::translate("Link", "%1 (process %2)").arg(h.program).arg(h.pid);
        return {OpenCause::Held,
                QCoreApplication::translate("Link", "%1 is in use by %2: close that program, then click Connect again.").arg(path, who)};
    }
#ifdef Q_OS_LINUX
    // It probes a new port for a few seconds and lets it go again.
    if (isRunning(folders.proc, QStringLiteral("ModemManager")))
        return modemManagerProbes(path);
#endif
    // Reached when none of the tests found a cause, so the text offers general steps instead of
    // naming one.
    return {OpenCause::Unknown,
            QCoreApplication::translate("Link", "%1 could not be opened: close any other program that may use it (a terminal program, a "
                           "modem manager), plug the cable in again, then click Connect again.").arg(path)};
}
