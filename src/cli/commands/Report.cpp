/*
 * Turns what a command found or failed on into console output, JSON fields, a verdict and an exit
 * code. The commands share one Result: a body fills it while it runs, and when the body throws,
 * guarded hands the exception and the same Result to takeFailure, which overwrites the closing
 * state but leaves the fields gathered so far. Failures to open a port also get a hint built from
 * a fresh diagnosis of that port.
 */
#include "Report.h"

#include "BlockSpec.h"
#include "Console.h"
#include "Result.h"

#include <QCoreApplication>
#include <QJsonArray>

namespace CommandLine {

void reportDifferences(const std::vector<FieldDifference> &differences, const QString &what,
                       const QString &equalText, Console &console, Result &result)
{
    QJsonArray list;
    for (const FieldDifference &d : differences) {
        // One line per difference, its five columns split by tabs. Left and right follow the order
        // in which the caller compared the profiles, so the caller's text in "what" has to name
        // the sides in that order.
        console.line(QStringList{d.blockName, d.caption, d.key, d.left, d.right}.join(u'\t'));
        list.append(QJsonObject{{QStringLiteral("block"), d.blockName},     {QStringLiteral("field"), d.caption},
                                {QStringLiteral("section"), d.section},     {QStringLiteral("key"), d.key},
                                {QStringLiteral("left"), d.left},           {QStringLiteral("right"), d.right},
                                {QStringLiteral("leftValue"), d.leftValue}, {QStringLiteral("rightValue"), d.rightValue}});
    }
    // Inserted even when the list is empty, so a JSON reader finds "differences" as an empty array
    // when the profiles are equal.
    result.fields.insert(QStringLiteral("differences"), list);
    if (differences.empty()) {
        result.set(ExitDone, equalText);
        return;
    }
    console.error(QCoreApplication::translate("Cli", "%1 field(s) differ %2").arg(differences.size()).arg(what));
    result.set(ExitDifferent,
               QCoreApplication::translate("Cli", "%1 of %2 settings differ").arg(differences.size()).arg(settingsCount()));
}

int printOutput(const CheckCommands::Output &output, Console &console, bool ownJson)
{
    // Quiet drops the ordinary output, but not when that output is the command's own JSON. The
    // error lines below are printed in both cases.
    if (!console.quiet() || ownJson)
        console.data(output.out);
    for (const QString &line : output.err)
        console.error(line);
    return output.exitCode;
}

QJsonObject settingsJson(const ProfileValues &values)
{
    QJsonObject sections;
    for (const BlockSpec *block : allBlocks()) {
        QJsonObject keys;
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            const FieldSpec &field = block->fields[row];
            // The row is the field's position in the block's table, and profileValue is asked by
            // that same position, so the loop must count rows and not only walk the fields.
            const int value = values.profileValue(block->code, int(row));
            if (field.kind == FieldKind::List)
                keys.insert(field.profileKey, QJsonObject{{QStringLiteral("code"), value},
                                                          {QStringLiteral("text"), fieldValueText(field, value)}});
            else
                keys.insert(field.profileKey, value);
        }
        sections.insert(block->profileSection, keys);
    }
    return sections;
}

} // namespace CommandLine

#include "Errors.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"

namespace CommandLine {
namespace {

// The cause as the window finds it, with what to do on the command line:
// the window's own fixes (its rescan button, Connect) are no actions here.
QString commandLineHint(const OpenDiagnosis &diagnosis, const QString &port)
{
    const QString path = portDevicePath(port);
    switch (diagnosis.cause) {
    case OpenCause::NoPort:
        return QCoreApplication::translate("Cli", "No port is given: plug the cable in, find its port with torvik-cli "
                                                  "ports and give it with --port.");
    case OpenCause::NoSuchDevice:
        return QCoreApplication::translate("Cli", "There is no device %1: plug the cable in and find its port with "
                                                  "torvik-cli ports, or wait for it with --wait.")
            .arg(path);
    case OpenCause::Held: {
        // The holders are looked up here, after the diagnosis was made, so the list can be empty,
        // for instance when the program has just let go of the port. The hint then falls back to
        // the diagnosis's own text.
        const QList<PortHolder> holders = findPortHolders(path);
        if (holders.isEmpty())
            break;
        const PortHolder &h = holders.constFirst();
        // Only the first holder is named. With pid 412 and no program name this gives "pid 412",
        // with the name "term" it gives "term (pid 412)".
        const QString who = h.program.isEmpty()
                                ? QCoreApplication::translate("Cli", "pid %1").arg(h.pid)
                                : QCoreApplication::translate("Cli", "%1 (pid %2)").arg(h.program).arg(h.pid);
        return QCoreApplication::translate("Cli", "%1 is in use by %2: close that program, then run the command "
                                                  "again.")
            .arg(path, who);
    }
    case OpenCause::Unknown:
        return QCoreApplication::translate("Cli", "%1 could not be opened: close any other program that may use it (a "
                                                  "terminal program, a modem manager), plug the cable in again, then "
                                                  "run the command again.")
            .arg(path);
    // For these two causes the diagnosis's own text is used as the hint.
    case OpenCause::NotSerial:
    case OpenCause::NoPermission:
        break;
    }
    return diagnosis.text;
}

} // namespace

void takeFailure(std::exception_ptr failure, Console &console, Result &result)
{
    // Resets everything the body may have set for a successful closing line, such as
    // closingToStderr after a profile was printed. The fields stay untouched on purpose: a backup
    // path or a list of blocks is still wanted after a failure.
    const auto failed = [&result](int code, const QString &text) {
        result.exitCode = code;
        result.verdict = Result::Verdict::Failed;
        result.summary = text;
        result.ownJson = false;
        result.closingToStderr = false;
        result.printed = false;
    };
    try {
        // Rethrown so that the catch clauses can sort it by type. An exception that matches none
        // of them leaves this function, and guarded with it.
        std::rethrow_exception(failure);
    } catch (const Failure &f) {
        // A body that has already explained itself on standard error throws with printed set, as
        // write does after a half write. Its text then serves only as the closing line.
        if (!f.printed)
            console.error(f.text);
        failed(f.code, f.text);
    } catch (const OpenFailure &f) {
        // The window's text, then the cause and its fix as the window finds it.
        const QString text = QStringLiteral("%1: %2").arg(f.port, f.text);
        console.error(text);
        const QString hint = commandLineHint(diagnoseOpenFailure(f.port), f.port);
        if (!hint.isEmpty())
            console.error(hint);
        failed(ExitPort, text);
    } catch (const FileError &error) {
        // A file (or standard output) that cannot be written, with the reason.
        console.error(error.withReason());
        failed(ExitUsage, error.withReason());
    } catch (const TorvikError &error) {
        // A value that cannot be converted.
        console.error(error.text());
        failed(ExitUsage, error.text());
    }
}

} // namespace CommandLine
