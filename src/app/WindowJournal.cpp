/*
 * Wraps each write in a journal job and keeps the values needed to describe it. record() collects
 * the facts, begins the job and only then runs the write; an answer, a frame that could not be
 * sent, silence or a disconnect ends it. m_held gathers what was read and what was accepted since,
 * and becomes the next job's values before. An ended recorder is kept, so that a backup path or
 * Verify's result can still be added, until the next job or connection.
 */
#include "WindowJournal.h"

#include "BlockCodec.h"
#include "Backups.h"
#include "ControllerSession.h"
#include "Errors.h"
#include "JournalSettings.h"


namespace {

std::vector<BlockCode> blocksOf(NextOp op, BlockCode block)
{
    if (op != NextOp::WriteFlash)
        return {block};
    // The order matters: record() takes the last block of allBlocks() as the one whose answer
    // completes a Write Flash.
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
    connect(&session, &ControllerSession::blockRead, this, [this](BlockCode block, const std::vector<int> &values) {
        m_held.setBlock(block, values);
        m_heldBlocks.insert(block);
    });
    connect(&session, &ControllerSession::blockWriting, this, [this] { m_sent = true; });
    connect(&session, &ControllerSession::writeAnswered, this, &WindowJournal::answered);
    connect(&session, &ControllerSession::sent, this, [this](const QByteArray &, bool queued) {
        // A queued frame is still to go out and leaves the job open; one neither sent nor queued
        // ends it.
        if (!queued && m_recorder && m_recorder->active()) {
            m_recorder->end(JobOutcome::PortLost, QStringLiteral("a frame could not be sent"));
            emit recorded();
        }
    });
}

std::shared_ptr<Journal> WindowJournal::journal()
{
    // The given location wins over the setting, and the standard place serves when both are empty.
    // If parsing throws, m_journal stays null and the next call tries again.
    if (!m_journal) {
        const QString where = m_location.isEmpty() ? JournalSettings::location() : m_location;
        m_journal = std::make_shared<Journal>(where.isEmpty() ? JournalLocation::standard()
                                                              : JournalLocation::parse(where));
    }
    return m_journal;
}

std::optional<QStringList> WindowJournal::recentBackups()
{
    try {
        return journal()->recentBackups(Backups::Kept);
    } catch (const JournalError &) {
        // No value means the journal could not be read, which differs from an empty list of
        // backups.
        return std::nullopt;
    }
}

QString WindowJournal::fixedLocation() const
{
    try {
        return JournalLocation::parse(m_location).describe();
    } catch (const JournalError &) {
        // A place that cannot be parsed is shown as it was given.
        return m_location;
    }
}

QString WindowJournal::locationSetting() const
{
    return JournalSettings::location();
}

void WindowJournal::setLocationSetting(const QString &url)
{
    if (!url.trimmed().isEmpty())
        JournalLocation::parse(url.trimmed()); // JournalError: not kept
    JournalSettings::setLocation(url);
    // The next journal() call then makes one for the new place. Those still sharing the old
    // journal keep it alive.
    if (!locationFixed())
        m_journal.reset();
}

WriteJournal::Facts WindowJournal::factsOf(NextOp op, BlockCode block)
{
    const std::vector<BlockCode> blocks = blocksOf(op, block);
    WriteJournal::Facts facts;
    facts.program = QStringLiteral("torvik-programmer");
    facts.operatorName = JournalSettings::operatorName().left(MaxOperatorLength);
    facts.label = JournalSettings::label().left(MaxLabelLength);
    facts.identity = m_info;
    facts.port = m_port;
    if (m_checks)
        facts.checks = m_checks();
    // Values before only where all three blocks were read.
    if (m_heldBlocks.size() == allBlocks().size())
        facts.before = blockValues(m_held, blocks);
    // What the write frames will carry (ConversionError: nothing is sent).
    ProfileValues frames;
    for (BlockCode block : blocks) {
        const BlockSpec &table = blockSpec(block);
        // Encoding and decoding the host's states gives the values as the frame carries them, not
        // as typed.
        frames.setBlock(block, decodePayload(table, encodePayload(table, m_host.fieldStates(block))));
    }
    facts.sent = blockValues(frames, blocks);
    // The profile counts when the values sent are the file's.
    facts.profileFile = m_activeFile ? m_activeFile() : QString();
    return facts;
}

void WindowJournal::record(NextOp op, BlockCode block, const std::function<void()> &write)
{
    std::optional<WriteJournal::Facts> start;
    try {
        // Taken before the write, while m_held still has the values from before it.
        start = factsOf(op, block);
    } catch (const ConversionError &) {
        // A field that cannot be sent: the write below says so and sends nothing.
    }
    if (start) {
        std::shared_ptr<Journal> where;
        try {
            where = journal();
        } catch (const JournalError &error) {
            // `where` stays null here and the write goes on regardless.
            m_notice(notRecordedText(error.text()));
        }
        m_recorder.emplace(where, m_notice);
        m_last = op == NextOp::WriteFlash ? allBlocks().back()->code : block;
        m_sending = start->sent;
        // Cleared before write() runs, because blockWriting sets it during the write and
        // nothingSent() reads it afterwards.
        m_sent = false;
        m_recorder->begin(*start);
        emit recorded();
    }
    auto nothingSent = [this] {
        if (m_recorder && m_recorder->active() && !m_sent) {
            m_recorder->end(JobOutcome::Failed, QStringLiteral("nothing was sent"));
            emit recorded();
        }
    };
    try {
        write();
    } catch (...) {
        // The job is closed before the exception goes on to the caller, or it would stay open with
        // no answer to come.
        nothingSent();
        throw;
    }
    // A write can also return normally without having sent a block.
    nothingSent();
}

void WindowJournal::answered(BlockCode block, int code)
{
    if (!m_recorder || !m_recorder->active())
        return;
    if (code == blockSpec(block).acceptCode()) {
        // The controller holds what was sent: the next write's values before.
        if (const auto sent = m_sending.find(block); sent != m_sending.end())
            for (std::size_t row = 0; row < sent->second.size(); ++row)
                m_held.setProfileValue(block, int(row), sent->second[row]);
    }
    m_recorder->answered(block, code, block == m_last);
    // After a Write Flash's earlier blocks the job can still be open; the signal is for its end.
    if (!m_recorder->active())
        emit recorded();
}

void WindowJournal::connected(const ControllerInfo &info, const QString &port)
{
    m_info = info;
    m_port = port;
    // The old values may remain in m_held, but they are not used until each block has been read
    // again.
    m_heldBlocks.clear();
    // A Verify of this connection is no read-back of an earlier one's job.
    if (m_recorder && !m_recorder->active())
        m_recorder.reset();
}

void WindowJournal::backupSaved(const QString &path)
{
    if (m_recorder)
        m_recorder->setBackup(path);
}

void WindowJournal::silence(const QString &text)
{
    // A job that has already ended keeps its outcome.
    if (m_recorder && m_recorder->active()) {
        m_recorder->end(JobOutcome::NoAnswer, text);
        emit recorded();
    }
}

void WindowJournal::disconnected()
{
    if (m_recorder && m_recorder->active()) {
        m_recorder->end(JobOutcome::PortLost, QStringLiteral("disconnected before the controller answered"));
        emit recorded();
    }
    m_heldBlocks.clear();
}

void WindowJournal::verified(const std::vector<FieldDifference> &differences)
{
    // There is no test for active(), since a read-back normally follows the job's end.
    if (!m_recorder)
        return;
    // Verify compares the editor with the controller.
    m_recorder->readBack(differences, QStringLiteral("editor"), QStringLiteral("controller"));
    emit recorded();
}
