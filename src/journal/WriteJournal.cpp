/*
 * Turns what the caller knows about a write into a job record and hands it to the recorder.
 * Starting a job gathers the facts, makes the file paths absolute and decides whether a profile
 * file may be named as the source of the values. That decision reloads the file and compares it
 * with the values sent, unless the caller brings a hash along. The read-back is flattened into a
 * one-line verdict and one line of text for each differing field.
 */
#include "WriteJournal.h"

#include "BuildSettings.h"
#include "Errors.h"
#include "PortList.h"
#include "ProfileValues.h"
#include "RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// An empty path stays empty, so a job without a backup or profile does not get a made-up path.
QString absolute(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

// The file's values in the blocks sent.
BlockValues fileValues(const QString &path, const BlockValues &sent)
{
    // Only the blocks that were sent are taken from the file. A write of one block can therefore
    // match a profile that holds values for the others too.
    std::vector<BlockCode> blocks;
    for (const auto &entry : sent)
        blocks.push_back(entry.first);
    ProfileValues loaded;
    loaded.load(path);
    return blockValues(loaded, blocks);
}

} // namespace

WriteJournal::WriteJournal(std::shared_ptr<Journal> journal, JobRecorder::Notice notice)
    : m_recorder(std::move(journal), std::move(notice))
{
}

QString WriteJournal::fileSha256(const QString &path)
{
    // An empty file still has a digest of 64 hex digits, so an empty result means that opening or
    // reading failed.
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return QString::fromLatin1(hash.result().toHex());
}

void WriteJournal::begin(const Facts &facts)
{
    JobStart start;
    start.program = facts.program;
    start.version = QStringLiteral(TORVIK_VERSION);
    start.workstation = QSysInfo::machineHostName();
    start.operatorName = facts.operatorName;
    start.label = facts.label;
    start.identity = facts.identity;
    start.before = facts.before;
    start.sent = facts.sent;
    start.backup = absolute(facts.backup);
    start.checks = facts.checks;
    // A record stays in English, whatever the program's language.
    start.port = facts.port == demoPortName() ? demoPortRecordName() : facts.port;
    if (!facts.profileFile.isEmpty()) {
        // A hash from the caller is recorded as it is, without opening the file again; the file
        // may have changed since it was loaded.
        if (!facts.profileSha256.isEmpty()) {
            start.profileFile = absolute(facts.profileFile);
            start.profileSha256 = facts.profileSha256;
        } else if (isRegularFile(facts.profileFile)) {
            // The profile counts when the values sent are the file's.
            try {
                if (fileValues(facts.profileFile, facts.sent) == facts.sent) {
                    start.profileSha256 = fileSha256(facts.profileFile);
                    // The path is recorded only together with a hash, so a file that matched but
                    // could not be hashed leaves both fields empty.
                    if (!start.profileSha256.isEmpty())
                        start.profileFile = absolute(facts.profileFile);
                }
            } catch (const FileError &) {
                // Not the file's values then.
            }
        }
    }
    m_recorder.begin(start);
}

void WriteJournal::setBackup(const QString &path)
{
    m_recorder.setBackup(absolute(path));
}

// The journal's records stay in English whatever the window's language: they
// are data that benches in any language and torvik-cli share and filter.
void WriteJournal::readBack(const std::vector<FieldDifference> &differences, const QString &left,
                            const QString &right)
{
    QStringList lines;
    for (const FieldDifference &d : differences)
        lines << QStringLiteral("%1 %2: %3 %4, %5 %6").arg(d.blockName, d.caption, left, d.left, right, d.right);
    m_recorder.readBack(differences.empty() ? QStringLiteral("equal")
                                            : QStringLiteral("%1 field(s) differ").arg(differences.size()),
                        lines.join(u'\n'));
}
