/*
 * Opens the journal a command names and keeps the record of one write in it. WriteJob collects the
 * facts and begins the record in its constructor, so it has to be made before the first frame goes
 * out. answered() then notes each block, and brokeOff(), stopped() or, during an exception, the
 * destructor completes a write that did not get through. If the journal cannot be opened, the user
 * gets a line on standard error and the write goes on.
 */
#include "JournalCommands.h"

#include "JournalSettings.h"

#include "Result.h"
#include "Invocation.h"
#include "JournalExport.h"
#include "SetupSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace JournalCommands {
namespace {

void err(const QString &line)
{
    std::fputs(qUtf8Printable(QStringLiteral("torvik-cli: ") + line + u'\n'), stderr);
    std::fflush(stderr);
}

} // namespace

JournalOptions JournalOptions::of(const CommandLine::Invocation &o)
{
    // The values are matched to the members by position. All four are QStrings, so a changed order
    // in the struct would still compile and put texts in the wrong fields.
    return {o.journal, o.label, o.operatorName, o.portName()};
}

std::shared_ptr<Journal> openJournal(const JournalOptions &o)
{
    return std::make_shared<Journal>(o.journal.isEmpty() ? JournalLocation::standard()
                                                         : JournalLocation::parse(o.journal));
}

void refuseLongNames(const JournalOptions &o)
{
    // A label of exactly MaxLabelLength passes. QString counts UTF-16 units, so a character
    // outside the basic plane counts as two.
    if (o.label.size() > MaxLabelLength)
        throw CommandLine::Failure{CommandLine::ExitUsage,
                                   QCoreApplication::translate("Cli", "--label is %1 characters long; the journal takes "
                                                                      "at most %2; nothing was sent")
                                       .arg(o.label.size())
                                       .arg(MaxLabelLength)};
    if (o.operatorName.size() > MaxOperatorLength)
        throw CommandLine::Failure{CommandLine::ExitUsage,
                                   QCoreApplication::translate("Cli", "--operator is %1 characters long; the journal "
                                                                      "takes at most %2; nothing was sent")
                                       .arg(o.operatorName.size())
                                       .arg(MaxOperatorLength)};
}

WriteJob::WriteJob(const JournalOptions &o, const ControllerInfo &identity, const ProfileFields &held,
                   const ProfileFields &profile, const QString &profilePath, const QString &profileSha256,
                   const QString &backup, const QString &checks)
    : m_record(nullptr, [](const QString &text) { err(text); }), m_exceptions(std::uncaught_exceptions())
{
    std::vector<BlockCode> blocks;
    for (const BlockSpec *block : allBlocks())
        blocks.push_back(block->code);
    WriteJournal::Facts facts;
    facts.program = QStringLiteral("torvik-cli");
    // The operator is remembered apart from the window's; a label names
    // one bike, so a script gives it each time.
    facts.operatorName = o.operatorName.isEmpty() ? JournalSettings::commandLineOperator() : o.operatorName;
    // Only a name given on the command line is stored; a run without one uses the stored name and
    // leaves it alone.
    if (!o.operatorName.isEmpty())
        JournalSettings::setCommandLineOperator(o.operatorName);
    facts.label = o.label;
    facts.identity = identity;
    // Both sets of values are taken over the same block list, so what was held and what is sent
    // can be compared value by value.
    facts.before = blockValues(held, blocks);
    facts.sent = blockValues(profile, blocks);
    facts.profileFile = profilePath;
    facts.profileSha256 = profileSha256;
    facts.backup = backup;
    facts.checks = checks;
    facts.port = o.port;
    try {
        // m_record is replaced only once the journal is open. If opening throws, the one without a
        // journal stays and begin() is skipped.
        m_record = WriteJournal(openJournal(o), [](const QString &text) { err(text); });
    } catch (const JournalError &error) {
        err(notRecordedText(error.text()));
        return;
    }
    m_record.begin(facts);
}

// A higher count than at construction means that this object is being destroyed by an exception
// thrown during its life: 0 then and 1 now completes the record. Comparing counts, rather than
// testing for any exception, keeps a job made while another exception unwinds from being taken for
// a broken one.
WriteJob::~WriteJob()
{
    // Broken off by an exception brokeOff() did not name: completed as such.
    if (m_record.active() && std::uncaught_exceptions() > m_exceptions)
        m_record.end(JobOutcome::NoAnswer, QStringLiteral("the exchange broke off before every block was answered"));
}

void WriteJob::answered(BlockCode block, int code)
{
    // The last argument marks the final block by its place in allBlocks(), not by counting
    // answers, so the blocks have to be answered in that order.
    m_record.answered(block, code, block == allBlocks().back()->code);
}

void WriteJob::brokeOff(JobOutcome result, const QString &detail)
{
    m_record.end(result, detail);
}

void WriteJob::stopped(const QString &detail)
{
    // A record that is already complete keeps its outcome; a stop that arrives late does not
    // overwrite it.
    if (m_record.active())
        m_record.end(JobOutcome::Failed, detail);
}

void WriteJob::readBack(const std::vector<FieldDifference> &differences)
{
    m_record.readBack(differences);
}

} // namespace JournalCommands
