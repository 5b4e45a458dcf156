// The real serial component on pseudo-terminals: chunks, byte transparency,
// writes, open errors, a vanishing peer, and the port list.

#include "Errors.h"
#include "PortList.h"
#include "PtyPair.h"
#include "QtSerialComm.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

using Chunks = QList<QByteArray>;

namespace {

QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

QByteArray allByteValues()
{
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[i] = char(i);
    return bytes;
}

// A pattern that shows a lost, doubled or shifted byte.
QByteArray counting(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

Chunks chunksOf(const QSignalSpy &spy)
{
    Chunks chunks;
    for (const QList<QVariant> &args : spy)
        chunks << args.at(0).toByteArray();
    return chunks;
}

qsizetype totalSize(const QSignalSpy &spy)
{
    qsizetype total = 0;
    for (const QList<QVariant> &args : spy)
        total += args.at(0).toByteArray().size();
    return total;
}

// Runs the event loop until the condition holds; fine-grained, so a state
// that lasts only until the next 100 ms chunk timer is still seen.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(200);
    }
    return true;
}

// Descriptors this process holds: a port that is really closed gives its
// device (and Qt's lock file) back.
qsizetype openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
}

QString openError(SerialComm &comm)
{
    try {
        comm.StartComm();
    } catch (const CommError &e) {
        return e.text();
    }
    return QStringLiteral("<opened>");
}

} // namespace

class TestSerialPort : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chunkEndsAfterSilence();
    void bytesWithinSilenceStayTogether();
    void chunkLimit_data();
    void chunkLimit();
    void everyByteValuePasses_data();
    void everyByteValuePasses();
    void writeRefused_data();
    void writeRefused();
    void openErrors_data();
    void openErrors();
    void secondOpenerIsRefused();
    void startWhileOpenChangesNothing();
    void peerVanishes_data();
    void peerVanishes();
    void stopDropsUnsentBytes();
    void restartDropsWhatCameBefore_data();
    void restartDropsWhatCameBefore();
    void restartInsideChunkHandler_data();
    void restartInsideChunkHandler();
    void chunksReachNestedLoop_data();
    void chunksReachNestedLoop();

    void portListOrder_data();
    void portListOrder();
    void sysfsPortsAsQtListsThem();
    void sysfsPortsFilteredAndOrdered();

private:
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<QtSerialComm> m_comm;
    std::unique_ptr<QSignalSpy> m_chunks;
};

void TestSerialPort::init()
{
    m_pty = std::make_unique<PtyPair>();
    QVERIFY2(m_pty->isValid(), "no pseudo-terminal");
    m_comm = std::make_unique<QtSerialComm>();
    m_comm->setCommName(m_pty->slavePath());
    m_comm->setBaudRate(1200);
    m_chunks = std::make_unique<QSignalSpy>(m_comm.get(), &SerialComm::ReceiveData);
}

void TestSerialPort::cleanup()
{
    m_chunks.reset();
    m_comm.reset();
    m_pty.reset();
}

void TestSerialPort::chunkEndsAfterSilence()
{
    m_comm->StartComm();
    const QByteArray first = bytesOf({0x52, 0x18, 0x01});
    const QByteArray second = bytesOf({0x53, 0x0B});

    QVERIFY(m_pty->write(first));
    // The second reply goes out only once the first has been handed on,
    // that is after more than 100 ms of silence.
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 1, 5000);
    QVERIFY(m_pty->write(second));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 2, 5000);
    QCOMPARE(chunksOf(*m_chunks), (Chunks{first, second}));
}

void TestSerialPort::bytesWithinSilenceStayTogether()
{
    m_comm->StartComm();
    // Six pieces 20 ms apart: 100 ms from first to last, yet no gap of
    // 100 ms, so the silence timer must restart on every arrival.
    const QByteArray whole = counting(60);
    QElapsedTimer gap;
    qint64 longestGap = 0;
    for (int piece = 0; piece < 6; ++piece) {
        if (piece > 0) {
            QTest::qWait(20);
            longestGap = qMax(longestGap, gap.elapsed());
        }
        QVERIFY(m_pty->write(whole.mid(piece * 10, 10)));
        gap.start();
    }
    QTRY_COMPARE_WITH_TIMEOUT(totalSize(*m_chunks), whole.size(), 5000);
    if (m_chunks->size() > 1 && longestGap >= 90)
        QSKIP("the machine stalled between two pieces; the split is genuine");
    QCOMPARE(chunksOf(*m_chunks), Chunks{whole});
}

