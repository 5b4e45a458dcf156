// When a port does not open: the cause found from the device (missing, not
// a serial device, no permission, held by another program) and the line
// that tells it under Controller Info once the error box has closed; and
// what the port list tells of each port.
#include "FileTesting.h"
#include "ListField.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"
#include "PortList.h"
#include "PtyPair.h"
#include "QtSerialComm.h"
#include "RecordingComm.h"
#include "TestWindow.h"
#include "TrafficLog.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString HoldPort = QStringLiteral(TORVIK_BIN_DIR "/tests/torvik-holdport");

QString hint(const TestWindow &w) { return w.find<QLabel>("lbHint")->text(); }

// The tooltip the port list's popup shows over item `row`.
QString popupToolTip(ListField *ports, int row)
{
    ports->showPopup();
    QAbstractItemView *view = ports->view();
    const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
    QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    ports->hidePopup();
    return text;
}

// A process that has the device open and waits, started by the test.
struct Holder {
    QProcess process;
    bool start(const QString &program, const QStringList &args, const QString &stdinFile = {})
    {
        if (!stdinFile.isEmpty())
            process.setStandardInputFile(stdinFile);
        process.start(program, args);
        return process.waitForStarted(10000);
    }
    ~Holder()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

// A folder standing in for /sys, /proc and /etc/group: processes by name
// (each may have `device` open), a USB adapter's interface bound to a
// driver, with or without its tty, and a group file.
struct FakeSystem {
    QTemporaryDir root;

    FakeSystem() { QDir(root.path()).mkpath("sys/class/tty"); }

    SystemFolders folders() const
    {
        SystemFolders f;
        f.sys = root.filePath("sys");
        f.dev = root.filePath("dev");
        f.proc = root.filePath("proc");
        f.groupFile = root.filePath("group");
        return f;
    }
    void process(int pid, const QByteArray &program, const QString &device = {})
    {
        const QString folder = root.filePath(QString("proc/%1").arg(pid));
        QVERIFY(QDir().mkpath(folder + "/fd"));
        writeFile(folder + "/comm", program + '\n');
        if (!device.isEmpty())
            QVERIFY(QFile::link(device, folder + "/fd/5"));
    }
    void adapter(const QString &driver, bool tty)
    {
        const QString interface = root.filePath("sys/devices/usb1/1-1/1-1:1.0");
        QVERIFY(QDir().mkpath(interface));
        QVERIFY(QDir().mkpath(root.filePath("sys/bus/usb/devices")));
        QVERIFY(QDir().mkpath(root.filePath("sys/bus/usb/drivers/") + driver));
        QVERIFY(QFile::link(root.filePath("sys/bus/usb/drivers/") + driver, interface + "/driver"));
        QVERIFY(QFile::link(interface, root.filePath("sys/bus/usb/devices/1-1:1.0")));
        QVERIFY(QFile::link(root.filePath("sys/devices/usb1/1-1"), root.filePath("sys/bus/usb/devices/1-1")));
        if (tty)
            QVERIFY(QDir().mkpath(interface + "/ttyUSB0/tty/ttyUSB0"));
    }
};

} // namespace

class TestDiagnosis : public QObject {
    Q_OBJECT

private slots:
    void portFacts_data();
    void portFacts();
    void portListTooltips();

    void permission_data();
    void permission();
    void holdersFromProc();
    void noPermissionAsAnotherUser();

    void hintAfterTheBox_data();
    void hintAfterTheBox();
    void portHeldByAnotherProgram();
    void lockFileOfAnotherProgram();
    void hintGoesWithTheNextCommand();

    void grabbedPort_data();
    void grabbedPort();
    void brlttyInTheWindowsHint();
};

void TestDiagnosis::portFacts_data()
{
    QTest::addColumn<PortDescription>("port");
    QTest::addColumn<QString>("toolTip");
    PortDescription usb{.name = "ttyUSB0", .location = "/dev/ttyUSB0", .description = "FT232R USB UART",
                        .manufacturer = "FTDI", .serialNumber = "A50285BI", .vendorId = 0x0403, .productId = 0x6001,
                        .listed = true};
    QTest::newRow("usb adapter") << usb
                                 << "/dev/ttyUSB0\nFT232R USB UART\nManufacturer: FTDI\nUSB 0403:6001\n"
                                    "Serial number: A50285BI";
    QTest::newRow("built-in port") << PortDescription{.name = "ttyS0", .location = "/dev/ttyS0", .listed = true}
                                   << "/dev/ttyS0";
    QTest::newRow("given with --port")
        << PortDescription{.name = "/dev/rfcomm0", .location = "/dev/rfcomm0"}
        << "/dev/rfcomm0\nNot reported by the system as a serial port";
    QTest::newRow("demo") << PortDescription{.name = demoPortName(), .demo = true}
                          << "The simulated controller built into this program";
}

