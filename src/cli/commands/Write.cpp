// torvik-cli write: the backup, the three blocks, the read-back, the journal's job.

#include "Commands.h"

#include "Backups.h"
#include "BlockSpec.h"
#include "CheckCommands.h"
#include "Console.h"
#include "ControllerLink.h"
#include "Invocation.h"
#include "JournalCommands.h"
#include "ProfileInput.h"
#include "Report.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>

namespace CommandLine {
namespace {

// Saves and reads back the backup before the first write frame; a backup
// that cannot be written whole or does not read back stops the command.
QString saveBackup(const Invocation &o, const ControllerInfo &info, const ProfileValues &held, Console &console)
{
    const QString port = o.portName();
    // A file named with --backup is written just there: the journal is not asked and no older
    // backup is pruned.
    if (!o.backup.isEmpty()) {
        Backups::write(o.backup, held, Backups::comments(info, port, QDateTime::currentDateTime()), o.force);
        return o.backup;
    }
    // Pruning leaves the backups the journal's newest jobs point to (and
    // prunes nothing when the journal cannot be read).
    std::optional<QStringList> pointedTo;
    // On a journal error pointedTo stays without a value, which is not the same as an empty list:
    // no value means "unknown, prune nothing", an empty list would mean that no job points to a
    // backup.
    try {
        pointedTo = JournalCommands::openJournal(JournalCommands::JournalOptions::of(o))->recentBackups(Backups::Kept);
    } catch (const JournalError &) {
    }
    const Backups::Saved saved =
        Backups::save(held, info, port, QDateTime::currentDateTime(), o.label, pointedTo);
    if (saved.removed > 0)
        console.error(QCoreApplication::translate("Cli", "%n old backup(s) removed; the newest %1 are kept", nullptr,
                                                  saved.removed)
                          .arg(Backups::Kept));
    return saved.path;
}

// Every value of the profile the controller would refuse, known before the
// first frame: a value its table or the controller's nominal voltage does not
// allow. Nothing is sent when there is one; --force does not change that.
void refuseBeforeSending(const QString &path, const ProfileValues &profile, const ControllerInfo &info,
                         Console &console)
{
    // All refusals are collected before throwing, so that one run shows every value to correct.
    // Each gets a full line on standard error, and the closing line repeats only captions and
    // keys.
    QStringList refused;
    for (const BlockSpec *block : allBlocks()) {
        const std::vector<FieldState> states = profile.states(block->code);
        for (const int row : refusedRows(*block, states, info.nominalVoltage)) {
            const FieldSpec &field = block->fields.at(std::size_t(row));
            refused << fieldCaption(*block, row) + QStringLiteral(", ") + keyName(block->code, row);
            console.error(QCoreApplication::translate("Cli", "%1: %2, %3 = %4: the controller (%5) would refuse it: %6")
                              .arg(path, fieldCaption(*block, row), keyName(block->code, row),
                                   fieldValueText(field, profile.profileValue(block->code, row)), info.nominalVoltage,
                                   field.rejectMessage));
        }
    }
    const int refusedCount = int(refused.size());
    if (!refused.isEmpty())
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: the controller would refuse %n value(s) (%2); "
                                                                    "nothing was sent", nullptr, refusedCount)
                                     .arg(path, refused.join(QStringLiteral("; ")))};
}

