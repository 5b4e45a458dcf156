#pragma once

#include "JobRecorder.h"
#include "ProfileDiff.h"

#include <QString>
#include <memory>
#include <vector>

class ProfileFields;

// One record of a write, for the window and torvik-cli alike: it assembles
// the job (program, version, workstation, the values before and sent, the
// profile when the values sent are its own, absolute paths), records it
// through a JobRecorder and formats the read-back. Like the recorder it never
// throws: a journal that cannot be written costs a notice, never the write.
class WriteJournal {
public:
    // What the caller knows when the write starts.
    struct Facts {
        QString program;      // "torvik-programmer", "torvik-cli"
        QString operatorName;
        QString label;
        ControllerInfo identity;
        BlockValues before;   // empty where the controller's values were not read
        BlockValues sent;     // what the frames carry
        QString profileFile;  // the profile file the values came from, or empty
        // Its SHA-256 when it was loaded (empty: hashed now, and only when the
        // file still holds the values sent).
        QString profileSha256;
        QString backup;
        QString checks;
        QString port;         // the serial port, as the program names it
    };

    // `journal` may be null (it could not be made): every job then costs a notice.
    WriteJournal(std::shared_ptr<Journal> journal, JobRecorder::Notice notice);

    void begin(const Facts &facts);
    bool active() const { return m_recorder.active(); }
    qint64 lastJob() const { return m_recorder.lastJob(); }
    void answered(BlockCode block, int code, bool last) { m_recorder.answered(block, code, last); }
    void setBackup(const QString &path);
    void end(JobOutcome result, const QString &detail = {}) { m_recorder.end(result, detail); }
    // The read-back: `differences` between what was written (left) and what
    // the controller holds (right); the words name the two sides in the
    // record ("written 30, read 25").
    void readBack(const std::vector<FieldDifference> &differences, const QString &left = QStringLiteral("written"),
                  const QString &right = QStringLiteral("read"));

    // The SHA-256 of a file's bytes as hex; empty when it cannot be read.
    static QString fileSha256(const QString &path);

private:
    JobRecorder m_recorder;
};