void TestSerialPort::chunkLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("chunkSizes");

    QTest::newRow("exactly 1024") << 1024 << QList<int>{1024};
    QTest::newRow("1500") << 1500 << QList<int>{1024, 476};
    QTest::newRow("2100") << 2100 << QList<int>{1024, 1024, 52};
}

void TestSerialPort::chunkLimit()
{
    QFETCH(int, size);
    QFETCH(QList<int>, chunkSizes);
    m_comm->StartComm();

    const QByteArray data = counting(size);
    QVERIFY(m_pty->write(data));
    QTRY_COMPARE_WITH_TIMEOUT(totalSize(*m_chunks), qsizetype(size), 5000);
    QTest::qWait(2 * ChunkAssembler::SilenceMs);  // nothing more may follow

    QList<int> sizes;
    QByteArray joined;
    for (const QByteArray &chunk : chunksOf(*m_chunks)) {
        sizes << int(chunk.size());
        joined += chunk;
    }
    QCOMPARE(sizes, chunkSizes);
    QCOMPARE(joined, data);
}

void TestSerialPort::everyByteValuePasses_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // XON and XOFF among other bytes, as in replies carrying 17 or 19.
    QTest::newRow("XON and XOFF") << bytesOf({0x52, 0x11, 0x13, 0x11, 0x42, 0x13});
    QTest::newRow("information request") << bytesOf({0x11, 0x51, 0x04, 0xB0, 0x05});
    // No CR/LF translation, no stripped bit 7, no dropped NUL or DEL.
    QTest::newRow("all 256 values") << allByteValues();
}

void TestSerialPort::everyByteValuePasses()
{
    QFETCH(QByteArray, bytes);
    m_comm->StartComm();

    QVERIFY(m_pty->write(bytes));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 1, 5000);
    QCOMPARE(m_chunks->at(0).at(0).toByteArray(), bytes);

    QVERIFY(m_comm->WriteCommData(bytes));
    QCOMPARE(m_pty->read(bytes.size()), bytes);
}

void TestSerialPort::writeRefused_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("never opened") << false << false << QByteArray("\x11R");
    QTest::newRow("after StopComm") << true << true << QByteArray("\x11R");
    QTest::newRow("empty while open") << true << false << QByteArray();
}

void TestSerialPort::writeRefused()
{
    QFETCH(bool, open);
    QFETCH(bool, stopped);
    QFETCH(QByteArray, bytes);

    if (open)
        m_comm->StartComm();
    if (stopped) {
        m_comm->StopComm();
        QVERIFY(!m_comm->isOpen());
    }
    QVERIFY(!m_comm->WriteCommData(bytes));
    QCOMPARE(m_pty->readFor(100), QByteArray());
}

void TestSerialPort::openErrors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    const QString notOpened = QStringLiteral("Error opening serial port");
    const QString notComm = QStringLiteral("File handle is not a comm handle ");
    QTest::newRow("missing device") << "/dev/ttyTorvikMissing9" << notOpened;
    QTest::newRow("missing short name") << "ttyTorvikMissing9" << notOpened;
    QTest::newRow("empty name") << "" << notOpened;
    QTest::newRow("folder") << "<dir>" << notOpened;
    // /dev/null under a name of its own: Qt's lock file is named after the
    // path, and another test process may be opening /dev/null meanwhile.
    QTest::newRow("/dev/null") << "<dir>/null" << notComm;
    QTest::newRow("plain file") << "<dir>/profile.el" << notComm;
}

void TestSerialPort::openErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    name.replace(QStringLiteral("<dir>"), dir.path());
    if (name.endsWith(QStringLiteral("/null")))
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), name));
    if (name.endsWith(QStringLiteral(".el"))) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Basic]\r\n");
    }

    QtSerialComm comm;
    comm.setCommName(name);
    comm.setBaudRate(1200);
    QCOMPARE(openError(comm), text);
    QVERIFY(!comm.isOpen());
    QVERIFY(!comm.WriteCommData("\x11R"));
    comm.StopComm();  // harmless on a port that never opened
}

