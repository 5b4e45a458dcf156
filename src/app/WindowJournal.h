#pragma once

#include "ControllerInfo.h"
#include "WriteJournal.h"
#include "PendingOperation.h"
#include "ProfileDiff.h"
#include "ProfileValues.h"
#include "SessionHost.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <set>

class ControllerSession;

// The window's writes in the journal. WRITE and Write Flash are each one
// job, begun when the button is pressed (before the first frame) and
// completed by the controller's answers, its silence, or Disconnect. The
// journal is made and opened on the first write or when it is shown, never
// at start. A journal that cannot be written does not touch the write; the
// hint line says once that the job is not recorded.
class WindowJournal : public QObject {
    Q_OBJECT
public:
    // `location`: --journal as given; empty: the setting, then the SQLite
    // file in the data folder. `activeFile` gives the profile last loaded or
    // saved; `notice` shows a text in the hint line. `host` gives the
    // fields' states as the session encodes them, so the values recorded as
    // sent are the frame's (a typed value outside its range included).
    WindowJournal(ControllerSession &session, const SessionHost &host, std::function<QString()> activeFile,
                  QString location, std::function<void(const QString &)> notice, QObject *parent = nullptr);

    // The journal (made, not opened, on first use). Throws JournalError for
    // a location that is no journal.
    std::shared_ptr<Journal> journal();
    // The journal's place as the preferences keep it (empty: this computer's
    // SQLite file); --journal, when given, stays in force.
    QString locationSetting() const;
    void setLocationSetting(const QString &url);
    bool locationFixed() const { return !m_location.isEmpty(); }
    // The place --journal names, as the user is shown it.
    QString fixedLocation() const;

    // The backups of the journal's newest Backups::Kept jobs; none when the
    // journal cannot be read.
    std::optional<QStringList> recentBackups();

    // Runs `write` (the session's writeBlock or writeFlash) as one job.
    void record(NextOp op, BlockCode block, const std::function<void()> &write);

    // `port`: the port the connection uses.
    void connected(const ControllerInfo &info, const QString &port);
    void backupSaved(const QString &path);
    // The controller stayed silent; the job ends without an answer.
    void silence(const QString &text);
    void disconnected();
    // Verify's result, the read-back of the job last recorded.
    void verified(const std::vector<FieldDifference> &differences);

    // The settings check's findings as the journal keeps them, for each job.
    void setChecks(std::function<QString()> checks) { m_checks = std::move(checks); }

signals:
    // A job of this program was begun, ended or given its read-back.
    void recorded();

private:
    WriteJournal::Facts factsOf(NextOp op, BlockCode block);
    void answered(BlockCode block, int code);

    ControllerSession &m_session;
    const SessionHost &m_host;
    std::function<QString()> m_activeFile;
    std::function<QString()> m_checks;
    QString m_location;
    std::function<void(const QString &)> m_notice;
    std::shared_ptr<Journal> m_journal;
    std::optional<WriteJournal> m_recorder;
    ControllerInfo m_info;
    QString m_port;
    // What this connection read, and what it has since written.
    ProfileValues m_held;
    std::set<BlockCode> m_heldBlocks;
    BlockValues m_sending;
    BlockCode m_last = bcThrottle;
    bool m_sent = false;
};
