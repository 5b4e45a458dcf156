#include "AutomaticBackup.h"

#include "Backups.h"

void AutomaticBackup::connected(const ControllerInfo &info)
{
    m_info = info;
    m_read.clear();
}

void AutomaticBackup::blockRead(BlockCode block, const std::vector<int> &decoded)
{
    m_values.setBlock(block, decoded);
    m_read.insert(block);
}

std::optional<QString> AutomaticBackup::beforeWrite(BlockCode block, const QString &label)
{
    if (!due()) {
        m_read.erase(block);
        return std::nullopt;
    }
    const QString path = Backups::save(m_values, m_info.model, m_info.firmwareVersion, QDateTime::currentDateTime(), label);
    m_read.clear();
    return path;
}
