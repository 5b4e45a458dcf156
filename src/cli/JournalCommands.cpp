#include "JournalCommands.h"

#include "JournalSettings.h"

#include "BuildSettings.h"
#include "Invocation.h"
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

void err(const QString &line)
{
    std::fputs(qUtf8Printable(QStringLiteral("torvik-cli: ") + line + u'\n'), stderr);
    std::fflush(stderr);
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

JournalOptions JournalOptions::of(const CommandLine::Invocation &o)
{
    return {o.journal, o.label, o.operatorName};
}

std::shared_ptr<Journal> openJournal(const JournalOptions &o)
{
    return std::make_shared<Journal>(o.journal.isEmpty() ? JournalLocation::standard()
                                                         : JournalLocation::parse(o.journal));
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
    // The operator is remembered as the window remembers it; a label names
    // one bike, so a script gives it each time.
    start.operatorName = o.operatorName.isEmpty() ? JournalSettings::operatorName() : o.operatorName;
    if (!o.operatorName.isEmpty())
        JournalSettings::setOperatorName(o.operatorName);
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
