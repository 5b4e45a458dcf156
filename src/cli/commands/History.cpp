// torvik-cli history: the journal's jobs, newest first, as lines, JSON or CSV.

#include "Commands.h"

#include "Console.h"
#include "Invocation.h"
#include "JournalCommands.h"
#include "JournalExport.h"
#include "Report.h"

#include <QCoreApplication>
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
        if (!o.limit.isEmpty()) {
            bool ok = false;
            filter.limit = o.limit.toInt(&ok);
            if (!ok || filter.limit <= 0)
                throw Failure{ExitUsage, QCoreApplication::translate("Cli", "--limit wants a number of jobs above 0, "
                                                                            "not '%1'")
                                             .arg(o.limit)};
        }
        // Each job is written as it is read: memory stays flat however many
        // (JSON and CSV in blocks of about 64 KiB).
        qsizetype listed = 0;
        QByteArray pending;
        auto put = [&console, &pending](const QByteArray &bytes) {
            pending += bytes;
            if (pending.size() >= 65536) {
                console.data(pending);
                pending.clear();
            }
        };
        auto each = [&](const JobRecord &job) {
            if (o.csv) {
                put(JournalExport::csvLine(job));
            } else if (o.json) {
                // The layout QJsonDocument gives an array, an object at a time.
                QByteArray object = QJsonDocument(JournalExport::json(job)).toJson();
                object.chop(1);
                object.replace("\n", "\n    ");
                put((listed == 0 ? QByteArrayLiteral("    ") : QByteArrayLiteral(",\n    ")) + object);
            } else {
                const QStringList cells{QString::number(job.id),
                                        job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                        job.start.label,
                                        job.start.identity.model + u' ' + job.start.identity.firmwareVersion,
                                        resultName(job.result),
                                        JournalExport::changesLine(job)};
                // A seventh field only where the job's backup is gone.
                console.line(cells.join(u'\t') +
                             (JournalExport::backupGone(job) ? QStringLiteral("\tbackup gone") : QString()));
            }
            ++listed;
            return true;
        };
        std::shared_ptr<Journal> journal;
        try {
            journal = JournalCommands::openJournal(JournalCommands::JournalOptions::of(o));
            // Nothing is written before the journal answers: a journal that
            // cannot be read is an error, not an empty list.
            journal->storedVersion();
        } catch (const JournalError &error) {
            throw Failure{ExitUsage, error.text()};
        }
        if (o.csv)
            console.data(JournalExport::csvHeader());
        else if (o.json)
            console.data(QByteArrayLiteral("[\n"));
        try {
            journal->eachJob(filter, each);
        } catch (const JournalError &error) {
            console.data(pending);
            throw Failure{ExitUsage, error.text()};
        }
        console.data(pending);
        if (o.csv) {
            // CSV is a file's content: the closing line goes to standard error.
            result.closingToStderr = true;
            result.ownJson = true;
        } else if (o.json) {
            console.data(listed == 0 ? QByteArrayLiteral("]\n") : QByteArrayLiteral("\n]\n"));
            result.ownJson = true;
        }
        const int jobs = int(listed);
        result.summary = QCoreApplication::translate("Cli", "%n job(s) listed", nullptr, jobs);
    });
}

} // namespace CommandLine
