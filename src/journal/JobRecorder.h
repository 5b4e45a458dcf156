#pragma once

#include "Journal.h"

#include <QStringList>
#include <functional>
#include <memory>

// One job at a time, written to the journal by the program that writes to
// the controller: begin() before the first frame, the blocks' answers kept
// in memory, end() when the job is over. It never throws and never waits on
// anything but the database (the end of a job is retried for a while, see
// Journal): when the journal cannot be written the write goes on, and
// `notice` is told once per job what is not recorded.
class JobRecorder {
public:
    using Notice = std::function<void(const QString &)>;

    JobRecorder(std::shared_ptr<Journal> journal, Notice notice);

    // Stores the job as started (and incomplete); ends an open one first as
    // incomplete work of the program would be: left as it is.
    void begin(const JobStart &start);
    bool active() const { return m_active; }
    // The id of the job begun last; 0 when it was not recorded.
    qint64 lastJob() const { return m_id; }

    // The controller's answer to a block's write frame: noted, and the job
    // completed when it refused the block, or accepted the job's `last` one.
    void answered(BlockCode block, int code, bool last);
    void blockAnswered(BlockCode block, const QString &answer);
    void setBackup(const QString &path);
    // Completes the job; nothing when none is open.
    void end(JobOutcome result, const QString &detail = {});
    // The read-back of the job begun last, also after it ended.
    void readBack(const QString &result, const QString &detail);

private:
    void failed(const QString &text);

    std::shared_ptr<Journal> m_journal;
    Notice m_notice;
    bool m_active = false;
    bool m_failed = false;
    qint64 m_id = 0;
    QStringList m_blocks;
    QString m_backup;
};

// Text of the once-per-job notice: the job is not in the journal at all,
// or (the end could not be recorded) it shows as incomplete.
QString notRecordedText(const QString &reason);
QString endNotRecordedText(qint64 job, const QString &reason);
