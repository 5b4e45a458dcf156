#pragma once

#include "SystemFolders.h"

#include <QObject>
#include <QTimer>

class QSocketNotifier;

// Tells when serial devices may have come or gone: the system's change
// notifications on the device folder and the kernel's tty folder, never a
// poll and never a port opened. Bursts (a device node made, then renamed and
// given its permissions) become one `changed` once the folders are quiet.
// Where the system gives no notifications, start() says so and nothing is
// watched: the list then changes on rescan only.
class PortWatcher : public QObject {
    Q_OBJECT
public:
    explicit PortWatcher(SystemFolders folders = {}, QObject *parent = nullptr);
    ~PortWatcher() override;

    bool start();
    bool watching() const { return m_handle >= 0; }

    // A device appears in steps; the list is read again when these have passed without another.
    static constexpr int SettleMs = 300;

signals:
    void changed();

private:
    // The system's part, in PortWatcherInotify.cpp where there is one.
    bool startWatching();
    void stopWatching();
    void readNotifications();

    SystemFolders m_folders;
    QTimer m_settle;
    int m_handle = -1;
    QSocketNotifier *m_notifier = nullptr;
};