void TestSerialPort::secondOpenerIsRefused()
{
    m_comm->StartComm();
    QtSerialComm other;
    other.setCommName(m_pty->slavePath());
    QCOMPARE(openError(other), QStringLiteral("Error opening serial port"));
    QVERIFY(!other.isOpen());

    // The first opener is untouched and still talks both ways.
    QVERIFY(m_comm->WriteCommData("\x11R"));
    QCOMPARE(m_pty->read(2), QByteArray("\x11R"));
    QVERIFY(m_pty->write("Q"));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 1, 5000);
    QCOMPARE(m_chunks->at(0).at(0).toByteArray(), QByteArray("Q"));
}

void TestSerialPort::startWhileOpenChangesNothing()
{
    m_comm->StartComm();
    PtyPair elsewhere;
    QVERIFY(elsewhere.isValid());
    m_comm->setCommName(elsewhere.slavePath());

    QCOMPARE(openError(*m_comm), QStringLiteral("This serial port already opened"));
    QVERIFY(m_comm->isOpen());
    // Still the first pty, not reopened on the new name.
    QVERIFY(m_comm->WriteCommData("\x11S"));
    QCOMPARE(m_pty->read(2), QByteArray("\x11S"));
    QCOMPARE(elsewhere.readFor(100), QByteArray());
    QVERIFY(m_pty->write("S"));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 1, 5000);
}

void TestSerialPort::peerVanishes_data()
{
    QTest::addColumn<int>("queuedWrite");

    QTest::newRow("idle") << 0;
    // More than the pty takes at once, so Qt still holds bytes to send.
    QTest::newRow("write in flight") << 256 * 1024;
}