void TestDiagnosis::portFacts()
{
    QFETCH(PortDescription, port);
    QFETCH(QString, toolTip);
    QCOMPARE(port.toolTip(), toolTip);
    QCOMPARE(port.summary(), port.name + ": " + toolTip.replace('\n', "; "));
}

void TestDiagnosis::portListTooltips()
{
    PtyPair pty;
    TestWindow w(std::make_unique<RecordingComm>(), ProgramOptions{{pty.slavePath(), "ttyTorvik9"}, true});
    ListField *ports = w.list("cbbPort");
    QCOMPARE(ports->itemText(1), pty.slavePath()); // the items stay the names
    QCOMPARE(popupToolTip(ports, 0), QString("The simulated controller built into this program"));
    QCOMPARE(popupToolTip(ports, 1), pty.slavePath() + "\nNot reported by the system as a serial port");
    QCOMPARE(popupToolTip(ports, 2), QString("/dev/ttyTorvik9\nNot reported by the system as a serial port"));
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    QCOMPARE(ports->count(), 3 + system.size());
    for (int i = 0; i < system.size(); ++i)
        QVERIFY(popupToolTip(ports, 3 + i).startsWith(system.at(i).systemLocation()));

    // A rescan describes the new list.
    QTest::mouseClick(w.find("imgSearchPorts"), Qt::LeftButton);
    QCOMPARE(popupToolTip(ports, 2), QString("/dev/ttyTorvik9\nNot reported by the system as a serial port"));
}

void TestDiagnosis::permission_data()
{
    // Mode, owner and group of a real pseudo-terminal, and who asks. The test
    // runs as root, which the kernel lets open anything, so the user asking
    // is given to the diagnosis.
    QTest::addColumn<int>("mode");
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("uid");
    QTest::addColumn<QList<uint>>("groups");
    QTest::addColumn<QString>("text"); // empty: permission is not the cause
    const uint dialout = 20;
    const QString addToDialout = "Your user may not open %1: add it to the group dialout, then log in again";
    QTest::newRow("not in the group") << 0660 << 0u << dialout << 4242u << QList<uint>{4242} << addToDialout;
    const QString ownerOnly =
        "Your user may not open %1: only root may; ask the administrator to give your user access";
    // The group would not help: it may not write.
    QTest::newRow("group without write") << 0640 << 0u << dialout << 4242u << QList<uint>{4242, dialout}
                                         << ownerOnly;
    QTest::newRow("owner only") << 0600 << 0u << 0u << 4242u << QList<uint>{4242, dialout} << ownerOnly;
    QTest::newRow("in the group") << 0660 << 0u << dialout << 4242u << QList<uint>{4242, dialout} << "";
    QTest::newRow("the owner") << 0600 << 4242u << 0u << 4242u << QList<uint>{4242} << "";
    QTest::newRow("open to all") << 0666 << 0u << 0u << 4242u << QList<uint>{4242} << "";
    QTest::newRow("root") << 0600 << 4242u << dialout << 0u << QList<uint>{0} << "";
}

void TestDiagnosis::permission()
{
    QFETCH(int, mode);
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, uid);
    QFETCH(QList<uint>, groups);
    QFETCH(QString, text);
    if (::getuid() != 0)
        QSKIP("setting a device's owner and group needs root");
    PtyPair pty;
    const QByteArray device = QFile::encodeName(pty.slavePath());
    QVERIFY(::chown(device.constData(), owner, group) == 0);
    QVERIFY(::chmod(device.constData(), mode_t(mode)) == 0);
    if (group == 20 && QFileInfo(pty.slavePath()).group() != "dialout")
        QSKIP("this system has no group dialout with id 20");

    const OpenDiagnosis found = diagnoseOpenFailure(pty.slavePath(), UserIdentity{uid, groups});
    if (text.isEmpty()) {
        QVERIFY2(found.cause != OpenCause::NoPermission, qPrintable(found.text));
    } else {
        QCOMPARE(found.cause, OpenCause::NoPermission);
        QCOMPARE(found.text, text.arg(pty.slavePath()));
    }
}

