// Linux: inotify on the device folder and the kernel's tty folder.
#include "PortWatcher.h"

#ifdef Q_OS_LINUX

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// The names a serial device can have there; the folders hold much else.
bool mayBeSerial(const char *name)
{
    // A wide test: consoles such as "tty1" pass as well, which costs no more than one needless
    // `changed`.
    const QByteArray n(name);
    return n.startsWith("tty") || n.startsWith("rfcomm") || n.startsWith("tnt");
}

} // namespace

bool PortWatcher::startWatching()
{
    const int handle = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (handle < 0)
        return false;
    constexpr uint32_t events = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    // One watched folder is enough to go on; only when neither can be watched is the handle given
    // up and false returned.
    bool any = false;
    for (const QString &folder : {m_folders.dev, m_folders.sysClassTty()})
        any |= ::inotify_add_watch(handle, QFile::encodeName(folder).constData(), events) >= 0;
    if (!any) {
        ::close(handle);
        return false;
    }
    m_handle = handle;
    m_notifier = new QSocketNotifier(handle, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PortWatcher::readNotifications);
    return true;
}

void PortWatcher::stopWatching()
{
    if (m_handle < 0)
        return;
    // The notifier goes before its descriptor is closed, so that it never watches a closed or
    // reused number. The -1 set last makes a second call return at the top.
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_handle);
    m_handle = -1;
}

void PortWatcher::readNotifications()
{
    // Aligned because the bytes are read in place as inotify_event.
    alignas(inotify_event) char buffer[4096];
    bool relevant = false;
    // Reads until the non-blocking handle has nothing left, so one activation takes in the whole
    // burst.
    for (;;) {
        const ssize_t got = ::read(m_handle, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if (event->len > 0 && mayBeSerial(event->name))
                relevant = true;
            // Notifications were lost: anything may have changed.
            if (event->mask & IN_Q_OVERFLOW)
                relevant = true;
            // `len` counts the name with its padding: a 16-byte header with a `len` of 16 moves on
            // by 32.
            at += ssize_t(sizeof(inotify_event)) + ssize_t(event->len);
        }
    }
    // Starting a running timer begins its wait anew: events at 0 and 200 ms give one `changed` at
    // about 500 ms.
    if (relevant)
        m_settle.start();
}

#endif
