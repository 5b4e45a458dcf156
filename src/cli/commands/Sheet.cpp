// torvik-cli sheet: the setup sheet of a job as PDF.

#include "Commands.h"

#include "Console.h"
#include "Invocation.h"
#include "JournalCommands.h"
#include "Report.h"
#include "SetupSheet.h"

#include <QCoreApplication>

namespace CommandLine {

// Both arguments are checked before the journal is opened, so a mistyped command is answered
// without touching it.
Result sheet(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        const QString &jobText = o.arguments.at(0);
        bool ok = false;
        // "abc" and "12x" leave ok false, while "0" and "-3" convert but fail the test for a
        // positive number. All four get the same message.
        const qint64 id = jobText.toLongLong(&ok);
        if (!ok || id <= 0)
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "JOB is a job's number as history gives it, "
                                                                        "not '%1'")
                                         .arg(jobText)};
        if (o.output.isEmpty())
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "sheet needs --output FILE.pdf")};
        std::optional<JobRecord> job;
        try {
            // A journal error becomes a Failure with the usage exit code here, so that takeFailure
            // prints its text like that of a wrong argument.
            job = JournalCommands::openJournal(JournalCommands::JournalOptions::of(o))->job(id);
        } catch (const JournalError &error) {
            throw Failure{ExitUsage, error.text()};
        }
        // An empty optional means the journal was read but has no such job, unlike the journal
        // error above.
        if (!job)
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "the journal holds no job %1").arg(id)};
        SetupSheet::writePdf(*job, o.output); // FileError: exit code 2 as every file
        result.summary =
            QCoreApplication::translate("Cli", "setup sheet of job %1 written to %2").arg(jobText, o.output);
    });
}

} // namespace CommandLine
