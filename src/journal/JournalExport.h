#pragma once

#include "Journal.h"

#include <QByteArray>
#include <QJsonObject>
#include <vector>

// The journal's jobs as others read them: one CSV line per job (RFC 4180,
// a header line, UTF-8) or one JSON object per job.
namespace JournalExport {

QByteArray csv(const std::vector<JobRecord> &jobs);
// The same a line at a time, for a file written as the jobs are read.
QByteArray csvHeader();
QByteArray csvLine(const JobRecord &job);
QJsonObject json(const JobRecord &job);
// The changed fields in one line: "Current Limit [Amps] 20 -> 30; ...".
QString changesLine(const JobRecord &job);
// The job's backup is no longer where the journal says: only known for a
// job of this computer (another bench's files are not looked for).
bool backupGone(const JobRecord &job);

} // namespace JournalExport
