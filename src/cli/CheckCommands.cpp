/*
 * Produces the text or JSON and the exit code for explaining settings and for checking a profile,
 * and leaves printing to the caller through Output. Check input is built first: input() merges the
 * profile's values with the remembered pack and region and the command-line overrides, then
 * check() or beforeWrite() hands it to runChecks() and sorts the findings into lines, JSON and an
 * exit code. Explaining takes a separate path from a key to the block and field tables. No state
 * is kept between calls; the only stored data read here is CheckPreferences.
 */
#include "CheckCommands.h"

#include "BlockSpec.h"
#include "Errors.h"
#include "SetCommand.h"
#include "SettingHelp.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace CheckCommands {
namespace {

// The members up to defaultText are there for every setting; min, max, items and defaultConverted
// depend on the field, so a reader of the JSON must treat those four as optional.
QJsonObject settingJson(const BlockSpec &block, const FieldSpec &f)
{
    QJsonObject o{{QStringLiteral("section"), block.profileSection},
                  {QStringLiteral("key"), f.profileKey},
                  {QStringLiteral("field"), f.name},
                  {QStringLiteral("title"), SettingHelp::title(f)},
                  {QStringLiteral("caption"), f.caption.trimmed()},
                  {QStringLiteral("unit"), f.unit},
                  {QStringLiteral("explanation"), f.explanation},
                  {QStringLiteral("range"), SettingHelp::range(f)},
                  {QStringLiteral("default"), f.shipped},
                  {QStringLiteral("defaultText"), SettingHelp::defaultText(f)}};
    if (f.kind == FieldKind::Spin) {
        o.insert(QStringLiteral("min"), f.min);
        o.insert(QStringLiteral("max"), f.max);
    }
    if (f.kind == FieldKind::List)
        o.insert(QStringLiteral("items"), QJsonArray::fromStringList(f.items));
    // An unscaled field gets no defaultConverted member at all, rather than a copy of its plain
    // default.
    if (f.scale != Scale::None)
        o.insert(QStringLiteral("defaultConverted"), SettingHelp::converted(f, f.shipped));
    return o;
}

// The heading line is "[section] key", a tab and the title; everything below is indented by two
// spaces, so a line that starts with "[" opens the next setting.
QString settingText(const BlockSpec &block, const FieldSpec &f)
{
    QStringList lines{QStringLiteral("[%1] %2\t%3").arg(block.profileSection, f.profileKey, SettingHelp::title(f))};
    if (!f.unit.isEmpty())
        lines << QCoreApplication::translate("Cli", "  Unit: ") + settingText(f.unit);
    for (const QString &line : SettingHelp::plainText(f).split(QLatin1Char('\n')))
        lines << QStringLiteral("  ") + line;
    // The closing line feed lets explain() append one setting after another without a separator.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// "[Throttle Handle] SV"
QString fieldKey(const FieldRef &ref)
{
    const BlockSpec &block = blockSpec(ref.block);
    // The reference must name a field of its own block: the row is used as an index without a
    // test, and at() takes it as an unsigned number.
    const int row = block.indexOf(ref.name);
    return QStringLiteral("[%1] %2").arg(block.profileSection, block.fields.at(std::size_t(row)).profileKey);
}

// Four columns separated by tabs: severity, rule, keys, message. Several keys share the third
// column, as in "[A] X, [A] Y", and a finding without fields leaves that column empty, so the
// message stays in the fourth.
QString findingLine(const Finding &f)
{
    QStringList keys;
    for (const FieldRef &ref : f.fields)
        keys << fieldKey(ref);
    return QStringList{severityText(f.severity), f.rule, keys.join(QStringLiteral(", ")), f.message}.join(u'\t');
}

QString setupText(const CheckInput &in)
{
    QStringList parts;
    // Pack and region are named even when absent, so the reader sees which checks had nothing to
    // work with; the controller is added only when its identity is known.
    parts << (in.pack ? QCoreApplication::translate("Cli", "pack: ") + in.pack->description() : QCoreApplication::translate("Cli", "no pack given"));
    parts << (in.region != Region::None ? QCoreApplication::translate("Cli", "region: ") + regionName(in.region)
                                        : QCoreApplication::translate("Cli", "no region given"));
    if (in.identity)
        parts << QCoreApplication::translate("Cli", "controller: %1, %2 A").arg(in.identity->nominalVoltage).arg(in.identity->maxCurrent);
    return parts.join(QStringLiteral("; "));
}

} // namespace

Output explain(const QString &key, bool json)
{
    Output result;
    QJsonArray list;
    QString text;
    // Both forms are built for each setting and the choice between them is made once, at the end.
    auto add = [&](const BlockSpec &block, const FieldSpec &f) {
        list.append(settingJson(block, f));
        text += settingText(block, f);
    };
    if (key.isEmpty()) {
        for (const BlockSpec *block : allBlocks())
            for (const FieldSpec &f : block->fields)
                add(*block, f);
    } else {
        std::vector<SettingHelp::Found> found = SettingHelp::find(key);
        // The section-qualified spelling is tried only when the plain search finds nothing, so a
        // direct match on key, title or caption wins.
        if (found.empty()) {
            // As set takes it: pas.SL, throttle.SC, basic.LC.
            try {
                const CommandLine::KeyPlace place = CommandLine::findKey(key);
                found.push_back({place.block, place.row});
            } catch (const TorvikError &) {
            }
        }
        // A TorvikError from findKey is swallowed above, so a key that neither search knows ends
        // here with one message and exit code 2, and with empty standard output even for JSON.
        if (found.empty()) {
            result.err << QCoreApplication::translate("Cli", "no setting has the key or caption '%1'").arg(key);
            result.exitCode = 2;
            return result;
        }
        for (const SettingHelp::Found &f : found)
            add(*f.block, f.block->fields.at(std::size_t(f.row)));
    }
    result.out = json ? QJsonDocument(list).toJson() : text.toUtf8();
    return result;
}

CheckInput input(const ProfileFields &values, const QString &pack, const QString &region)
{
    // Remembered choices are the starting point; an empty argument leaves them, a given one
    // replaces them for this call only, since nothing is saved.
    CheckPreferences preferences = CheckPreferences::load();
    CheckInput in;
    in.setValues(values);
    in.pack = preferences.pack;
    in.region = preferences.region;
    if (!pack.isEmpty()) {
        // The assignment drops the remembered pack even when parsing gives nothing. That is how
        // "none" works: no pack results, and the test below lets just that word through, while
        // other unreadable text throws.
        in.pack = Pack::parse(pack);
        if (!in.pack && pack != QLatin1String("none"))
            throw TorvikError(QCoreApplication::translate("Cli", "--pack wants CELLS S-CHEMISTRY (li-ion, lifepo4, lead-acid) such as "
                                             "13S-li-ion, or none, not '%1'")
                                  .arg(pack));
    }
    if (!region.isEmpty()) {
        // An empty optional means the word was not understood, whereas Region::None is a valid
        // answer that switches the remembered region off.
        const std::optional<Region> r = parseRegion(region);
        if (!r)
            throw TorvikError(QCoreApplication::translate("Cli", "--region wants one of %1, not '%2'")
                                  .arg(regionTexts().join(QStringLiteral(", ")), region));
        in.region = *r;
    }
    return in;
}

QJsonObject findingJson(const Finding &f)
{
    QJsonArray fields;
    for (const FieldRef &ref : f.fields) {
        const BlockSpec &block = blockSpec(ref.block);
        const FieldSpec &setting = block.fields.at(std::size_t(block.indexOf(ref.name)));
        fields.append(QJsonObject{{QStringLiteral("section"), block.profileSection},
                                  {QStringLiteral("key"), setting.profileKey},
                                  {QStringLiteral("field"), setting.name},
                                  {QStringLiteral("title"), SettingHelp::title(setting)}});
    }
    return QJsonObject{{QStringLiteral("rule"), f.rule},
                       {QStringLiteral("severity"), severityText(f.severity)},
                       {QStringLiteral("fields"), fields},
                       {QStringLiteral("message"), f.message}};
}

Output check(const QString &path, const CheckInput &input, bool json)
{
    Output result;
    const std::vector<Finding> findings = runChecks(input);
    const int errors = count(findings, Severity::Error);
    // Set before the output form is chosen, so text and JSON give the same code. Two warnings and
    // no error still give 0.
    result.exitCode = errors > 0 ? 1 : 0;
    if (json) {
        QJsonArray list;
        for (const Finding &f : findings)
            list.append(findingJson(f));
        QJsonObject object{{QStringLiteral("file"), path},
                           {QStringLiteral("pack"), input.pack ? input.pack->text() : QString()},
                           {QStringLiteral("region"), regionText(input.region)},
                           {QStringLiteral("errors"), errors},
                           {QStringLiteral("warnings"), count(findings, Severity::Warning)},
                           {QStringLiteral("notes"), count(findings, Severity::Note)},
                           {QStringLiteral("findings"), list}};
        if (input.identity)
            object.insert(QStringLiteral("controller"),
                          QJsonObject{{QStringLiteral("nominalVoltage"), input.identity->nominalVoltage},
                                      {QStringLiteral("maxCurrent"), input.identity->maxCurrent}});
        result.out = QJsonDocument(object).toJson();
        return result;
    }
    QString text;
    for (const Finding &f : findings)
        text += findingLine(f) + QLatin1Char('\n');
    result.out = text.toUtf8();
    // The summary goes to standard error, so standard output holds nothing but finding lines and
    // can be piped. All three values go into one arg() call, which keeps a "%2" inside the path
    // from being taken as a placeholder.
    result.err << QStringLiteral("%1: %2 (%3)").arg(path, summary(findings), setupText(input));
    return result;
}

Output beforeWrite(const CheckInput &input, bool force, bool strict)
{
    Output result;
    const std::vector<Finding> findings = runChecks(input);
    // Notes are left out here, though check() lists them; errors and warnings are listed even when
    // the write goes ahead.
    for (const Finding &f : findings)
        if (f.severity != Severity::Note)
            result.err << findingLine(f);
    const int errors = count(findings, Severity::Error);
    const int warnings = count(findings, Severity::Warning);
    // Force lifts only this branch. With one error, one warning, force and strict, control falls
    // to the next test and the exit code is still 1; without the warning it stays 0.
    if (errors > 0 && !force) {
        result.err << QCoreApplication::translate("Cli", "the profile has %1 error(s); nothing was sent (--force writes it anyway)")
                          .arg(errors);
        result.exitCode = 1;
    } else if (warnings > 0 && strict) {
        result.err << QCoreApplication::translate("Cli", "the profile has %1 warning(s); nothing was sent (--strict)").arg(warnings);
        result.exitCode = 1;
    }
    return result;
}

} // namespace CheckCommands
