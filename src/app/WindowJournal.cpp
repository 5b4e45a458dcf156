/*
 * Keeps the journal's record of each write in step with what the session reports. record() takes a
 * snapshot of the job, begins it and then runs the write; the session's signals, silence() or
 * disconnected() later bring it to an end. Meanwhile the values read over this connection are
 * held, and updated by accepted writes, so the next job can state what the controller had before.
 * The recorder outlives its job, so that a later Verify can still add its result.
 */
#include "WindowJournal.h"

#include "BlockCodec.h"
#include "BuildSettings.h"
#include "ControllerSession.h"
#include "Errors.h"
#include "JournalSettings.h"
#include "RegularFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

// Write Flash covers every block and ignores the block passed in; another operation covers just
// that one.
std::vector<BlockCode> blocksOf(NextOp op, BlockCode block)
{
    if (op != NextOp::WriteFlash)
        return {block};
    std::vector<BlockCode> all;
    for (const BlockSpec *b : allBlocks())
        all.push_back(b->code);
    return all;
}

} // namespace

WindowJournal::WindowJournal(ControllerSession &session, const SessionHost &host,
                             std::function<QString()> activeFile, QString location,
                             std::function<void(const QString &)> notice, QObject *parent)
    : QObject(parent), m_session(session), m_host(host), m_activeFile(std::move(activeFile)),
      m_location(std::move(location)), m_notice(std::move(notice))
{
    // Keeps the values and notes that this block was read on this connection. startOf() relies on
    // the second to know whether the first is complete.
    connect(&session, &ControllerSession::blockRead, this, [this](BlockCode block, const std::vector<int> &values) {
        m_held.setBlock(block, values);
        m_heldBlocks.insert(block);
    });
    // Lets record() tell a write that sent something from one that stopped before its first frame.
    connect(&session, &ControllerSession::blockWriting, this, [this] { m_sent = true; });
    connect(&session, &ControllerSession::writeAnswered, this, &WindowJournal::answered);
    connect(&session, &ControllerSession::sent, this, [this](const QByteArray &, bool queued) {
        if (!queued && m_recorder && m_recorder->active())
            m_recorder->end(JobOutcome::PortLost, QStringLiteral("a frame could not be sent"));
    });
}

// Made once and then shared. A fixed location wins over the setting, and the setting over the
// standard place. If parse() throws, m_journal stays empty and the next call tries again.
std::shared_ptr<Journal> WindowJournal::journal()
{
    if (!m_journal) {
        const QString where = m_location.isEmpty() ? JournalSettings::location() : m_location;
        m_journal = std::make_shared<Journal>(where.isEmpty() ? JournalLocation::standard()
                                                              : JournalLocation::parse(where));
    }
    return m_journal;
}

QString WindowJournal::locationSetting() const
{
    return JournalSettings::location();
}

void WindowJournal::setLocationSetting(const QString &url)
{
    // Parsed only for the exception, which leaves the old setting untouched. An empty text skips
    // the check because it means the standard place.
    if (!url.trimmed().isEmpty())
        JournalLocation::parse(url.trimmed()); // JournalError: not kept
    JournalSettings::setLocation(url);
    // Dropped so that the next journal() call picks up the new setting. With a fixed location the
    // setting has no effect on the journal in use, so that one stays.
    if (!locationFixed())
        m_journal.reset();
}

// Collects all that is known about a job before its first frame. Throws ConversionError when a
// field's text cannot be encoded.
JobStart WindowJournal::startOf(NextOp op, BlockCode block)
{
    const std::vector<BlockCode> blocks = blocksOf(op, block);
    JobStart start;
    start.program = QStringLiteral("torvik-programmer");
    start.version = QStringLiteral(TORVIK_VERSION);
    start.workstation = QSysInfo::machineHostName();
    start.operatorName = JournalSettings::operatorName();
    start.label = JournalSettings::label();
    start.identity = m_info;
    if (m_checks)
        start.checks = m_checks();
    // Values before only where all three blocks were read.
    if (m_heldBlocks.size() == allBlocks().size())
        start.before = blockValues(m_held, blocks);
    // What the write frames will carry (ConversionError: nothing is sent).
    ProfileValues frames;
    for (BlockCode block : blocks) {
        const BlockSpec &table = blockSpec(block);
        // Encoding and decoding again gives the value as the byte carries it. A plain value of
        // 300, alone in its byte, goes out as 300 & 0xFF and is recorded as 44.
        frames.setBlock(block, decodePayload(table, encodePayload(table, m_host.fieldStates(block))));
    }
    start.sent = blockValues(frames, blocks);

    // The profile counts when the values sent are the file's.
    const QString file = m_activeFile ? m_activeFile() : QString();
    if (!file.isEmpty() && isRegularFile(file)) {
        try {
            ProfileValues loaded;
            loaded.load(file);
            // Only the blocks of this job are compared, so edits elsewhere in the editor do not
            // matter. One changed field in these blocks leaves the job without a profile name.
            if (blockValues(loaded, blocks) == start.sent) {
                QFile bytes(file);
                QCryptographicHash hash(QCryptographicHash::Sha256);
                // Path and checksum are set together or not at all.
                if (bytes.open(QIODevice::ReadOnly) && hash.addData(&bytes)) {
                    start.profileFile = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
                    start.profileSha256 = QString::fromLatin1(hash.result().toHex());
                }
            }
        } catch (const FileError &) {
            // Not the file's values then.
        }
    }
    return start;
}

