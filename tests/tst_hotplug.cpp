// The port list follows serial adapters plugged in and out while the window
// is open, and the keyboard's rescan and the remembered port.
#include "ListField.h"
#include "MainForm.h"
#include "PtyPair.h"
#include "RecordingComm.h"
#include "TestWindow.h"
#include "WindowSettings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A folder standing in for /sys and /dev: USB serial adapters come and go as
// their entries appear, each with a pseudo-terminal as its device node, and
// a legacy port ttyS0 whose node is a named pipe that counts being opened.
class FakeSystem {
public:
    FakeSystem()
    {
        QDir r(root.path());
        r.mkpath(QStringLiteral("sys/class/tty"));
        r.mkpath(QStringLiteral("dev"));
        r.mkpath(QStringLiteral("sys/bus/usb-serial/drivers/ch341-uart"));
        r.mkpath(QStringLiteral("sys/bus/platform/drivers/serial8250"));
        const QString legacy = sys(QStringLiteral("devices/platform/serial8250"));
        r.mkpath(legacy + QStringLiteral("/tty/ttyS0"));
        QFile::link(sys(QStringLiteral("bus/platform/drivers/serial8250")), legacy + QStringLiteral("/driver"));
        QFile::link(legacy, legacy + QStringLiteral("/tty/ttyS0/device"));
        QFile::link(legacy + QStringLiteral("/tty/ttyS0"), sys(QStringLiteral("class/tty/ttyS0")));
#ifdef Q_OS_LINUX
        const QByteArray pipe = QFile::encodeName(dev(QStringLiteral("ttyS0")));
        ::mkfifo(pipe.constData(), 0600);
        m_opens = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ::inotify_add_watch(m_opens, pipe.constData(), IN_OPEN);
#endif
    }
    ~FakeSystem()
    {
#ifdef Q_OS_LINUX
        ::close(m_opens);
#endif
    }

    SystemFolders folders() const
    {
        SystemFolders f;
        f.sys = root.filePath(QStringLiteral("sys"));
        f.dev = root.filePath(QStringLiteral("dev"));
        return f;
    }

    // ttyUSB<n> on USB device 1-<n>, as the kernel shows it, then its node.
    void plug(int n, const QString &product)
    {
        const QString usb = sys(QStringLiteral("devices/usb1/1-%1").arg(n));
        const QString port = usb + QStringLiteral("/1-%1:1.0/ttyUSB%1").arg(n);
        const QString tty = port + QStringLiteral("/tty/ttyUSB%1").arg(n);
        QDir().mkpath(tty);
        write(usb + QStringLiteral("/idVendor"), "1a86\n");
        write(usb + QStringLiteral("/product"), product.toUtf8() + '\n');
        QFile::link(sys(QStringLiteral("bus/usb-serial/drivers/ch341-uart")), port + QStringLiteral("/driver"));
        QFile::link(port, tty + QStringLiteral("/device"));
        QFile::link(tty, sys(QStringLiteral("class/tty/ttyUSB%1").arg(n)));
        QFile::link(pty.slavePath(), dev(QStringLiteral("ttyUSB%1").arg(n)));
    }
    void unplug(int n)
    {
        QFile::remove(dev(QStringLiteral("ttyUSB%1").arg(n)));
        QFile::remove(sys(QStringLiteral("class/tty/ttyUSB%1").arg(n)));
        QDir(sys(QStringLiteral("devices/usb1/1-%1").arg(n))).removeRecursively();
    }

    // How often ttyS0 was opened since the last call.
    int legacyOpens()
    {
        int opens = 0;
#ifdef Q_OS_LINUX
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = ::read(m_opens, buffer, sizeof buffer)) > 0;)
            opens += int(got / ssize_t(sizeof(inotify_event)));
#endif
        return opens;
    }

    QTemporaryDir root;
    PtyPair pty;

private:
    QString sys(const QString &path) const
    {
        return root.filePath(QStringLiteral("sys/") + path);
    }
    QString dev(const QString &name) const
    {
        return root.filePath(QStringLiteral("dev/") + name);
    }
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int m_opens = -1;
};

