// The torvik-sim program: started as a user starts it, talked to through
// the pseudo-terminal it prints, and stopped by a signal.

#include "Frames.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Runs the built simulator as a separate process, takes the device path from the first line it
// prints, writes request bytes to that device and compares the bytes that come back. start() and
// stop() work on one QProcess that the tests share, and cleanup() ends whatever a failed test left
// running so that the next one can start. The tables pair command-line arguments with the bytes
// sent and expected. Refused options are tested without start(), because there the program has to
// end by itself and print no path.
const QString SimPath = QStringLiteral(TORVIK_BIN_DIR "/tools/torvik-sim/torvik-sim");

// fromHex() skips the spaces, so bytes can be written in readable groups.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

const QByteArray DefaultInfoReply = hex("51 10 54 52 56 4b 4d 33 35 30 31 30 32 31 30 33 02 19 cf");
const QByteArray ThrottleReply = hex("54 06 0b 23 00 ff 19 0a aa");

// The device end a program opens, raw as a serial port.
class Device {
public:
    // O_NOCTTY keeps the device from becoming the controlling terminal of this process. A failed
    // open leaves -1, which isOpen() reports and the destructor skips.
    explicit Device(const QString &path) : m_fd(::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY))
    {
        termios tio{};
        // Without raw mode the terminal would hold input back until a line end, echo it and
        // translate carriage returns, which breaks binary replies.
        if (m_fd >= 0 && ::tcgetattr(m_fd, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_fd, TCSANOW, &tio);
        }
    }
    ~Device()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The destructor closes the descriptor, so a copy would close it a second time.
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    bool isOpen() const { return m_fd >= 0; }

    bool write(const QByteArray &bytes)
    {
        // A write that takes just part of the bytes counts as failed and is not continued.
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }

    // What arrives until `count` bytes are in or the time is up.
    QByteArray read(qsizetype count, int timeoutMs = 10000)
    {
        QByteArray got;
        const QDeadlineTimer deadline(timeoutMs);
        // May return more than count, since one read takes up to 256 bytes, so surplus bytes that
        // come along make the comparison fail. On a timeout it returns the shorter part that came.
        while (got.size() < count && !deadline.hasExpired()) {
            pollfd p{m_fd, POLLIN, 0};
            // poll() takes a negative time as no limit, so the remaining time is held at 0 or
            // above. After a timeout or an error the loop condition decides whether to go on.
            if (::poll(&p, 1, int(std::max<qint64>(deadline.remainingTime(), 0))) <= 0)
                continue;
            char buffer[256];
            // An interrupted or empty read is tried again until the deadline. Other errors end the
            // loop with what has arrived so far.
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n > 0)
                got.append(buffer, n);
            else if (n < 0 && errno != EINTR && errno != EAGAIN)
                break;
        }
        return got;
    }

private:
    int m_fd;
};

} // namespace

class TestTorvikSim : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void answers_data();
    void answers();
    void survivesThePortReopening();
    void stopsOnSignal_data();
    void stopsOnSignal();
    void refusesBadOptions_data();
    void refusesBadOptions();

private:
    // Starts the program and gives the device from its first line.
    QString start(const QStringList &arguments);
    bool stop(int signal);

    // One process object for all tests. It cannot be started again while it runs, which is why
    // cleanup() waits for the end.
    QProcess m_process;
};

void TestTorvikSim::init()
{
    // When a check fails in init(), QtTest skips the test function, so a missing program is
    // reported by this message.
    QVERIFY2(QFileInfo(SimPath).isExecutable(), qPrintable(SimPath + QStringLiteral(" is not built")));
    // The program must not depend on its input: it is stopped by signals.
    m_process.setStandardInputFile(QProcess::nullDevice());
}