void TestDiagnosis::holdersFromProc()
{
    // A program that has the device open without any lock file, as a shell
    // whose input is the device: /proc shows it.
    PtyPair pty;
    QVERIFY(findPortHolders(pty.slavePath()).isEmpty()); // this process does not count
    Holder sleeper;
    QVERIFY(sleeper.start("sleep", {"60"}, pty.slavePath()));
    QTRY_COMPARE(findPortHolders(pty.slavePath()).size(), 1);
    const PortHolder holder = findPortHolders(pty.slavePath()).constFirst();
    QCOMPARE(holder.pid, sleeper.process.processId());
    QCOMPARE(holder.program, QString("sleep"));
}

void TestDiagnosis::noPermissionAsAnotherUser()
{
    // A real open refused by the kernel: a program run as "nobody" (not in
    // the group) on a device of root and the group dialout, mode 0660.
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (::getuid() != 0 || setpriv.isEmpty() || QFileInfo("/dev/null").group().isEmpty())
        QSKIP("needs root and setpriv to run a program as another user");
    PtyPair pty;
    const QByteArray device = QFile::encodeName(pty.slavePath());
    QVERIFY(::chown(device.constData(), 0, 20) == 0);
    QVERIFY(::chmod(device.constData(), 0660) == 0);
    if (QFileInfo(pty.slavePath()).group() != "dialout")
        QSKIP("this system has no group dialout with id 20");
    QProcess nobody;
    nobody.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", HoldPort, pty.slavePath()});
    QVERIFY(nobody.waitForFinished(20000));
    QCOMPARE(nobody.exitCode(), 1);
    QCOMPARE(QString::fromLocal8Bit(nobody.readAllStandardError()),
             QString("torvik-holdport: Error opening serial port\nYour user may not open %1: add it to the group "
                     "dialout, then log in again\n").arg(pty.slavePath()));
}

void TestDiagnosis::hintAfterTheBox_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("hint");
    QTest::newRow("missing device")
        << "/dev/torvik-no-such-port" << "Error opening serial port."
        << "There is no device /dev/torvik-no-such-port: plug the cable in, click the rescan button and choose its "
           "port again.";
    QTest::newRow("missing name") << "ttyTorvikMissing" << "Error opening serial port."
                                  << "There is no device /dev/ttyTorvikMissing: plug the cable in, click the rescan "
                                     "button and choose its port again.";
    QTest::newRow("no port chosen")
        << "" << "Error opening serial port."
        << "No port is chosen: plug the cable in, click the rescan button and choose its port.";
    QTest::newRow("a folder") << "/tmp" << "Error opening serial port."
                              << "/tmp is not a serial device: choose the cable's port.";
}

void TestDiagnosis::hintAfterTheBox()
{
    QFETCH(QString, port);
    QFETCH(QString, box);
    QFETCH(QString, hint);
    auto w = std::make_unique<TestWindow>(std::make_unique<QtSerialComm>(), ProgramOptions{{port}, false});
    if (port.isEmpty())
        w->list("cbbPort")->setItems({});
    auto *label = w->find<QLabel>("lbHint");
    const QSize windowSize = w->form->size();
    const QRect place = label->geometry();
    QString whileBoxOpen = "<no box>";
    w->dialogs.whileOpen = [&](const RecordedBox &) { whileBoxOpen = label->text(); };

    w->click("btnPortConnect");
    QCOMPARE(w->dialogs.texts(), QStringList{box});
    QCOMPARE(whileBoxOpen, QString()); // not before the box has closed
    QCOMPARE(::hint(*w), hint);
    QCOMPARE(label->toolTip(), hint);
    QVERIFY(TrafficLog::instance().lines().constLast().endsWith("hint: " + hint));

    // The line sits in the free space between Controller Info and the flash
    // buttons; nothing moves or grows.
    QCOMPARE(w->form->size(), windowSize);
    QCOMPARE(label->geometry(), place);
    QVERIFY(label->isVisible());
    const QRect info = w->find<QGroupBox>("gbControllerInfo")->geometry();
    const QRect readFlash = w->find<QPushButton>("btnReadFlash")->geometry();
    QVERIFY(place.top() > info.bottom() && place.bottom() < readFlash.top());
    QVERIFY(place.left() >= info.left() && place.right() <= info.right());
    QVERIFY(label->heightForWidth(place.width()) <= place.height()); // the whole text shows
}