void TestSerialPort::peerVanishes()
{
    QFETCH(int, queuedWrite);
    const qsizetype descriptorsClosed = openDescriptors();
    m_comm->StartComm();
    if (queuedWrite > 0)
        QVERIFY(m_comm->WriteCommData(counting(queuedWrite)));

    QSignalSpy lost(m_comm.get(), &SerialComm::portLost);
    m_pty->closeMaster();

    // The hung-up device keeps reporting itself readable; the component
    // must let go of it rather than spin on it, and says so once.
    QTRY_VERIFY_WITH_TIMEOUT(!m_comm->isOpen(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(openDescriptors(), descriptorsClosed - 1, 5000);  // less the master
    QVERIFY(!m_comm->WriteCommData("\x11R"));
    QCOMPARE(m_chunks->size(), 0);

    m_comm->StopComm();
    QVERIFY(!m_comm->isOpen());
    QCOMPARE(lost.size(), 1);
    // The pty is gone with its master: reopening fails cleanly, and a
    // new device works with the same object.
    QCOMPARE(openError(*m_comm), QStringLiteral("Error opening serial port"));
    QVERIFY(!m_comm->isOpen());

    PtyPair replacement;
    QVERIFY(replacement.isValid());
    m_comm->setCommName(replacement.slavePath());
    m_comm->StartComm();
    QVERIFY(m_comm->WriteCommData("\x11T"));
    QCOMPARE(replacement.read(2), QByteArray("\x11T"));
    m_comm->StopComm();
}

void TestSerialPort::stopDropsUnsentBytes()
{
    m_comm->StartComm();
    const QByteArray big = counting(256 * 1024);
    QVERIFY(m_comm->WriteCommData(big));
    QTest::qWait(100);  // Qt fills the device's queue, the rest waits in Qt
    m_comm->StopComm();

    // Restarted, the next write is not stuck behind the rest of the old one.
    m_comm->StartComm();
    QVERIFY(m_comm->WriteCommData("\x11R"));
    QByteArray received;
    QVERIFY(waitUntil([&] {
        received += m_pty->readFor(10);
        return received.endsWith("\x11R");
    }));
    QVERIFY2(received.size() < big.size(), QByteArray::number(received.size()));
}

void TestSerialPort::restartDropsWhatCameBefore_data()
{
    QTest::addColumn<bool>("held");
    QTest::newRow("closed and opened") << false;
    // The command line's hold: the same, without giving the device up.
    QTest::newRow("held") << true;
}

void TestSerialPort::restartDropsWhatCameBefore()
{
    QFETCH(bool, held);
    m_comm->setHeld(held);
    m_comm->StartComm();
    QVERIFY(m_pty->write("\x52\x18\x01"));
    QVERIFY(waitUntil([this] { return m_comm->pendingBytes() == 3; }));

    // Bytes read but not yet handed on are dropped by StopComm...
    m_comm->StopComm();
    QVERIFY(!m_comm->isOpen());
    QCOMPARE(m_comm->pendingBytes(), 0);
    QVERIFY(!m_comm->WriteCommData("\x11R"));
    QTest::qWait(3 * ChunkAssembler::SilenceMs);
    QCOMPARE(m_chunks->size(), 0);

    // Held, no one else can open the port meanwhile.
    QtSerialComm other;
    other.setCommName(m_pty->slavePath());
    QCOMPARE(openError(other), held ? QStringLiteral("Error opening serial port") : QStringLiteral("<opened>"));
    other.StopComm();

    // ...and bytes that reached the device while it was closed: by
    // StartComm, or as they come while it is held.
    QVERIFY(m_pty->write("\x54\x06"));
    QTRY_COMPARE_WITH_TIMEOUT(m_pty->slaveQueued(), held ? 0 : 2, 5000);
    m_comm->StartComm();
    QCOMPARE(m_pty->slaveQueued(), 0);

    QVERIFY(m_pty->write("\x53\x0B"));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 1, 5000);
    QCOMPARE(m_chunks->at(0).at(0).toByteArray(), QByteArray("\x53\x0B"));

    // Let go, the port is closed for good and free for others.
    m_comm->setHeld(false);
    m_comm->StopComm();
    QCOMPARE(openError(other), QStringLiteral("<opened>"));
}

void TestSerialPort::restartInsideChunkHandler_data()
{
    QTest::addColumn<int>("size");

    QTest::newRow("chunk ended by silence") << 26;
    QTest::newRow("chunk ended at 1024 bytes") << 1024;
}

void TestSerialPort::restartInsideChunkHandler()
{
    QFETCH(int, size);
    m_comm->StartComm();
    // The program restarts the port from its receive handler after every
    // completed exchange; the component must survive being closed and
    // reopened from inside its own delivery.
    int restarts = 0;
    connect(m_comm.get(), &SerialComm::ReceiveData, this, [&] {
        m_comm->StopComm();
        m_comm->StartComm();
        ++restarts;
    });

    QVERIFY(m_pty->write(counting(size)));
    QTRY_COMPARE_WITH_TIMEOUT(restarts, 1, 5000);
    QVERIFY(m_comm->isOpen());
    QVERIFY(m_pty->write("\x54\x06"));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 2, 5000);
    QCOMPARE(m_chunks->at(1).at(0).toByteArray(), QByteArray("\x54\x06"));
    QVERIFY(m_comm->WriteCommData("\x11T"));
    QCOMPARE(m_pty->read(2), QByteArray("\x11T"));
}

void TestSerialPort::chunksReachNestedLoop_data()
{
    restartInsideChunkHandler_data();
}

void TestSerialPort::chunksReachNestedLoop()
{
    QFETCH(int, size);
    m_comm->StartComm();
    // A modal box opened by the receive handler runs a nested event loop;
    // the next reply must still be delivered while it is open.
    bool nestedDelivery = false;
    bool inHandler = false;
    connect(m_comm.get(), &SerialComm::ReceiveData, this, [&](const QByteArray &chunk) {
        if (inHandler) {
            nestedDelivery = chunk == "\x54\x06";
            return;
        }
        inHandler = true;
        QTimer::singleShot(0, this, [&] { QVERIFY(m_pty->write("\x54\x06")); });
        QEventLoop box;
        QTimer::singleShot(3000, &box, &QEventLoop::quit);
        connect(m_comm.get(), &SerialComm::ReceiveData, &box, &QEventLoop::quit);
        box.exec();
        inHandler = false;
    });

    QVERIFY(m_pty->write(counting(size)));
    QTRY_COMPARE_WITH_TIMEOUT(m_chunks->size(), 2, 5000);
    QTRY_VERIFY(!inHandler);
    QVERIFY(nestedDelivery);
}