void WindowJournal::record(NextOp op, BlockCode block, const std::function<void()> &write)
{
    std::optional<JobStart> start;
    try {
        start = startOf(op, block);
    } catch (const ConversionError &) {
        // A field that cannot be sent: the write below says so and sends nothing.
    }
    if (start) {
        // Stays null when the journal's location is not valid. The user is told, and the write
        // goes on all the same.
        std::shared_ptr<Journal> where;
        try {
            where = journal();
        } catch (const JournalError &error) {
            m_notice(notRecordedText(error.text()));
        }
        m_recorder.emplace(where, m_notice);
        // The answer for this block is the one passed on as the job's last. For Write Flash that
        // is the last entry of allBlocks().
        m_last = op == NextOp::WriteFlash ? allBlocks().back()->code : block;
        m_sending = start->sent;
        // Cleared before write() runs, since blockWriting may set it during that call.
        m_sent = false;
        m_recorder->begin(*start);
    }
    // Closes a job whose write ended without a single block going out, as no answer would ever
    // come to close it.
    auto nothingSent = [this] {
        if (m_recorder && m_recorder->active() && !m_sent)
            m_recorder->end(JobOutcome::Failed, QStringLiteral("nothing was sent"));
    };
    try {
        write();
    } catch (...) {
        // If a block did go out before the exception, the job stays open and ends through an
        // answer, silence or a disconnect.
        nothingSent();
        throw;
    }
    nothingSent();
}

void WindowJournal::answered(BlockCode block, int code)
{
    if (!m_recorder || !m_recorder->active())
        return;
    // A refused block leaves the held values as they were.
    if (code == blockSpec(block).acceptCode()) {
        // The controller holds what was sent: the next write's values before.
        if (const auto sent = m_sending.find(block); sent != m_sending.end())
            for (std::size_t row = 0; row < sent->second.size(); ++row)
                m_held.setProfileValue(block, int(row), sent->second[row]);
    }
    m_recorder->answered(block, code, block == m_last);
}

void WindowJournal::connected(const ControllerInfo &info)
{
    m_info = info;
    // The old values stay in m_held but no longer count: until all blocks have been read again,
    // startOf() records no values before.
    m_heldBlocks.clear();
    // A Verify of this connection is no read-back of an earlier one's job.
    if (m_recorder && !m_recorder->active())
        m_recorder.reset();
}

void WindowJournal::backupSaved(const QString &path)
{
    if (m_recorder)
        m_recorder->setBackup(QDir::toNativeSeparators(path));
}

void WindowJournal::silence(const QString &text)
{
    if (m_recorder && m_recorder->active())
        m_recorder->end(JobOutcome::NoAnswer, text);
}

void WindowJournal::disconnected()
{
    if (m_recorder && m_recorder->active())
        m_recorder->end(JobOutcome::PortLost, QStringLiteral("disconnected before the controller answered"));
    m_heldBlocks.clear();
}

// The journal's records stay in English whatever the window's language: they
// are data that benches in any language and torvik-cli share and filter.
void WindowJournal::verified(const std::vector<FieldDifference> &differences)
{
    if (!m_recorder)
        return;
    // One line per differing field goes in as detail below a short summary such as "2 field(s)
    // differ".
    QStringList lines;
    for (const FieldDifference &d : differences)
        lines << QStringLiteral("%1 %2: editor %3, controller %4").arg(d.blockName, d.caption, d.left, d.right);
    m_recorder->readBack(differences.empty() ? QStringLiteral("equal")
                                             : QStringLiteral("%1 field(s) differ").arg(differences.size()),
                         lines.join(u'\n'));
}