ProgramOptions withSystem(const FakeSystem &system, ProgramOptions options = {})
{
    options.system = system.folders();
    return options;
}

// The window has been painted, so it watches the devices.
void waitUntilPainted(TestWindow &w)
{
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QCoreApplication::processEvents();
}

QString hint(const TestWindow &w)
{
    return w.find<QLabel>(QStringLiteral("lbHint"))->text();
}

// Long enough for a change to have shown, were it to show.
constexpr int QuietMs = 1000;

} // namespace

class TestHotPlug : public QObject {
    Q_OBJECT

private slots:
    void init() { WindowSettings::setLastPort({}); }

    void listFollowsTheAdapters();
    void listStaysWhileConnected();
    void rescanByKeyboard();
    void lastPortOfferedFirst_data();
    void lastPortOfferedFirst();
};

void TestHotPlug::listFollowsTheAdapters()
{
#ifndef Q_OS_LINUX
    QSKIP("serial devices are watched on Linux");
#endif
    FakeSystem system;
    TestWindow w(std::make_unique<RecordingComm>(), withSystem(system));
    ListField *ports = w.list(QStringLiteral("cbbPort"));
    QCOMPARE(ports->items(), QStringList()); // ttyS0 is only a possible port
    QCOMPARE(system.legacyOpens(), 1);
    waitUntilPainted(w);

    // Plugged in with nothing chosen: added, named and chosen, within 2 s.
    system.plug(0, QStringLiteral("USB Serial"));
    QTRY_COMPARE_WITH_TIMEOUT(ports->items(), QStringList{"ttyUSB0"}, 2000);
    QCOMPARE(ports->text(), QString("ttyUSB0"));
    QCOMPARE(hint(w), QString("ttyUSB0 plugged in: USB Serial"));

    // The first adapter was chosen by no one, so the next takes its place.
    system.plug(1, QString());
    QTRY_COMPARE_WITH_TIMEOUT(ports->count(), 2, 2000);
    QCOMPARE(ports->text(), QString("ttyUSB1"));
    QCOMPARE(hint(w), QString("ttyUSB1 plugged in: ch341-uart")); // no product name: the driver

    // The user's choice holds when another comes.
    ports->setFocus();
    QTest::keyClick(ports, Qt::Key_Up);
    QCOMPARE(ports->text(), QString("ttyUSB0"));
    system.plug(2, QStringLiteral("USB Serial"));
    QTRY_COMPARE_WITH_TIMEOUT(ports->count(), 3, 2000);
    QCOMPARE(ports->text(), QString("ttyUSB0"));

    // The chosen adapter goes away: nothing takes its place.
    system.unplug(0);
    QTRY_COMPARE_WITH_TIMEOUT(ports->items(), (QStringList{"ttyUSB1", "ttyUSB2"}), 2000);
    QCOMPARE(ports->itemIndex(), -1);
    QCOMPARE(hint(w), QString("ttyUSB0 unplugged: plug it in again or choose another port."));
    // ... until it comes back.
    system.plug(0, QStringLiteral("USB Serial"));
    QTRY_COMPARE_WITH_TIMEOUT(ports->text(), QString("ttyUSB0"), 2000);

    // Other files in the folders change nothing, and no listing after the
    // first opened the legacy port again.
    QFile other(system.folders().dev + QStringLiteral("/shm-torvik"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    QTest::qWait(QuietMs);
    QCOMPARE(ports->text(), QString("ttyUSB0"));
    QCOMPARE(system.legacyOpens(), 0);
    QCOMPARE(w.dialogs.boxes().size(), 0);
}

void TestHotPlug::listStaysWhileConnected()
{
#ifndef Q_OS_LINUX
    QSKIP("serial devices are watched on Linux");
#endif
    FakeSystem system;
    system.plug(0, QStringLiteral("USB Serial"));
    auto comm = std::make_unique<RecordingComm>();
    RecordingComm *port = comm.get();
    TestWindow w(std::move(comm), withSystem(system));
    waitUntilPainted(w);
    ListField *ports = w.list(QStringLiteral("cbbPort"));
    w.click(QStringLiteral("btnPortConnect"));
    QCOMPARE(port->events.value(0), QString("start"));

    system.plug(1, QStringLiteral("USB Serial"));
    system.unplug(0);
    QTest::qWait(QuietMs);
    QCOMPARE(ports->items(), QStringList{"ttyUSB0"});
    QCOMPARE(ports->text(), QString("ttyUSB0"));

    // Once closed, the list catches up.
    w.click(QStringLiteral("btnPortDisconnect"));
    QTRY_COMPARE(ports->items(), QStringList{"ttyUSB1"});
    QCOMPARE(ports->itemIndex(), -1); // the port in use went away
    QCOMPARE(hint(w), QString("ttyUSB1 plugged in: USB Serial\n"
                              "ttyUSB0 unplugged: plug it in again or choose another port."));
}

// F5 and Controller > Rescan Ports read the list again and choose its first
// item, as the rescan picture does.
void TestHotPlug::rescanByKeyboard()
{
    FakeSystem system;
    system.plug(0, QStringLiteral("USB Serial"));
    system.plug(1, QStringLiteral("USB Serial"));
    TestWindow w(std::make_unique<RecordingComm>(), withSystem(system));
    ListField *ports = w.list(QStringLiteral("cbbPort"));
    ports->setItemIndex(1);
    QTest::keyClick(w.form.get(), Qt::Key_F5);
    QCOMPARE(ports->items(), (QStringList{"ttyUSB0", "ttyUSB1"}));
    QCOMPARE(ports->itemIndex(), 0);

    auto *rescan = w.form->menuBar()->findChild<QAction *>(QStringLiteral("mnRescanPorts"));
    QVERIFY(rescan);
    QCOMPARE(rescan->text(), QString("&Rescan Ports"));
    QCOMPARE(rescan->shortcut(), QKeySequence(Qt::Key_F5));
    QVERIFY(w.form->findChild<QMenu *>(QStringLiteral("mnController"))->actions().contains(rescan));
    system.unplug(0);
    rescan->trigger();
    QCOMPARE(ports->items(), QStringList{"ttyUSB1"});
    QCOMPARE(ports->itemIndex(), 0);
}

void TestHotPlug::lastPortOfferedFirst_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("present") << false << QStringList() << true << "ttyUSB1";
    QTest::newRow("gone") << false << QStringList() << false << "ttyUSB0";
    QTest::newRow("after --port") << false << QStringList{"/dev/rfcomm0"} << true << "/dev/rfcomm0";
    QTest::newRow("after the demo") << true << QStringList() << true << "Demo controller";
}

// A port the user connected to is chosen at the next start when it is
// there; the list itself stays the system's.
void TestHotPlug::lastPortOfferedFirst()
{
    QFETCH(bool, demo);
    QFETCH(QStringList, extra);
    QFETCH(bool, present);
    QFETCH(QString, chosen);
    FakeSystem system;
    system.plug(0, QStringLiteral("USB Serial"));
    system.plug(1, QStringLiteral("USB Serial"));
    {
        TestWindow first(std::make_unique<RecordingComm>(), withSystem(system));
        ListField *ports = first.list(QStringLiteral("cbbPort"));
        ports->setFocus();
        QTest::keyClick(ports, Qt::Key_Down);
        QCOMPARE(ports->text(), QString("ttyUSB1"));
        first.click(QStringLiteral("btnPortConnect"));
    }
    if (!present)
        system.unplug(1);
    ProgramOptions options;
    options.demo = demo;
    options.extraPorts = extra;
    TestWindow next(std::make_unique<RecordingComm>(), withSystem(system, options));
    ListField *ports = next.list(QStringLiteral("cbbPort"));
    QStringList expected = demo ? QStringList{"Demo controller"} : QStringList();
    expected << extra << "ttyUSB0";
    if (present)
        expected << "ttyUSB1";
    QCOMPARE(ports->items(), expected);
    QCOMPARE(ports->text(), chosen);
}

QTEST_MAIN(TestHotPlug)
#include "tst_hotplug.moc"