void TestDiagnosis::portHeldByAnotherProgram()
{
    PtyPair pty;
    Holder other;
    QVERIFY(other.start(HoldPort, {pty.slavePath()}));
    QVERIFY(other.process.waitForReadyRead(10000));
    QCOMPARE(other.process.readLine().trimmed(), QByteArray("open"));

    TestWindow w(std::make_unique<QtSerialComm>(), ProgramOptions{{pty.slavePath()}, false});
    w.click("btnPortConnect");
    QCOMPARE(w.dialogs.texts(), QStringList{"Error opening serial port."});
    QCOMPARE(hint(w), QString("%1 is in use by torvik-holdport (process %2): close that program, then click Connect "
                              "again.").arg(pty.slavePath()).arg(other.process.processId()));

    // Once the other program has let go, Connect opens the port.
    other.process.kill();
    QVERIFY(other.process.waitForFinished(5000));
    w.dialogs.clearBoxes();
    w.click("btnPortConnect");
    QCOMPARE(w.dialogs.texts(), QStringList());
    QCOMPARE(hint(w), QString());
}

void TestDiagnosis::lockFileOfAnotherProgram()
{
    // Terminal programs lock a port with a UUCP lock file holding their
    // process id, padded to ten characters, and need not keep it open.
    // (Qt's serial port does not honour such a file, so only the
    // diagnosis meets it.)
    PtyPair pty;
    Holder other;
    QVERIFY(other.start("sleep", {"60"}));
    const QString lock = "/var/lock/LCK.." + pty.slavePath().mid(5).replace('/', '_');
    if (!QFileInfo("/var/lock").isWritable() || QFileInfo::exists(lock))
        QSKIP("cannot write a lock file in /var/lock");
    writeFile(lock, QString("%1\n").arg(other.process.processId(), 10).toLatin1());
    const auto removeLock = qScopeGuard([&] { QFile::remove(lock); });

    const QList<PortHolder> holders = findPortHolders(pty.slavePath());
    QCOMPARE(holders.size(), 1);
    QCOMPARE(holders.constFirst().pid, other.process.processId());
    QCOMPARE(holders.constFirst().program, QString("sleep"));

    // A lock left behind by a process that has ended names nobody.
    other.process.kill();
    QVERIFY(other.process.waitForFinished(5000));
    QCOMPARE(findPortHolders(pty.slavePath()).size(), 0);
}

void TestDiagnosis::hintGoesWithTheNextCommand()
{
    PtyPair pty;
    TestWindow w(std::make_unique<QtSerialComm>(), ProgramOptions{{"/dev/torvik-no-such-port", pty.slavePath()}, false});
    w.click("btnPortConnect");
    QVERIFY(!hint(w).isEmpty());
    // Another failure replaces the line rather than adding to it.
    w.click("btnPortConnect");
    QVERIFY(hint(w).startsWith("There is no device /dev/torvik-no-such-port"));
    w.list("cbbPort")->setItemIndex(1);
    w.click("btnPortConnect");
    QCOMPARE(w.dialogs.texts().size(), 2);
    QCOMPARE(hint(w), QString());
    QVERIFY(w.find<QPushButton>("btnPortDisconnect")->isEnabled());
}

