#pragma once

#include "Backups.h"
#include "ControllerInfo.h"
#include "ProfileValues.h"

#include <QString>
#include <optional>
#include <set>
#include <vector>

// The values that this connection has read from the controller, and the
// backup they become before the first write that follows once all three
// blocks have been read. Nothing of it reaches the wire.
class AutomaticBackup {
public:
    // A new connection: the identity names the backups, and the port and
    // identity are noted in them; nothing is kept.
    void connected(const ControllerInfo &info, const QString &port);
    // A block's values as its read reply decoded them.
    void blockRead(BlockCode block, const std::vector<int> &decoded);
    // All three blocks have been read since the last backup.
    bool due() const { return m_read.size() == 3; }

    // Before a write frame of `block` goes out. When a backup is due, saves
    // it (Backups::save) and tells where and how many old ones were pruned; the kept values are then used
    // up, so the writes that follow save nothing until all three blocks have
    // been read again. Otherwise the block's values are forgotten, as the
    // write is about to change them. Throws FileError and keeps everything
    // when the file cannot be saved. A bike label becomes part of the name.
    // `alsoKept`: the backups pruning leaves alone (Backups::prune).
    std::optional<Backups::Saved> beforeWrite(BlockCode block, const QString &label = {},
                                              const std::optional<QStringList> &alsoKept = QStringList());
    // Forgets every kept value (a write goes out without its backup).
    void forget() { m_read.clear(); }

private:
    ControllerInfo m_info;
    QString m_port;
    ProfileValues m_values;
    std::set<BlockCode> m_read;
};
