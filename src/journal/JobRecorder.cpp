/*
 * Follows one job from begin() to end() and passes it to the journal, turning journal errors into
 * a notice instead of letting them out. Answers collect in m_blocks and are stored together by
 * end(). m_id links the later calls to the stored row, and m_failed silences the journal for the
 * rest of the job once something went wrong.
 */
#include "JobRecorder.h"

#include "BlockSpec.h"
#include "ProfileDiff.h"

#include <QCoreApplication>

JobRecorder::JobRecorder(std::shared_ptr<Journal> journal, Notice notice)
    : m_journal(std::move(journal)), m_notice(std::move(notice))
{
}

QString notRecordedText(const QString &reason)
{
    return QCoreApplication::translate("Journal", "This write is not recorded in the journal (%1).").arg(reason);
}

QString endNotRecordedText(qint64 job, const QString &reason)
{
    return QCoreApplication::translate("Journal", "Job %1 shows \"incomplete\" in the journal: its end could not be "
                                                  "recorded (%2).")
        .arg(job)
        .arg(reason);
}

void JobRecorder::failed(const QString &text)
{
    // The flag is set before the notice goes out, and begin() clears it, so a job gives at most
    // one notice.
    if (m_failed)
        return;
    m_failed = true;
    if (m_notice)
        m_notice(text);
}

void JobRecorder::begin(const JobStart &start)
{
    m_active = true;
    m_failed = false;
    m_id = 0;
    m_blocks.clear();
    m_backup = start.backup;
    if (!m_journal) {
        // Marked as failed directly, not through failed(): running without a journal gives no
        // notice.
        m_failed = true;
        return;
    }
    try {
        m_id = m_journal->begin(start);
    } catch (const JournalError &error) {
        failed(notRecordedText(error.text()));
    }
}

void JobRecorder::blockAnswered(BlockCode block, const QString &answer)
{
    if (m_active)
        m_blocks << blockSpec(block).tabCaption + QStringLiteral(": ") + answer;
}

void JobRecorder::answered(BlockCode block, int code, bool last)
{
    const BlockSpec &table = blockSpec(block);
    if (code == table.acceptCode()) {
        blockAnswered(block, QStringLiteral("accepted"));
        if (last)
            end(JobOutcome::Accepted);
        return;
    }
    QString detail = QStringLiteral("%1 refused with code %2").arg(table.tabCaption).arg(code);
    // A code that belongs to no field leaves the detail at the block and the number.
    if (const FieldSpec *field = table.rejectedField(code))
        detail += QStringLiteral(": %1 (%2)")
                      .arg(fieldCaption(table, table.indexOf(field->name)), field->rejectMessage);
    blockAnswered(block, QStringLiteral("refused with code %1").arg(code));
    // A refusal ends the job even when more blocks were to follow, so `last` plays no part here.
    end(JobOutcome::Rejected, detail);
}

void JobRecorder::setBackup(const QString &path)
{
    if (m_active)
        m_backup = path;
}

void JobRecorder::end(JobOutcome result, const QString &detail)
{
    if (!m_active)
        return;
    // Cleared before the journal is written, so a second end() does nothing, even when this one
    // fails.
    m_active = false;
    if (m_failed || m_id == 0)
        return;
    try {
        m_journal->end(m_id, result, detail, m_blocks, m_backup);
    } catch (const JournalError &error) {
        failed(endNotRecordedText(m_id, error.text()));
    }
}

void JobRecorder::readBack(const QString &result, const QString &detail)
{
    // Tests the id and not m_active, because the read-back normally comes after end() has closed
    // the job.
    if (m_failed || m_id == 0)
        return;
    try {
        m_journal->setReadBack(m_id, result, detail);
    } catch (const JournalError &error) {
        failed(QCoreApplication::translate("Journal", "The read-back of job %1 is not recorded in the journal (%2).")
                   .arg(m_id)
                   .arg(error.text()));
    }
}