// What takes USB serial adapters on Linux, found from fixtures of /sys,
// /proc and the group file.
void TestDiagnosis::grabbedPort_data()
{
    QTest::addColumn<QString>("setup"); // what the fixture holds, one word each
    QTest::addColumn<bool>("pty");      // the port is a real pseudo-terminal, else a missing device
    QTest::addColumn<int>("cause");
    QTest::addColumn<QString>("text"); // %1: the device, PROGRAM: this program; empty: the usual text
    const QString brltty = "The braille display service brltty took the adapter: run \"sudo apt-get remove brltty\" "
                           "(unless a braille display is used here), then plug the cable in again.";
    const QString modemManager = "ModemManager is trying %1 as a modem: wait a few seconds, then click Connect again; to "
                                 "keep it away from the cable, run \"sudo systemctl disable --now ModemManager\".";
    QTest::newRow("brltty took the adapter") << "brltty usbfs" << false << int(OpenCause::TakenByBrltty) << brltty;
    QTest::newRow("brltty, nothing chosen") << "brltty usbfs nothing" << false << int(OpenCause::TakenByBrltty)
                                            << brltty;
    QTest::newRow("brltty, adapter with its tty")
        << "brltty ch341" << false << int(OpenCause::NoSuchDevice) << "";
    QTest::newRow("usbfs without brltty") << "usbfs" << false << int(OpenCause::NoSuchDevice) << "";
    QTest::newRow("ModemManager holds it") << "modemmanager-holds" << true << int(OpenCause::ModemManager)
                                           << modemManager;
    QTest::newRow("ModemManager running") << "modemmanager" << true << int(OpenCause::ModemManager) << modemManager;
    QTest::newRow("another program holds it")
        << "minicom-holds modemmanager" << true << int(OpenCause::Held) << "";
    QTest::newRow("group joined after the login")
        << "group-lists-rider" << true << int(OpenCause::LoginBeforeGroup)
        << "Your user was added to the group dialout after this login: log out and in again, or run \"sg dialout PROGRAM\".";
    QTest::newRow("group without the user") << "group-lists-other" << true << int(OpenCause::NoPermission) << "";
}

void TestDiagnosis::grabbedPort()
{
    QFETCH(QString, setup);
    QFETCH(bool, pty);
    QFETCH(int, cause);
    QFETCH(QString, text);
    FakeSystem system;
    PtyPair device;
    const QStringList has = setup.split(' ');
    QString port = pty ? device.slavePath() : QString("ttyTorvikMissing");
    if (has.contains("nothing"))
        port.clear();
    if (has.contains("brltty"))
        system.process(77, "brltty");
    if (has.contains("usbfs") || has.contains("ch341"))
        system.adapter(has.contains("usbfs") ? "usbfs" : "ch341", has.contains("ch341"));
    if (has.contains("modemmanager"))
        system.process(88, "ModemManager");
    if (has.contains("modemmanager-holds"))
        system.process(88, "ModemManager", device.slavePath());
    if (has.contains("minicom-holds"))
        system.process(99, "minicom", device.slavePath());
    UserIdentity user{4242, {4242}, "rider"};
    if (has.contains("group-lists-rider") || has.contains("group-lists-other")) {
        // The device's group may read and write; the user is not in it by this login.
        QVERIFY(::chmod(QFile::encodeName(device.slavePath()).constData(), 0660) == 0);
        const uint gid = QFileInfo(device.slavePath()).groupId();
        writeFile(system.folders().groupFile,
                  QString("root:x:0:\ndialout:x:%1:%2\n").arg(gid).arg(has.contains("group-lists-rider") ? "ann,rider" : "ann")
                      .toLatin1());
    } else {
        user = UserIdentity::current();
    }

    const OpenDiagnosis found = diagnoseOpenFailure(port, user, system.folders());
    QCOMPARE(int(found.cause), cause);
    if (text.contains("PROGRAM") && QCoreApplication::arguments().size() > 1)
        QSKIP("run with arguments, the program is run again with them");
    if (!text.isEmpty())
        QCOMPARE(found.text, text.replace("PROGRAM", QCoreApplication::applicationName()).arg(portDevicePath(port)));
}

// The window's hint names the cause after the box, found in the window's
// system folders.
void TestDiagnosis::brlttyInTheWindowsHint()
{
    FakeSystem system;
    system.process(77, "brltty");
    system.adapter("usbfs", false);
    ProgramOptions options;
    options.system = system.folders();
    TestWindow w(std::make_unique<QtSerialComm>(), options);
    QCOMPARE(w.list("cbbPort")->count(), 0); // the adapter has no tty, so no port
    w.click("btnPortConnect");
    QCOMPARE(w.dialogs.texts(), QStringList{"Error opening serial port."});
    QVERIFY2(hint(w).startsWith("The braille display service brltty took the adapter: run \"sudo apt-get remove brltty\""),
             qPrintable(hint(w)));
}

QTEST_MAIN(TestDiagnosis)
#include "tst_diagnosis.moc"
