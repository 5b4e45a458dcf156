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
        console.line(QStringList{d.blockName, d.caption, d.key, d.left, d.right}.join(u'\t'));
        list.append(QJsonObject{{QStringLiteral("block"), d.blockName},     {QStringLiteral("field"), d.caption},
                                {QStringLiteral("section"), d.section},     {QStringLiteral("key"), d.key},
                                {QStringLiteral("left"), d.left},           {QStringLiteral("right"), d.right},
                                {QStringLiteral("leftValue"), d.leftValue}, {QStringLiteral("rightValue"), d.rightValue}});
    }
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

namespace CommandLine {

void takeFailure(std::exception_ptr failure, Console &console, Result &result)
{
    const auto failed = [&result](int code, const QString &text) {
        result.exitCode = code;
        result.verdict = Result::Verdict::Failed;
        result.summary = text;
        result.ownJson = false;
        result.closingToStderr = false;
        result.printed = false;
    };
    try {
        std::rethrow_exception(failure);
    } catch (const Failure &f) {
        if (!f.printed)
            console.error(f.text);
        failed(f.code, f.text);
    } catch (const OpenFailure &f) {
        // The window's text, then the cause and its fix as the window finds it.
        const QString text = QStringLiteral("%1: %2").arg(f.port, f.text);
        console.error(text);
        const OpenDiagnosis diagnosis = diagnoseOpenFailure(f.port);
        if (!diagnosis.text.isEmpty())
            console.error(diagnosis.text);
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
