/*
 * Holds what the watcher does alike on every system: a single-shot timer turns a burst into one
 * `changed`, and start() leaves a running watch alone. Elsewhere than on Linux startWatching()
 * refuses, so watching() stays false.
 */
#include "PortWatcher.h"

PortWatcher::PortWatcher(SystemFolders folders, QObject *parent) : QObject(parent), m_folders(std::move(folders))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &PortWatcher::changed);
}

PortWatcher::~PortWatcher()
{
    stopWatching();
}

bool PortWatcher::start()
{
    return watching() || startWatching();
}

#ifndef Q_OS_LINUX
// No change notifications for serial devices here yet.
bool PortWatcher::startWatching()
{
    return false;
}

void PortWatcher::stopWatching() {}

void PortWatcher::readNotifications() {}
#endif