// A word of a command line for a POSIX shell: quoted when it needs to be.
QString shellWord(const QString &word)
{
    // An empty word does not match, as the pattern asks for at least one character, so it comes
    // out as '' and still counts as an argument.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@+-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Inside single quotes a shell has no escape, so each quote closes the string, adds an escaped
    // quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// The command that writes the backup back: the same port and journal, the
// same label and operator, so that the restore is recorded beside the write.
QString restoreCommand(const Invocation &o, const QString &backup)
{
    QStringList words{QStringLiteral("torvik-cli"), QStringLiteral("write")};
    if (o.demo)
        words << QStringLiteral("--demo");
    else
        words << QStringLiteral("--port") << shellWord(o.port());
    // The backup is what the controller held: sent as it is, whatever the
    // checks or loading would say of it.
    words << shellWord(QDir::toNativeSeparators(backup)) << QStringLiteral("--force");
    // An option without a value is left out altogether, so the restore falls back to the same
    // default as this run did.
    const auto add = [&words](const char *option, const QString &value) {
        if (!value.isEmpty())
            words << QLatin1String(option) << shellWord(value);
    };
    add("--journal", o.journal);
    add("--label", o.label);
    add("--operator", o.operatorName);
    return words.join(u' ');
}

// What the controller holds after a write stopped past its first frame
// (each block accepted, refused with its code, sent without an answer, or
// not sent), where the backup is and the command that restores it: on
// standard error and in the JSON object. The closing line's text.
QString reportHalfWrite(const Invocation &o, const ControllerLink &controller, const QString &backup,
                        std::optional<BlockCode> refusedBlock, int answerCode, Console &console, Result &result)
{
    QStringList states;
    QJsonArray blocks;
    // Tells whether the controller may differ from the backup. An accepted block makes it so, and
    // so does an unanswered one below; a refused block alone does not.
    bool touched = !controller.written.empty();
    for (const BlockSpec *block : allBlocks()) {
        QString state;
        QJsonObject entry{{QStringLiteral("block"), block->tabCaption},
                          {QStringLiteral("section"), block->profileSection}};
        // The tests run from certain to uncertain: accepted, refused, sent without an answer, and
        // whatever remains was not sent. An accepted block must be caught first, so that no later
        // test can relabel it.
        const bool accepted =
            std::find(controller.written.begin(), controller.written.end(), block->code) != controller.written.end();
        if (accepted) {
            state = QCoreApplication::translate("Cli", "%1 written and accepted").arg(block->tabCaption);
            entry.insert(QStringLiteral("state"), QStringLiteral("accepted"));
        } else if (refusedBlock == block->code) {
            // Not every code belongs to a field. Without one, the state gives the bare code and no
            // reason.
            const FieldSpec *field = block->rejectedField(answerCode);
            state = field ? QCoreApplication::translate("Cli", "%1 refused with code %2 (%3)")
                                .arg(block->tabCaption)
                                .arg(answerCode)
                                .arg(field->rejectMessage)
                          : QCoreApplication::translate("Cli", "%1 refused with code %2")
                                .arg(block->tabCaption)
                                .arg(answerCode);
            entry.insert(QStringLiteral("state"), QStringLiteral("refused"));
            entry.insert(QStringLiteral("answerCode"), answerCode);
        } else if (!refusedBlock && controller.stoppedAt && controller.stoppedAt->kind == JobStep::Kind::Write &&
                   controller.stoppedAt->block == block->code) {
            // Reached only when no block was refused and the link stopped at this block's write
            // step. The frame may have arrived with just its answer lost, so the block counts as
            // touched and the restore command is offered.
            state = QCoreApplication::translate("Cli", "%1 sent without an answer (it may or may not hold it)")
                        .arg(block->tabCaption);
            entry.insert(QStringLiteral("state"), QStringLiteral("unanswered"));
            touched = true;
        } else {
            state = QCoreApplication::translate("Cli", "%1 not sent").arg(block->tabCaption);
            entry.insert(QStringLiteral("state"), QStringLiteral("not sent"));
        }
        states << state;
        blocks.append(entry);
    }
    const QString command = restoreCommand(o, backup);
    const QString held =
        !touched ? QCoreApplication::translate("Cli", "nothing was written; the controller holds what it held before")
                 : QCoreApplication::translate("Cli", "the controller on %1 now holds part of the profile: %2")
                       .arg(o.portName(), states.join(QStringLiteral("; ")));
    console.error(held);
    // Stored before the early return, so the JSON object lists the state of each block even when
    // nothing was written.
    result.fields.insert(QStringLiteral("blocks"), blocks);
    // The controller still holds its old values, so no backup path or restore command is shown.
    if (!touched)
        return held;
    console.error(QCoreApplication::translate("Cli", "the backup of what it held before: %1")
                      .arg(QDir::toNativeSeparators(backup)));
    console.error(QCoreApplication::translate("Cli", "to restore it: %1").arg(command));
    result.fields.insert(QStringLiteral("restore"), command);
    // Becomes the text of the Failure that write throws, and so the closing line. If the first
    // block was accepted and the second refused with code 7, it lists "written and accepted",
    // "refused with code 7" and "not sent" for the three, then the restore command.
    return QCoreApplication::translate("Cli", "half written to %1: %2; restore: %3")
        .arg(o.portName(), states.join(QStringLiteral(", ")), command);
}

} // namespace

