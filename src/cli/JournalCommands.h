#pragma once

#include "ControllerInfo.h"
#include "Journal.h"
#include "WriteJournal.h"
#include "ProfileDiff.h"
#include "ProfileValues.h"

#include <QString>
#include <exception>
#include <memory>
#include <vector>

namespace CommandLine {
struct Invocation;
}

// torvik-cli's journal: the journal a command names, and the record of each write.
namespace JournalCommands {

struct JournalOptions {
    static JournalOptions of(const CommandLine::Invocation &invocation);

    QString journal;      // --journal URL or file; empty: the SQLite file in the data folder
    QString label;        // --label TEXT
    QString operatorName; // --operator NAME
    QString port;         // the port this run writes through
};

// The journal the options name; JournalError when it cannot be opened.
std::shared_ptr<Journal> openJournal(const JournalOptions &options);

// Labels and operators longer than the journal takes: refused before
// anything is sent (Failure, exit code 2).
void refuseLongNames(const JournalOptions &options);

// One `write` as a job (WriteJournal): stored as started when made (before
// the first frame), each block's answer noted, completed when every block
// has been accepted or one was refused, or by brokeOff(). Left open when the
// exchange breaks off by another exception: then completed as "no answer".
// A journal that cannot be written costs one line on standard error, never
// the write. `profileSha256` is the profile file's as it was loaded.
class WriteJob {
public:
    WriteJob(const JournalOptions &options, const ControllerInfo &identity, const ProfileFields &held,
             const ProfileFields &profile, const QString &profilePath, const QString &profileSha256,
             const QString &backup, const QString &checks);
    ~WriteJob();
    WriteJob(const WriteJob &) = delete;
    WriteJob &operator=(const WriteJob &) = delete;

    void answered(BlockCode block, int code);
    // The exchange broke off: the port closed or failed (PortLost), or the
    // controller went silent (NoAnswer).
    void brokeOff(JobOutcome result, const QString &detail);
    void readBack(const std::vector<FieldDifference> &differences);
    // Stopped by a signal before every block was answered: completed as
    // failed, with what stopped it.
    void stopped(const QString &detail);

private:
    WriteJournal m_record;
    int m_exceptions = 0;
};

} // namespace JournalCommands
