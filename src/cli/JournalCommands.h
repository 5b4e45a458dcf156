#pragma once

#include "ControllerInfo.h"
#include "Journal.h"
#include "JobRecorder.h"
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
};

// The journal the options name; JournalError when it cannot be opened.
std::shared_ptr<Journal> openJournal(const JournalOptions &options);

// One `write` as a job: stored as started when made (before the first
// frame), each block's answer noted, completed when every block has been
// accepted or one was refused. Left open when the exchange breaks off by an
// exception: then completed as "no answer". A journal that cannot be written
// costs one line on standard error, never the write.
class WriteJob {
public:
    WriteJob(const JournalOptions &options, const ControllerInfo &identity, const ProfileFields &held,
             const ProfileFields &profile, const QString &profilePath, const QString &backup,
             const QString &checks);
    ~WriteJob();
    WriteJob(const WriteJob &) = delete;
    WriteJob &operator=(const WriteJob &) = delete;

    void answered(BlockCode block, int code);
    void readBack(const std::vector<FieldDifference> &differences);

private:
    JobRecorder m_recorder;
    int m_exceptions = 0;
};

} // namespace JournalCommands