// The order is the safeguard: load and encode the profile, check it against the controller, read
// what the controller holds, save that as the backup, open the journal's job, and only then send.
// A throw at any step before writeAll leaves the controller unwritten.
Result write(const Invocation &o, Console &console)
{
    if (o.ports.size() > 1)
        return severalPorts(o, console);
    return guarded(console, [&](Result &result) {
        // Comes first, so that names the journal would not take end the command before the profile
        // is loaded.
        JournalCommands::refuseLongNames(JournalCommands::JournalOptions::of(o));
        const QString &path = o.arguments.at(0);
        const ProfileValues profile =
            loadIntent(o, path, QCoreApplication::translate("Cli", "nothing was sent"), console);
        // The profile as it was loaded (a --backup of the same name replaces it below).
        const QString profileSha256 = WriteJournal::fileSha256(path);
        // Encoded before the link is made, so a value that cannot be encoded ends the command
        // before the controller is involved.
        const std::map<BlockCode, QByteArray> payloads = encodeAll(path, profile);

        CheckInput checks = CheckCommands::input(profile, o.pack, o.region);
        ControllerLink controller(o, console, result);
        // The identity is known only once the link is up. It has to be filled in before runChecks
        // and beforeWrite, which both work on this input.
        checks.identity = Identity::from(controller.info);
        refuseBeforeSending(path, profile, controller.info, console);
        const std::vector<Finding> findings = runChecks(checks);
        QJsonArray findingList;
        for (const Finding &f : findings)
            findingList.append(CheckCommands::findingJson(f));
        // Stored before the checks can stop the command, so the JSON object carries the findings
        // in that case too.
        result.fields.insert(QStringLiteral("findings"), findingList);
        // Any code other than zero stops the write. As the last argument is false, --quiet hides
        // the ordinary lines of the check but not its error lines.
        if (const int stopped = printOutput(CheckCommands::beforeWrite(checks, o.force, o.strict), console, false)) {
            result.verdict = Result::Verdict::Failed;
            result.set(stopped,
                       QCoreApplication::translate("Cli", "the settings check stopped the write; nothing was sent"));
            return;
        }
        // These values serve twice: as the backup and as the "before" state in the journal's job.
        // They must be read before writeAll, which changes them.
        const ProfileValues held = controller.readAll();
        const QString backup = saveBackup(o, controller.info, held, console);
        result.fields.insert(QStringLiteral("backup"), QDir::toNativeSeparators(backup));
        console.line(QStringLiteral("backup: ") + QDir::toNativeSeparators(backup));

        // Created after the backup, whose path it records, and before the first write frame, so
        // that a write that breaks off has a job to be recorded in.
        JournalCommands::WriteJob job(JournalCommands::JournalOptions::of(o), controller.info, held, profile, path,
                                      profileSha256, backup, findingLines(findings));
        JobResult written;
        try {
            written = controller.writeAll(payloads);
        } catch (const Failure &failure) {
            // When writeAll throws there is no JobResult, so the blocks accepted so far come from
            // the link itself. They are recorded before the outcome.
            for (const BlockCode block : controller.written)
                job.answered(block, blockSpec(block).acceptCode());
            if (failure.code == ExitStopped)
                job.stopped(QStringLiteral("stopped by a signal before every block was sent")); // a record, not shown
            else
                job.brokeOff(controller.portLost() ? JobOutcome::PortLost : JobOutcome::NoAnswer, failure.text);
            console.error(failure.text);
            // No block was refused, hence no block and -1 as the code; reportHalfWrite finds the
            // unanswered block through the link's stoppedAt. The final true says the message is
            // already on standard error, so takeFailure does not print it again.
            throw Failure{failure.code,
                          reportHalfWrite(o, controller, backup, std::nullopt, -1, console, result), true};
        }
        // The finished steps can be of other kinds too; only writes carry an answer for the
        // journal. After a rejection this still records the blocks accepted before it.
        for (const JobStep &step : written.done)
            if (step.kind == JobStep::Kind::Write)
                job.answered(step.block, blockSpec(step.block).acceptCode());
        // A rejection comes back as a result, not as an exception: the controller did answer, with
        // a code other than the accepting one.
        if (written.end == JobResult::End::Rejected) {
            const BlockSpec *block = &blockSpec(written.step->block);
            const int answer = written.answerCode;
            job.answered(block->code, answer);
            const FieldSpec *field = block->rejectedField(answer);
            if (!field) {
                console.error(QCoreApplication::translate("Cli", "the controller answered the %1 write with code %2, "
                                                                 "neither acceptance nor a setting")
                                  .arg(settingText(block->tabCaption))
                                  .arg(answer));
            } else {
                // The field's row in its block is needed to look up both its key name and the
                // value that was sent.
                const int row = block->indexOf(field->name);
                console.error(QCoreApplication::translate("Cli", "the controller rejected the %1 write: %2")
                                  .arg(settingText(block->tabCaption), settingText(field->rejectMessage)));
                console.error(QCoreApplication::translate("Cli", "field: %1, %2 = %3")
                                  .arg(shownCaption(*field), keyName(block->code, row),
                                       settingText(fieldValueText(*field, profile.profileValue(block->code, row)))));
            }
            throw Failure{ExitDifferent, reportHalfWrite(o, controller, backup, block->code, answer, console, result),
                          true};
        }
        // Without the read-back the job gets its answers but no comparison, and the closing line
        // says so.
        if (!o.verify) {
            result.summary = QCoreApplication::translate("Cli", "%1 settings written to %2 (not read back)")
                                 .arg(settingsCount())
                                 .arg(o.portName());
            return;
        }
        ProfileValues readBack;
        try {
            readBack = controller.readAll();
        } catch (const Failure &failure) {
            console.error(failure.text);
            // The write itself succeeded, so the text says that all settings were accepted and
            // names the backup. The exit code stays that of the failed read.
            throw Failure{failure.code,
                          QCoreApplication::translate("Cli", "the controller on %1 accepted all %2 settings, but "
                                                             "reading them back failed; the backup of what it held "
                                                             "before: %3")
                              .arg(o.portName())
                              .arg(settingsCount())
                              .arg(QDir::toNativeSeparators(backup))};
        }
        const std::vector<FieldDifference> differences = compareProfiles(profile, readBack);
        // Recorded in the journal before it is reported, with or without differences. What was
        // written is the left side and what was read the right, as the text below says.
        job.readBack(differences);
        reportDifferences(differences,
                          QCoreApplication::translate("Cli", "between what was written and what was read back "
                                                             "(written, read)"),
                          QCoreApplication::translate("Cli", "%1 settings written to %2 and read back equal")
                              .arg(settingsCount())
                              .arg(o.portName()),
                          console, result);
    });
}

} // namespace CommandLine