void TestTorvikSim::cleanup()
{
    if (m_process.state() != QProcess::NotRunning) {
        // kill() rather than a signal the program handles, since that handling may be just what
        // failed.
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString TestTorvikSim::start(const QStringList &arguments)
{
    m_process.start(SimPath, arguments);
    if (!m_process.waitForStarted(10000))
        return {};
    const QDeadlineTimer deadline(20000);
    // Waits in short steps for a complete line and gives up when the program ends or 20 seconds
    // pass. The caller then gets an empty or partial text.
    while (!m_process.canReadLine() && !deadline.hasExpired() && m_process.state() == QProcess::Running)
        m_process.waitForReadyRead(100);
    return QString::fromLocal8Bit(m_process.readLine()).trimmed();
}

bool TestTorvikSim::stop(int signal)
{
    ::kill(pid_t(m_process.processId()), signal);
    // Tells just that the process ended in time. How it ended is checked in stopsOnSignal.
    return m_process.waitForFinished(20000);
}

void TestTorvikSim::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray info = Frames::infoRequest();
    const QByteArray readThrottle = Frames::readRequest(bcThrottle);

    QTest::newRow("default identity") << QStringList{} << info << DefaultInfoReply;
    // The options come back in the reply: voltage 3 as 03 and maximum current 40 as 28 in hex,
    // followed by a final byte that differs from the default reply's.
    QTest::newRow("identity from the command line")
        << QStringList{"--manufacturer", "ABCD", "--model", "X9Z1", "--hw", "21", "--fw", "3040",
                       "--nominal-voltage", "3", "--max-current", "40"}
        << info << hex("51 10 41 42 43 44 58 39 5a 31 32 31 33 30 34 30 03 28 dc");
    // The write is answered with 54 04 here, where an accepted write gives 54 06 as in the row
    // with the kept value.
    QTest::newRow("fixed answer code") << QStringList{"--answer-code", "throttle=4"}
                                       << Frames::writeFrame(bcThrottle, hex("0b 23 00 ff 19 0a")) << hex("54 04");
    // A skipped answer shows as the next reply coming first.
    QTest::newRow("information from the 2nd") << QStringList{"--answer-info-from", "2"} << info + info + readThrottle
                                              << DefaultInfoReply + ThrottleReply;
    // The write is accepted, the read shows the kept start current 20.
    QTest::newRow("keeps another value")
        << QStringList{"--keep-value", "throttle:5=20"}
        << Frames::writeFrame(bcThrottle, hex("0b 23 00 ff 19 0a")) + readThrottle
        << hex("54 06") + hex("54 06 0b 23 00 ff 19 14 b4");
    // The read behind the ignored request shows that the program still answers.
    QTest::newRow("silent to information") << QStringList{"--silent-to", "info"} << info + readThrottle
                                           << ThrottleReply;
    QTest::newRow("garbage for reads") << QStringList{"--garbage", "--only", "read"} << readThrottle + info
                                       << hex("e5 00 ff 7e") + DefaultInfoReply;
}

void TestTorvikSim::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, expected);

    const QString path = start(arguments);
    // A failed start gives an empty or other text, which is printed here before anything tries to
    // open it.
    QVERIFY2(path.startsWith(QStringLiteral("/dev/")), qPrintable(path));
    Device device(path);
    QVERIFY(device.isOpen());
    QVERIFY(device.write(sent));
    QCOMPARE(device.read(expected.size()).toHex(' '), expected.toHex(' '));
    QVERIFY(stop(SIGTERM));
}

// A port restart closes and reopens the device; the controller goes on.
void TestTorvikSim::survivesThePortReopening()
{
    const QString path = start({});
    QVERIFY(!path.isEmpty());
    {
        // The inner scope closes the device before it is opened again, so the two never overlap.
        Device device(path);
        QVERIFY(device.write(Frames::infoRequest()));
        QCOMPARE(device.read(DefaultInfoReply.size()), DefaultInfoReply);
    }
    Device device(path);
    QVERIFY(device.isOpen());
    // A different request from the first one, so a late copy of the first reply could not pass for
    // its answer.
    QVERIFY(device.write(Frames::readRequest(bcThrottle)));
    QCOMPARE(device.read(ThrottleReply.size()), ThrottleReply);
    QVERIFY(stop(SIGTERM));
}

void TestTorvikSim::stopsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestTorvikSim::stopsOnSignal()
{
    QFETCH(int, signal);
    QVERIFY(!start({}).isEmpty());
    QVERIFY(stop(signal));
    // A process ended by an unhandled signal would be reported as CrashExit, so a normal exit with
    // code 0 shows that the program caught the signal and finished by itself.
    QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process.exitCode(), 0);
}

void TestTorvikSim::refusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("answer code without a block") << QStringList{"--answer-code", "7"};
    QTest::newRow("unknown block") << QStringList{"--answer-code", "brake=3"};
    // The first value that no longer fits in one byte.
    QTest::newRow("nominal voltage past 255") << QStringList{"--nominal-voltage", "256"};
    QTest::newRow("manufacturer too long") << QStringList{"--manufacturer", "ABCDE"};
    QTest::newRow("unknown request kind") << QStringList{"--silent-to", "info,erase"};
    // The throttle block has six bytes, numbered 0 to 5. Byte 5 is accepted in answers_data, so 6
    // is the first one outside.
    QTest::newRow("kept byte past the block") << QStringList{"--keep-value", "throttle:6=1"};
    QTest::newRow("kept byte without a value") << QStringList{"--keep-value", "throttle:5"};
    QTest::newRow("unknown option") << QStringList{"--frobnicate"};
}

void TestTorvikSim::refusesBadOptions()
{
    QFETCH(QStringList, arguments);
    m_process.start(SimPath, arguments);
    QVERIFY(m_process.waitForFinished(20000));
    QCOMPARE(m_process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_process.exitCode(), 1);
    // Standard output is where the device path is expected, so a refused start must leave it empty
    // and explain itself on standard error.
    QVERIFY(m_process.readAllStandardOutput().isEmpty());
    QVERIFY(!m_process.readAllStandardError().isEmpty());
}

// No window is shown, so the tests need no display.
QTEST_GUILESS_MAIN(TestTorvikSim)
#include "tst_torviksim.moc"
