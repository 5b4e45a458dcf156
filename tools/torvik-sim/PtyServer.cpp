/*
 * Carries bytes between a pseudo-terminal and a SimController, with one SimLine for each
 * direction. open() sets up the terminal and a read notifier; readMaster() then passes what a
 * client wrote to m_toController, whose arrived signal feeds the controller. Replies return as
 * bursts, go through m_fromController with their pauses and end in writeMaster(). Reading depends
 * on the event loop, so nothing is received before open() has succeeded and the loop runs.
 */
#include "PtyServer.h"

#include "Protocol.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Has to be called straight after the failing call, since any later library call may overwrite
// errno.
QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyServer::PtyServer(SimController *controller, QObject *parent) : QObject(parent), m_controller(controller)
{
    connect(&m_toController, &SimLine::arrived, m_controller, &SimController::receive);
    connect(m_controller, &SimController::frameReceived, this,
            [this](const QByteArray &frame) { log("frame", frame); });
    connect(m_controller, &SimController::replyReady, this, [this](const QList<SimBurst> &bursts) {
        for (const SimBurst &burst : bursts) {
            log("reply", burst.bytes);
            m_fromController.send(burst.bytes, burst.pauseMs);
        }
    });
    connect(&m_fromController, &SimLine::arrived, this, &PtyServer::writeMaster);
}

PtyServer::~PtyServer()
{
    // The notifier goes before the descriptor it watches is closed, so that it never watches a
    // closed or reused number.
    m_notifier.reset();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
}

// On failure, descriptors opened so far stay in the members and the destructor closes them.
bool PtyServer::open(QString *error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        *error = systemError("posix_openpt");
        return false;
    }
    // Both steps must come before the slave is opened, which fails while the terminal is still
    // locked.
    if (::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        *error = systemError("grantpt/unlockpt");
        return false;
    }
    const char *name = ::ptsname(m_master);
    if (!name) {
        *error = systemError("ptsname");
        return false;
    }
    // ptsname() returns a buffer that its next call may overwrite, so the path is copied for
    // slavePath().
    m_slavePath = QString::fromLocal8Bit(name);

    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        *error = systemError("open slave");
        return false;
    }
    // Raw both ways: no echo, no line editing, no flow-control characters,
    // every byte value passes unchanged.
    termios tio{};
    if (::tcgetattr(m_slave, &tio) != 0) {
        *error = systemError("tcgetattr");
        return false;
    }
    ::cfmakeraw(&tio);
    static_assert(Protocol::BaudRate == 1200, "the termios speed below is the protocol's");
    ::cfsetispeed(&tio, B1200);
    ::cfsetospeed(&tio, B1200);
    if (::tcsetattr(m_slave, TCSANOW, &tio) != 0) {
        *error = systemError("tcsetattr");
        return false;
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);

    // The master was made non-blocking just before, because readMaster() reads until nothing is
    // left and would otherwise hang the event loop on its last read().
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &PtyServer::readMaster);
    return true;
}

void PtyServer::setPaced(bool paced)
{
    m_toController.setPaced(paced);
    m_fromController.setPaced(paced);
}

void PtyServer::readMaster()
{
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            const QByteArray bytes(buffer, n);
            log("received", bytes);
            m_toController.send(bytes);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return; // EAGAIN: all read
    }
}

// A pseudo-terminal has no line speed: the pacing comes from SimLine. When
// nobody reads the device and its queue is full, bytes are lost as on a
// line with nobody listening.
void PtyServer::writeMaster(const QByteArray &bytes)
{
    // write() may take only part of the data. If 10 of 16 bytes fit, done is 10 and the next turn
    // offers the remaining 6.
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            // Only the unwritten tail is logged; the bytes before it are already in the terminal's
            // queue.
            log("lost", bytes.sliced(done));
            return;
        }
    }
}

void PtyServer::log(const char *what, const QByteArray &bytes) const
{
    if (m_verbose)
        std::fprintf(stderr, "torvik-sim: %s %s\n", what, bytes.toHex(' ').constData());
}
