/*
 * Each read reply marks its block in m_read, and the marks alone decide whether m_values may be
 * saved; clearing them is enough to make old values count as unread.
 */
#include "AutomaticBackup.h"

#include "Backups.h"

void AutomaticBackup::connected(const ControllerInfo &info, const QString &port)
{
    m_info = info;
    m_port = port;
    m_read.clear();
}

void AutomaticBackup::blockRead(BlockCode block, const std::vector<int> &decoded)
{
    m_values.setBlock(block, decoded);
    m_read.insert(block);
}

std::optional<Backups::Saved> AutomaticBackup::beforeWrite(BlockCode block, const QString &label,
                                                           const std::optional<QStringList> &alsoKept)
{
    if (!due()) {
        m_read.erase(block);
        return std::nullopt;
    }
    Backups::Saved saved = Backups::save(m_values, m_info, m_port, QDateTime::currentDateTime(), label, alsoKept);
    // Not reached when the save throws, so the backup stays due.
    m_read.clear();
    return saved;
}
