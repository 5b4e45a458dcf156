/*
 * Plays the far end of a serial line over a pseudo-terminal. The master is non-blocking: write()
 * and read() try the system call first and, when nothing moves, run the Qt event loop and poll for
 * up to 5 ms, until their deadline. timeFirstByte() watches the master from a second thread
 * instead, while the action runs in the caller's. A master of -1 means closed or never opened, and
 * these calls then return at once.
 */
#include "PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <atomic>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool makeRaw(int fd)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0)
        return false;
    ::cfmakeraw(&tio);
    return ::tcsetattr(fd, TCSANOW, &tio) == 0;
}

// Lets queued port I/O and timers run, then waits briefly for the master.
bool pumpAndPoll(int fd, short events)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    pollfd p{fd, events, 0};
    // poll() also reports hang-up and error unasked; the mask leaves only the awaited event.
    return ::poll(&p, 1, 5) > 0 && (p.revents & events);
}

} // namespace

PtyPair::PtyPair()
{
    char name[256] = {};
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0)
        return;
    // The slave end stays open here so the pty outlives every close and
    // reopen by the component under test.
    if (!makeRaw(master) || !makeRaw(slave)
        || ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) != 0) {
        ::close(master);
        ::close(slave);
        // m_master is still -1 here, which is how isValid() learns of the failure.
        return;
    }
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPair::write(const QByteArray &bytes, int timeoutMs)
{
    if (m_master < 0)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // A filling buffer may take only a part: if 4 of 10 bytes go out, the next round starts at
        // offset 4 with 6 left.
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        // Checked after the attempt, so even a time-out of 0 gets one try.
        if (deadline.hasExpired())
            return false;
        pumpAndPoll(m_master, POLLOUT);
    }
    return true;
}

QByteArray PtyPair::read(qsizetype count, int timeoutMs)
{
    QByteArray got;
    if (m_master < 0)
        return got;
    const QDeadlineTimer deadline(timeoutMs);
    char buf[4096];
    while (got.size() < count) {
        // Asks for no more than is still missing, so bytes beyond count stay queued for the next
        // read.
        const ssize_t n = ::read(m_master, buf, size_t(qMin<qsizetype>(count - got.size(), sizeof buf)));
        if (n > 0) {
            got.append(buf, n);
            continue;
        }
        // EIO means no slave is open just now; keep waiting like EAGAIN.
        if (n < 0 && errno != EAGAIN && errno != EINTR && errno != EIO)
            break;
        if (deadline.hasExpired())
            break;
        pumpAndPoll(m_master, POLLIN);
    }
    return got;
}

QByteArray PtyPair::readFor(int ms)
{
    QByteArray got;
    const QDeadlineTimer deadline(ms);
    // The deadline may pass between the loop's test and this call, hence the floor of 1 ms. A
    // round that fills its 4096 bytes early is followed by another.
    while (!deadline.hasExpired())
        got += read(4096, int(qMax<qint64>(1, deadline.remainingTime())));
    return got;
}

PtyPair::Timing PtyPair::timeFirstByte(const std::function<void()> &action, int timeoutMs)
{
    Timing timing;
    if (m_master < 0)
        return timing;
    QElapsedTimer clock;
    std::atomic<qint64> arrival{-1};
    std::atomic<bool> done{false};
    // Started before the thread, so that both times count from the same moment.
    clock.start();
    std::thread watcher([&, fd = m_master] {
        while (!clock.hasExpired(timeoutMs)) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 1) > 0 && (p.revents & POLLIN)) {
                arrival = clock.elapsed();
                break;
            }
        }
        done = true;
    });
    action();
    timing.returned = clock.elapsed();
    // The event loop keeps running: bytes the action only queued go out.
    while (!done) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(1);
    }
    watcher.join();
    timing.firstByte = arrival;
    return timing;
}

qsizetype PtyPair::slaveQueued() const
{
    int queued = 0;
    if (m_slave < 0 || ::ioctl(m_slave, FIONREAD, &queued) != 0)
        return -1;
    return queued;
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    // Keeps a second call, such as the destructor's, from closing a descriptor number that may
    // have been given out again.
    m_master = -1;
}
