#include "JournalCommands.h"

#include "JournalSettings.h"

#include "BuildSettings.h"
#include "CommandLine.h"
#include "JournalExport.h"
#include "SetupSheet.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace JournalCommands {
namespace {

void out(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void err(const QString &line)
{
    std::fputs(qUtf8Printable(QStringLiteral("torvik-cli: ") + line + u'\n'), stderr);
    std::fflush(stderr);
}

QString &lastErrorText()
{
    static QString text;
    return text;
}

// Usage errors and journal errors end the command alike: exit code 2.
int usage(const QString &text)
{
    lastErrorText() = text;
    err(text);
    return CommandLine::ExitUsage;
}

std::shared_ptr<Journal> openJournal(const JournalOptions &o)
{
    return std::make_shared<Journal>(o.journal.isEmpty() ? JournalLocation::standard()
                                                         : JournalLocation::parse(o.journal));
}

QString sha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

QString lastError() { return lastErrorText(); }

int history(const JournalOptions &o, qsizetype *listed)
{
    if (o.json && o.csv)
        return usage(QCoreApplication::translate("Cli", "give either --json or --csv, not both"));
    JobFilter filter;
    filter.label = o.label;
    if (!o.since.isEmpty()) {
        filter.since = QDate::fromString(o.since, Qt::ISODate);
        if (!filter.since.isValid())
            return usage(QCoreApplication::translate("Cli", "--since wants a date YYYY-MM-DD, not '%1'").arg(o.since));
    }
    std::vector<JobRecord> jobs;
    try {
        jobs = openJournal(o)->jobs(filter);
    } catch (const JournalError &error) {
        return usage(error.text());
    }
    if (listed)
        *listed = qsizetype(jobs.size());
    if (o.csv) {
        out(JournalExport::csv(jobs));
    } else if (o.json) {
        QJsonArray list;
        for (const JobRecord &job : jobs)
            list.append(JournalExport::json(job));
        out(QJsonDocument(list).toJson());
    } else {
        for (const JobRecord &job : jobs) {
            const QStringList cells{QString::number(job.id),
                                    job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                    job.start.label,
                                    job.start.identity.model + u' ' + job.start.identity.firmwareVersion,
                                    resultName(job.result),
                                    JournalExport::changesLine(job)};
            out((cells.join(u'\t') + u'\n').toUtf8());
        }
    }
    return CommandLine::ExitDone;
}

int sheet(const JournalOptions &o, const QString &jobText, const QString &output)
{
    bool ok = false;
    const qint64 id = jobText.toLongLong(&ok);
    if (!ok || id <= 0)
        return usage(QCoreApplication::translate("Cli", "JOB is a job's number as history gives it, not '%1'").arg(jobText));
    if (output.isEmpty())
        return usage(QCoreApplication::translate("Cli", "sheet needs --output FILE.pdf"));
    std::optional<JobRecord> job;
    try {
        job = openJournal(o)->job(id);
    } catch (const JournalError &error) {
        return usage(error.text());
    }
    if (!job)
        return usage(QCoreApplication::translate("Cli", "the journal holds no job %1").arg(id));
    SetupSheet::writePdf(*job, output); // FileError: exit code 2 as every file
    return CommandLine::ExitDone;
}

WriteJob::WriteJob(const JournalOptions &o, const ControllerInfo &identity, const ProfileFields &held,
                   const ProfileFields &profile, const QString &profilePath, const QString &backup,
                   const QString &checks)
    : m_recorder(nullptr, [](const QString &text) { err(text); }), m_exceptions(std::uncaught_exceptions())
{
    std::vector<BlockCode> blocks;
    for (const BlockSpec *block : allBlocks())
        blocks.push_back(block->code);
    JobStart start;
    start.program = QStringLiteral("torvik-cli");
    start.version = QStringLiteral(TORVIK_VERSION);
    start.workstation = QSysInfo::machineHostName();
    // The operator is remembered apart from the window's; a label names
    // one bike, so a script gives it each time.
    start.operatorName = o.operatorName.isEmpty() ? JournalSettings::commandLineOperator() : o.operatorName;
    if (!o.operatorName.isEmpty())
        JournalSettings::setCommandLineOperator(o.operatorName);
    start.label = o.label;
    start.identity = identity;
    start.before = blockValues(held, blocks);
    start.sent = blockValues(profile, blocks);
    start.profileFile = QFileInfo(profilePath).absoluteFilePath();
    start.profileSha256 = sha256(profilePath);
    start.backup = QDir::toNativeSeparators(backup);
    start.checks = checks;
    try {
        m_recorder = JobRecorder(openJournal(o), [](const QString &text) { err(text); });
    } catch (const JournalError &error) {
        err(notRecordedText(error.text()));
        return;
    }
    m_recorder.begin(start);
}

WriteJob::~WriteJob()
{
    // Broken off by an exception (no answer, the port gone): completed as such.
    if (m_recorder.active() && std::uncaught_exceptions() > m_exceptions)
        m_recorder.end(JobOutcome::NoAnswer, QStringLiteral("the exchange broke off before every block was answered"));
}

void WriteJob::answered(BlockCode block, int code)
{
    m_recorder.answered(block, code, block == allBlocks().back()->code);
}

void WriteJob::readBack(const std::vector<FieldDifference> &differences)
{
    QStringList lines;
    for (const FieldDifference &d : differences)
        lines << QStringLiteral("%1 %2: written %3, read %4").arg(d.blockName, d.caption, d.left, d.right);
    m_recorder.readBack(differences.empty() ? QStringLiteral("equal")
                                            : QStringLiteral("%1 field(s) differ").arg(differences.size()),
                        lines.join(u'\n'));
}

} // namespace JournalCommands