void TestSerialPort::portListOrder_data()
{
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<QStringList>("head");

    const QString demo = QStringLiteral("Demo controller");
    QTest::newRow("system only") << QStringList() << false << QStringList();
    QTest::newRow("demo") << QStringList() << true << QStringList{demo};
    QTest::newRow("extras in given order, repeats kept")
        << QStringList{"/dev/rfcomm0", "ttyB", "ttyA", "ttyB"} << false
        << QStringList{"/dev/rfcomm0", "ttyB", "ttyA", "ttyB"};
    QTest::newRow("demo before extras")
        << QStringList{"/dev/pts/7", "COM3"} << true << QStringList{demo, "/dev/pts/7", "COM3"};
}

void TestSerialPort::portListOrder()
{
    QFETCH(QStringList, extra);
    QFETCH(bool, demo);
    QFETCH(QStringList, head);

    QStringList system;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        system << info.portName();
    QCOMPARE(ListSerialPorts(extra, demo), head + system);
}

// The kernel's tty folder is read in place of QSerialPortInfo; on this
// machine both must give the same names in the same order.
void TestSerialPort::sysfsPortsAsQtListsThem()
{
    if (!QFileInfo::exists(QStringLiteral("/sys/class/tty")))
        QSKIP("no /sys/class/tty here");
    QStringList qt;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        qt << info.portName();
    const std::optional<QStringList> sysfs = sysfsSerialPorts();
    QVERIFY(sysfs);
    QCOMPARE(*sysfs, qt);
}

// A made-up tty folder: what counts as a serial port, and the order (by the
// device's path, not by name).
void TestSerialPort::sysfsPortsFilteredAndOrdered()
{
    QTemporaryDir root;
    const QString r = root.path();
    QDir(r).mkpath(QStringLiteral("class/tty"));
    QDir(r).mkpath(QStringLiteral("dev"));
    QDir(r).mkpath(QStringLiteral("bus/pnp/drivers/serial"));
    QDir(r).mkpath(QStringLiteral("bus/platform/drivers/serial8250"));
    QDir(r).mkpath(QStringLiteral("bus/usb-serial/drivers/ftdi_sio"));
    // name -> device path under devices/, parent device (empty: none) and its driver
    const struct {
        const char *name;
        const char *path;
        const char *parent;
        const char *driver;
    } ttys[] = {
        {"tty0", "virtual/tty/tty0", "", ""},
        {"console", "virtual/tty/console", "", ""},
        {"rfcomm3", "virtual/tty/rfcomm3", "", ""},
        {"rfcomm256", "virtual/tty/rfcomm256", "", ""},
        {"rfcommX", "virtual/tty/rfcommX", "", ""},
        {"tnt1", "virtual/tty/tnt1", "", ""},
        {"ttyGS0", "virtual/tty/ttyGS0", "", ""},
        {"ttyS9", "pnp0/00:09/tty/ttyS9", "pnp0/00:09", "pnp/drivers/serial"},
        {"ttyS10", "pnp0/00:10/tty/ttyS10", "pnp0/00:10", "pnp/drivers/serial"},
        {"ttyS1", "platform/serial8250/tty/ttyS1", "platform/serial8250", "platform/drivers/serial8250"},
        {"ttyUSB0", "pci0000:00/usb1/1-1/ttyUSB0/tty/ttyUSB0", "pci0000:00/usb1/1-1/ttyUSB0",
         "usb-serial/drivers/ftdi_sio"},
    };
    for (const auto &t : ttys) {
        const QString device = r + QStringLiteral("/devices/") + QLatin1String(t.path);
        QVERIFY(QDir(r).mkpath(device));
        QVERIFY(QFile::link(device, r + QStringLiteral("/class/tty/") + QLatin1String(t.name)));
        if (*t.parent) {
            const QString parent = r + QStringLiteral("/devices/") + QLatin1String(t.parent);
            QVERIFY(QFile::link(parent, device + QStringLiteral("/device")));
            QFile::link(r + QStringLiteral("/bus/") + QLatin1String(t.driver), parent + QStringLiteral("/driver"));
        }
    }

    // ttyS1 is a legacy 8250 port without a device node that says it is there.
    const std::optional<QStringList> ports = sysfsSerialPorts(r + QStringLiteral("/class/tty"), r + QStringLiteral("/dev"));
    QVERIFY(ports);
    QCOMPARE(*ports, (QStringList{"ttyUSB0", "ttyS9", "ttyS10", "rfcomm3", "tnt1", "ttyGS0"}));
    QCOMPARE(sysfsSerialPorts(r + QStringLiteral("/missing")), std::nullopt);
}

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
