// torvik-cli history: the journal's jobs, newest first, as lines, JSON or CSV.

#include "Commands.h"

#include "Console.h"
#include "Invocation.h"
#include "JournalCommands.h"
#include "JournalExport.h"
#include "Report.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace CommandLine {

Result history(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        if (o.json && o.csv)
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "give either --json or --csv, not both")};
        JobFilter filter;
        filter.label = o.label;
        if (!o.since.isEmpty()) {
            filter.since = QDate::fromString(o.since, Qt::ISODate);
            if (!filter.since.isValid())
                throw Failure{ExitUsage, QCoreApplication::translate("Cli", "--since wants a date YYYY-MM-DD, not '%1'")
                                             .arg(o.since)};
        }
        std::vector<JobRecord> jobs;
        try {
            jobs = JournalCommands::openJournal(JournalCommands::JournalOptions::of(o))->jobs(filter);
        } catch (const JournalError &error) {
            throw Failure{ExitUsage, error.text()};
        }
        if (o.csv) {
            // CSV is a file's content: the closing line goes to standard error.
            console.data(JournalExport::csv(jobs));
            result.closingToStderr = true;
            result.ownJson = true;
        } else if (o.json) {
            QJsonArray list;
            for (const JobRecord &job : jobs)
                list.append(JournalExport::json(job));
            console.data(QJsonDocument(list).toJson());
            result.ownJson = true;
        } else {
            for (const JobRecord &job : jobs) {
                const QStringList cells{QString::number(job.id),
                                        job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                        job.start.label,
                                        job.start.identity.model + u' ' + job.start.identity.firmwareVersion,
                                        resultName(job.result),
                                        JournalExport::changesLine(job)};
                console.line(cells.join(u'\t'));
            }
        }
        result.summary = QCoreApplication::translate("Cli", "%1 job(s) listed").arg(jobs.size());
    });
}

} // namespace CommandLine
