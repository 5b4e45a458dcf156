/*
 * Checks a set of settings for combinations that are faulty, hard on the battery or at odds with a
 * region's rules, and words what it finds. CheckInput carries the values, and optionally the
 * controller's identity, the battery pack and a region. runChecks() walks the rule table by
 * severity, asks each rule whether its inputs are there, and only then lets it search. The rules
 * return hits, which become findings with the rule's id and severity. The rest converts packs and
 * regions to and from the text kept in the user's settings, and sums findings up for display.
 */
#include "Checks.h"

#include "BlockSpec.h"
#include "ControllerInfo.h"
#include "Errors.h"
#include "ProfileStore.h"

#include <QRegularExpression>
#include <QCoreApplication>
#include <QSettings>

#include <algorithm>

namespace {

// Per-cell figures, in millivolts, as cell makers' datasheets typically give
// them (nominal voltage, the end-of-discharge voltage they recommend, and
// the lowest voltage they allow at all):
//   Li-ion (NMC/NCA 18650 and 21700 cells): nominal 3.6-3.7 V, discharge
//     cut-off 3.0 V (some cells 2.75 V), absolute minimum 2.5 V;
//   LiFePO4: nominal 3.2 V, cut-off 2.5 V, minimum 2.0 V;
//   lead-acid (sealed, per 2 V cell): nominal 2.0 V, final discharge voltage
//     about 1.75 V at moderate rates, about 1.6 V at most at high rates.
// We take the lower nominal of Li-ion, so a cut-off is called "above the
// nominal voltage" only when it is above it for every such cell.
constexpr CellVoltages LiIonCell{3600, 3000, 2500};
constexpr CellVoltages LiFePO4Cell{3200, 2500, 2000};
constexpr CellVoltages LeadAcidCell{2000, 1750, 1600};

QString notLegalAdvice() { return QCoreApplication::translate("Checks", "Not legal advice."); }

// One result of a rule: the fields concerned and the finished, translated message. runChecks()
// adds the id and severity, so a rule function needs to know neither.
struct Hit {
    std::vector<FieldRef> fields;
    QString message;
};

// `applies` guards `find`: the functions that use the identity, the pack or the region dereference
// them without a test of their own. A new row must name the guard that matches what its function
// reads.
struct Rule {
    const char *id;
    Severity severity;
    bool (*applies)(const CheckInput &); // the inputs the rule needs are there
    std::vector<Hit> (*find)(const CheckInput &);
};

// The names must equal the `name` of a row in the block's table, since values are stored under
// block code and name. A misspelt name raises no error; the value is just absent, and most rules
// then stay silent.
const FieldRef LowBat{bcBasic, QStringLiteral("cbbBasLowBat")};
const FieldRef CurrentLimit{bcBasic, QStringLiteral("speBasCurrLim")};
const FieldRef ThrStartVolt{bcThrottle, QStringLiteral("speThrStartVolt")};
const FieldRef ThrEndVolt{bcThrottle, QStringLiteral("speThrEndVolt")};
const FieldRef PasSpeedLimit{bcPedalAssist, QStringLiteral("cbbPASSpdLim")};
const FieldRef ThrSpeedLimit{bcThrottle, QStringLiteral("edThrSpeedLim")};

FieldRef assistCurrent(int level) { return {bcBasic, QStringLiteral("speBasAssist%1CurrLim").arg(level)}; }
FieldRef assistSpeed(int level) { return {bcBasic, QStringLiteral("speBasAssist%1SpdLim").arg(level)}; }

std::optional<int> get(const CheckInput &in, const FieldRef &f) { return in.value(f.block, f.name); }

// Takes tenths of a volt, as the throttle voltages are held: 13 gives "1.3 V".
QString volts(int tenths) { return QStringLiteral("%1 V").arg(proseNumber(tenths / 10.0, 1)); }
// Takes millivolts and keeps two decimals: 2923 gives "2.92 V".
QString cellVolts(int millivolts) { return QStringLiteral("%1 V").arg(proseNumber(millivolts / 1000.0, 2)); }

std::optional<int> speedKmh(const CheckInput &in, const FieldRef &f) { return speedLimitKmh(in, f.block); }

// 32 km/h gives "19.9 mph" and 45 km/h "28.0 mph".
QString mph(int kmh) { return QStringLiteral("%1 mph").arg(proseNumber(kmh / 1.609344, 1)); }

bool always(const CheckInput &) { return true; }
bool withIdentity(const CheckInput &in) { return in.identity.has_value(); }
// The test for more than zero cells also protects the division by the cell count in
// cutoffPerCell().
bool withPack(const CheckInput &in) { return in.pack && in.pack->cells > 0; }

std::vector<Hit> throttleVoltageOrder(const CheckInput &in)
{
    const auto start = get(in, ThrStartVolt);
    const auto end = get(in, ThrEndVolt);
    // Equal voltages are reported too, as they leave the throttle no travel between start and end.
    // If either value is absent there is nothing to compare.
    if (!start || !end || *start < *end)
        return {};
    return {{{ThrStartVolt, ThrEndVolt},
             QCoreApplication::translate("Checks", "Start Voltage %1 is not below End Voltage %2: the throttle cannot work as intended.")
                 .arg(volts(*start), volts(*end))}};
}

std::vector<Hit> currentAboveController(const CheckInput &in)
{
    const auto limit = get(in, CurrentLimit);
    // A limit equal to the controller's maximum passes; with a 25 A controller, 26 is the first
    // value reported.
    if (!limit || *limit <= in.identity->maxCurrent)
        return {};
    return {{{CurrentLimit}, QCoreApplication::translate("Checks", "Current Limit %1 A is above the controller's maximum current %2 A.")
                                 .arg(*limit)
                                 .arg(in.identity->maxCurrent)}};
}

std::vector<Hit> cutoffNotAllowed(const CheckInput &in)
{
    const QStringList allowed = lowBatteryItems(in.identity->nominalVoltage);
    const auto cutoff = get(in, LowBat);
    // An unknown nominal voltage gives an empty list, and the rule then says nothing; first() and
    // last() below need at least one item. A cut-off of 42 V on a "36V" controller, which allows
    // 28 to 32, is reported.
    if (allowed.isEmpty() || !cutoff || allowed.contains(QString::number(*cutoff)))
        return {};
    return {{{LowBat}, QCoreApplication::translate("Checks", "Low Battery Cutoff %1 V is not among the cut-offs a %2 controller allows "
                                      "(%3 to %4 V); it belongs to another nominal voltage.")
                           .arg(*cutoff)
                           .arg(in.identity->nominalVoltage, allowed.first(), allowed.last())}};
}

// The cut-off per cell, compared in whole millivolts times cells so that no
// rounding moves a boundary. `sentence` is the whole finding: cut-off,
// per cell, pack, limit per cell.
std::vector<Hit> cutoffPerCell(const CheckInput &in, int CellVoltages::*limit, const QString &sentence)
{
    const auto cutoff = get(in, LowBat);
    if (!cutoff)
        return {};
    const CellVoltages cell = cellVoltages(in.pack->chemistry);
    const int packMillivolts = *cutoff * 1000;
    const int cells = in.pack->cells;
    // For 13 Li-ion cells the usual limit is 3000 * 13 = 39000 mV: 39 V passes, while 38 V falls
    // short and is reported.
    if (packMillivolts >= cell.*limit * cells)
        return {};
    // Keeps one cut-off from being reported twice. With 13 Li-ion cells the minimum is 32500 mV,
    // so 32 V gives the error alone and 33 V the warning alone.
    if (limit == &CellVoltages::usualCutoff && packMillivolts < cell.minimum * cells)
        return {}; // the error below the minimum says it
    // The division drops fractions of a millivolt, which touches the shown figure but not the
    // decision above: 38000 / 13 is 2923, shown as "2.92 V".
    return {{{LowBat}, QString(sentence).arg(*cutoff).arg(cellVolts(packMillivolts / cells), in.pack->description(),
                                                          cellVolts(cell.*limit))}};
}

std::vector<Hit> cutoffBelowMinimum(const CheckInput &in)
{
    // The member pointer picks the limit to compare with, and also tells cutoffPerCell() that this
    // is not the milder rule, so nothing is held back.
    return cutoffPerCell(in, &CellVoltages::minimum,
                         QCoreApplication::translate("Checks", "Low Battery Cutoff %1 V is %2 per cell on %3, below the "
                                                               "safe minimum of %4 per cell."));
}

std::vector<Hit> cutoffBelowUsual(const CheckInput &in)
{
    return cutoffPerCell(in, &CellVoltages::usualCutoff,
                         QCoreApplication::translate("Checks", "Low Battery Cutoff %1 V is %2 per cell on %3, below the "
                                                               "usual cut-off of %4 per cell."));
}

std::vector<Hit> cutoffAboveNominal(const CheckInput &in)
{
    const auto cutoff = get(in, LowBat);
    // 13 Li-ion cells come to 3600 * 13 = 46800 mV, so a cut-off of 46 V passes and 47 V is
    // reported.
    const int nominal = cellVoltages(in.pack->chemistry).nominal * in.pack->cells;
    if (!cutoff || *cutoff * 1000 <= nominal)
        return {};
    return {{{LowBat}, QCoreApplication::translate("Checks", "Low Battery Cutoff %1 V is above the nominal voltage of %2: the motor stops "
                                      "while the pack still holds much of its charge.")
                           .arg(*cutoff)
                           .arg(in.pack->description())}};
}

std::vector<Hit> assistLevelsFall(const CheckInput &in)
{
    std::vector<Hit> hits;
    // Both columns run through the same loop, each with the function that builds its field names.
    // `what` goes into the message as it stands here, without translation.
    const struct {
        FieldRef (*field)(int);
        const char *what;
    } columns[] = {{assistCurrent, "Current Limit"}, {assistSpeed, "Speed Limit"}};
    for (const auto &column : columns)
        for (int level = 2; level <= 9; ++level) {
            const auto lower = get(in, column.field(level - 1));
            const auto higher = get(in, column.field(level));
            // Equal neighbours pass. With 60% at level 3 and 50% at level 4 there is one hit,
            // naming level 4 first; each falling pair adds its own hit.
            if (lower && higher && *higher < *lower)
                hits.push_back({{column.field(level), column.field(level - 1)},
                                QCoreApplication::translate("Checks", "Assist %1 %2 %3% is below Assist %4's %5%: the help falls as the "
                                               "level rises.")
                                    .arg(level)
                                    .arg(QLatin1String(column.what))
                                    .arg(*higher)
                                    .arg(level - 1)
                                    .arg(*lower)});
        }
    return hits;
}

std::vector<Hit> assistZeroAssists(const CheckInput &in)
{
    const auto current = get(in, assistCurrent(0));
    const auto speed = get(in, assistSpeed(0));
    // A zero in either field is enough to count as no assistance, so the note appears only when
    // both are above zero.
    if (!current || !speed || *current == 0 || *speed == 0)
        return {};
    return {{{assistCurrent(0), assistSpeed(0)},
             QCoreApplication::translate("Checks", "Assist level 0 assists (Current Limit %1%, Speed Limit %2%); on most displays level 0 "
                            "means no assist.")
                 .arg(*current)
                 .arg(*speed)}};
}

// Regional rules. Each names its rule and source and says it is no legal
// advice.
struct RegionRules {
    // One region's limits with the texts that justify them. `watts` is quoted in a message and not
    // compared with a setting, as no row read here gives the motor's power.
    Region region;
    int assistKmh;    // pedal assistance must end at this speed
    int throttleKmh;  // propulsion without pedalling up to this speed; 0: none
    bool throttleAlone; // the throttle may drive the bike at throttleKmh (US class 2)
    int watts;
    const char *rule;   // marked for translation, as the source
    const char *source;
};

const RegionRules RegionTable[] = {
    {Region::EU, 25, 6, false, 250, QT_TRANSLATE_NOOP("Checks", "EU pedelec"),
     QT_TRANSLATE_NOOP("Checks", "Regulation (EU) No 168/2013, Article 2(2)(h), and EN 15194 (start-up assistance up to 6 km/h)")},
    {Region::UK, 25, 6, false, 250, QT_TRANSLATE_NOOP("Checks", "UK electrically assisted pedal cycle"),
     QT_TRANSLATE_NOOP("Checks", "The Electrically Assisted Pedal Cycles Regulations 1983, as amended in 2015")},
    {Region::USClass1, 32, 0, false, 750, QT_TRANSLATE_NOOP("Checks", "US class 1 (pedal assist only, up to 20 mph)"),
     QT_TRANSLATE_NOOP("Checks", "US state three-class electric bicycle laws (e.g. California Vehicle Code section 312.5); 750 W: "
     "15 U.S.C. 2085")},
    {Region::USClass2, 32, 32, true, 750, QT_TRANSLATE_NOOP("Checks", "US class 2 (throttle up to 20 mph)"),
     QT_TRANSLATE_NOOP("Checks", "US state three-class electric bicycle laws (e.g. California Vehicle Code section 312.5); 750 W: "
     "15 U.S.C. 2085")},
    {Region::USClass3, 45, 0, false, 750, QT_TRANSLATE_NOOP("Checks", "US class 3 (pedal assist only, up to 28 mph)"),
     QT_TRANSLATE_NOOP("Checks", "US state three-class electric bicycle laws (e.g. California Vehicle Code section 312.5); 750 W: "
     "15 U.S.C. 2085")},
};

// Returns null for a region without a row, which includes Region::None; that is how the regional
// rules are switched off. The pointer refers to the constant table and stays valid.
const RegionRules *regionRules(Region region)
{
    for (const RegionRules &r : RegionTable)
        if (r.region == region)
            return &r;
    return nullptr;
}

// Every regional rule in the table must use this guard, because their functions dereference the
// result of regionRules() at once.
bool withRegion(const CheckInput &in) { return regionRules(in.region) != nullptr; }

QString regional(const RegionRules &r, const QString &text)
{
    // The translated part begins and ends with a space, which separates the finding before it from
    // the disclaimer after it.
    return text + QCoreApplication::translate("Checks", " Rule: %1. Source: %2. ").arg(QCoreApplication::translate("Checks", r.rule), QCoreApplication::translate("Checks", r.source))
           + notLegalAdvice();
}

// US limits are in mph; 20 mph is 32.2 km/h and 28 mph 45.1 km/h, so the
// whole km/h of the lists compare with 32 and 45.
QString speedText(const RegionRules &r, int kmh)
{
    // EU and UK limits are shown in km/h alone; for the US regions 32 becomes "32 km/h (19.9
    // mph)".
    return r.region == Region::EU || r.region == Region::UK ? QStringLiteral("%1 km/h").arg(kmh)
                                                            : QStringLiteral("%1 km/h (%2)").arg(kmh).arg(mph(kmh));
}

std::vector<Hit> regionAssistSpeed(const CheckInput &in)
{
    const RegionRules &r = *regionRules(in.region);
    const auto kmh = speedKmh(in, PasSpeedLimit);
    // A speed at the limit passes: under the EU row, item 11 (25 km/h) is accepted and item 12 (26
    // km/h) reported. Without a speed, regionAssistSpeedUnknown() speaks instead, so the two never
    // report together.
    if (!kmh || *kmh <= r.assistKmh)
        return {};
    return {{{PasSpeedLimit}, regional(r, QCoreApplication::translate("Checks", "Pedal assist Speed Limit %1 is above %2, where assistance "
                                                         "must end.")
                                              .arg(speedText(r, *kmh), speedText(r, r.assistKmh)))}};
}

std::vector<Hit> regionAssistSpeedUnknown(const CheckInput &in)
{
    const RegionRules &r = *regionRules(in.region);
    // Empty for item 0, "By Display's Command", but also when the input holds no value for the
    // field or an item outside the list.
    if (speedKmh(in, PasSpeedLimit))
        return {};
    return {{{PasSpeedLimit}, regional(r, QCoreApplication::translate("Checks", "The pedal assist Speed Limit is left to the display, so "
                                                         "the profile cannot show that assistance ends at %1.")
                                              .arg(speedText(r, r.assistKmh)))}};
}

std::vector<Hit> regionThrottleSpeed(const CheckInput &in)
{
    const RegionRules &r = *regionRules(in.region);
    const auto kmh = speedKmh(in, ThrSpeedLimit);
    // Applies where the throttle may drive the bike by itself, which in the table is US class 2.
    // The other regions are handled by regionThrottleUnknown(), whatever the speed.
    if (!r.throttleAlone || !kmh || *kmh <= r.throttleKmh)
        return {};
    return {{{ThrSpeedLimit}, regional(r, QCoreApplication::translate("Checks", "Throttle Speed Limit %1 is above %2, the most a throttle "
                                                         "may drive the bike.")
                                              .arg(speedText(r, *kmh), speedText(r, r.throttleKmh)))}};
}

// Whether a throttle is fitted is not in a profile.
std::vector<Hit> regionThrottleUnknown(const CheckInput &in)
{
    const RegionRules &r = *regionRules(in.region);
    const auto kmh = speedKmh(in, ThrSpeedLimit);
    // Here a known speed is already judged by regionThrottleSpeed(), so a note is needed only when
    // the speed is left open.
    if (r.throttleAlone) {
        if (kmh)
            return {};
        return {{{ThrSpeedLimit}, regional(r, QCoreApplication::translate("Checks", "The throttle's Speed Limit is left to the display, so "
                                                             "the profile cannot show that the throttle stops at %1.")
                                                  .arg(speedText(r, r.throttleKmh)))}};
    }
    // Whole sentences, so that each language orders its words.
    QString text;
    // Two questions choose among four sentences: whether the region allows walk assistance, and
    // whether the speed is known. The EU row with item 11 gives the first, with 6 km/h and 25
    // km/h; US class 1 with item 0 gives the last.
    if (r.throttleKmh > 0 && kmh)
        text = QCoreApplication::translate("Checks", "A profile cannot show whether a throttle is fitted; if one is, a "
                                                     "throttle may only act as walk assistance up to %1, and its Speed "
                                                     "Limit is %2.")
                   .arg(speedText(r, r.throttleKmh), speedText(r, *kmh));
    else if (r.throttleKmh > 0)
        text = QCoreApplication::translate("Checks", "A profile cannot show whether a throttle is fitted; if one is, a "
                                                     "throttle may only act as walk assistance up to %1, and its Speed "
                                                     "Limit is left to the display.")
                   .arg(speedText(r, r.throttleKmh));
    else if (kmh)
        text = QCoreApplication::translate("Checks", "A profile cannot show whether a throttle is fitted; if one is, no "
                                                     "throttle may drive the bike, and its Speed Limit is %1.")
                   .arg(speedText(r, *kmh));
    else
        text = QCoreApplication::translate("Checks", "A profile cannot show whether a throttle is fitted; if one is, no "
                                                     "throttle may drive the bike, and its Speed Limit is left to the "
                                                     "display.");
    return {{{ThrSpeedLimit}, regional(r, text)}};
}

std::vector<Hit> regionPower(const CheckInput &in)
{
    const RegionRules &r = *regionRules(in.region);
    // Yields a note whenever a region is chosen, whatever the settings are. It is attached to the
    // Current Limit so that the finding has a field to point to.
    return {{{CurrentLimit}, regional(r, QCoreApplication::translate("Checks", "The motor's rated power (at most %1 W) cannot be read from "
                                                        "a profile or the controller's identity.")
                                             .arg(r.watts))}};
}

// The rules: adding one is adding a row.
const Rule Rules[] = {
    {"throttle-voltage-order", Severity::Error, always, throttleVoltageOrder},
    {"current-above-controller", Severity::Error, withIdentity, currentAboveController},
    {"cutoff-not-allowed", Severity::Error, withIdentity, cutoffNotAllowed},
    {"cutoff-below-cell-minimum", Severity::Error, withPack, cutoffBelowMinimum},
    {"cutoff-below-usual", Severity::Warning, withPack, cutoffBelowUsual},
    {"cutoff-above-nominal", Severity::Warning, withPack, cutoffAboveNominal},
    {"assist-level-falls", Severity::Warning, always, assistLevelsFall},
    {"assist-zero-assists", Severity::Note, always, assistZeroAssists},
    {"region-assist-speed", Severity::Error, withRegion, regionAssistSpeed},
    {"region-throttle-speed", Severity::Error, withRegion, regionThrottleSpeed},
    {"region-assist-speed-unknown", Severity::Note, withRegion, regionAssistSpeedUnknown},
    {"region-throttle-unknown", Severity::Note, withRegion, regionThrottleUnknown},
    {"region-power-unknown", Severity::Note, withRegion, regionPower},
};

// `text` is the word parsed and stored, compared without regard to case; `name` is what a person
// reads. Changing a `text` makes packs already saved under it unreadable.
struct ChemistryName {
    Chemistry chemistry;
    const char *text;
    const char *name;
};
const ChemistryName Chemistries[] = {
    {Chemistry::LiIon, "li-ion", "Li-ion"},
    {Chemistry::LiFePO4, "lifepo4", "LiFePO4"},
    {Chemistry::LeadAcid, "lead-acid", QT_TRANSLATE_NOOP("Checks", "lead-acid")},
};

// As with the chemistries, `text` is stored and `name` shown. The order of the rows is the order
// in which regionTexts() lists them.
struct RegionName {
    Region region;
    const char *text;
    const char *name;
};
const RegionName Regions[] = {
    // text: the settings' and the command line's word, never translated.
    {Region::None, "none", QT_TRANSLATE_NOOP("Checks", "no region")},
    {Region::EU, "eu", QT_TRANSLATE_NOOP("Checks", "EU")},
    {Region::UK, "uk", QT_TRANSLATE_NOOP("Checks", "United Kingdom")},
    {Region::USClass1, "us-class1", QT_TRANSLATE_NOOP("Checks", "US class 1")},
    {Region::USClass2, "us-class2", QT_TRANSLATE_NOOP("Checks", "US class 2")},
    {Region::USClass3, "us-class3", QT_TRANSLATE_NOOP("Checks", "US class 3")},
};

} // namespace

CellVoltages cellVoltages(Chemistry chemistry)
{
    switch (chemistry) {
    case Chemistry::LiIon: return LiIonCell;
    case Chemistry::LiFePO4: return LiFePO4Cell;
    case Chemistry::LeadAcid: return LeadAcidCell;
    }
    // Reached only by a value outside the enumerators; the Li-ion figures then apply.
    return LiIonCell;
}

std::optional<Pack> Pack::parse(const QString &text)
{
    // At most three digits, so the number cannot overflow an int. The chemistry word may itself
    // contain hyphens: "13S-li-ion" splits into 13 and "li-ion".
    static const QRegularExpression form(QStringLiteral("^(\\d{1,3})S-([a-z0-9-]+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const int cells = m.captured(1).toInt();
    // "0S-li-ion" and "101S-li-ion" match the form but are refused here. The bounds keep a parsed
    // pack's cell count usable as a divisor and the millivolt products small.
    if (cells < 1 || cells > 100)
        return std::nullopt;
    // The form admits any word, so the table decides: "13S-foo" finds no row and gives no pack.
    for (const ChemistryName &c : Chemistries)
        if (m.captured(2).compare(QLatin1String(c.text), Qt::CaseInsensitive) == 0)
            return Pack{cells, c.chemistry};
    return std::nullopt;
}

QString Pack::text() const
{
    // The counterpart of parse(): 13 Li-ion cells give "13S-li-ion", which parses back to the same
    // pack. A change to one needs the same change to the other.
    for (const ChemistryName &c : Chemistries)
        if (c.chemistry == chemistry)
            return QStringLiteral("%1S-%2").arg(cells).arg(QLatin1String(c.text));
    return {};
}

QString Pack::description() const
{
    QString name;
    for (const ChemistryName &c : Chemistries)
        if (c.chemistry == chemistry)
            name = QCoreApplication::translate("Checks", c.name);
    // 13 Li-ion cells read "13 cells in series, Li-ion (46.8 V nominal)" in English, from 3600 *
    // 13 / 1000.
    return QCoreApplication::translate("Checks", "%1 cells in series, %2 (%3 V nominal)")
        .arg(cells)
        .arg(name)
        .arg(proseNumber(cellVoltages(chemistry).nominal * cells / 1000.0, 1));
}

std::optional<Region> parseRegion(const QString &text)
{
    // An empty text means no region was chosen and is valid; an unknown word gives nullopt, so a
    // caller can tell a mistake from no choice.
    if (text.trimmed().isEmpty())
        return Region::None;
    for (const RegionName &r : Regions)
        if (text.trimmed().compare(QLatin1String(r.text), Qt::CaseInsensitive) == 0)
            return r.region;
    return std::nullopt;
}

QString regionText(Region region)
{
    for (const RegionName &r : Regions)
        if (r.region == region)
            return QLatin1String(r.text);
    return {};
}

QString regionName(Region region)
{
    for (const RegionName &r : Regions)
        if (r.region == region)
            return QCoreApplication::translate("Checks", r.name);
    return {};
}

QStringList regionTexts()
{
    QStringList texts;
    for (const RegionName &r : Regions)
        texts << QLatin1String(r.text);
    return texts;
}

Identity Identity::from(const ControllerInfo &info)
{
    QString current = info.maxCurrent;
    // "25Amps" becomes 25; a text that is still not a number after this becomes 0.
    current.remove(QStringLiteral("Amps"));
    return {info.nominalVoltage, current.toInt()};
}

void CheckInput::setValues(const ProfileFields &fields)
{
    // Without this, a field that cannot be read this time would keep its number from an earlier
    // call.
    values.clear();
    for (const BlockSpec *block : allBlocks())
        for (std::size_t i = 0; i < block->fields.size(); ++i) {
            // The try block surrounds a single row, so one unreadable field does not cost the
            // others their values.
            try {
                // The right side is evaluated before the map is touched (C++17), so an exception
                // leaves no entry behind and value() reports the field as absent.
                values[{block->code, block->fields[i].name}] = fields.profileValue(block->code, static_cast<int>(i));
            } catch (const ConversionError &) {
                // an empty or unreadable low-battery text has no number to check
            }
        }
}

std::optional<int> CheckInput::value(BlockCode block, const QString &name) const
{
    // find() rather than operator[], which would insert a 0 for a missing field and is not
    // available on a const map.
    const auto it = values.find({block, name});
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> speedLimitKmh(const CheckInput &input, BlockCode block)
{
    // Any block other than the throttle is read as pedal assist.
    const FieldRef &field = block == bcThrottle ? ThrSpeedLimit : PasSpeedLimit;
    const std::optional<int> item = input.value(field.block, field.name);
    // Item 0 leaves the speed to the display and has no number. Items 1 to 26 are 15 to 40 km/h; a
    // change to Items::speedLimits() must be repeated in this bound and in the offset below.
    if (!item || *item < 1 || *item > 26)
        return std::nullopt;
    return *item + 14; // item i is 14 + i km/h
}

std::vector<Finding> runChecks(const CheckInput &input)
{
    std::vector<Finding> findings;
    // The outer loop sorts the findings by severity, errors first; within one severity they keep
    // the order of the rule table.
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Note})
        for (const Rule &rule : Rules) {
            if (rule.severity != severity || !rule.applies(input))
                continue;
            // The vector returned by find() lives until the loop ends and belongs to nobody else,
            // so its fields and messages can be moved out.
            for (Hit &hit : rule.find(input))
                findings.push_back({QLatin1String(rule.id), rule.severity, std::move(hit.fields),
                                    std::move(hit.message)});
        }
    return findings;
}

QString severityText(Severity severity)
{
    switch (severity) {
    case Severity::Error: return QStringLiteral("error");
    case Severity::Warning: return QStringLiteral("warning");
    case Severity::Note: return QStringLiteral("note");
    }
    return {};
}

int count(const std::vector<Finding> &findings, Severity severity)
{
    return static_cast<int>(
        std::count_if(findings.begin(), findings.end(), [severity](const Finding &f) { return f.severity == severity; }));
}

namespace {

// "1 error", "2 warnings"; the severity's own word stays English in the
// command line's fields and JSON (severityText).
QString countText(Severity severity, int n)
{
    // The count goes in as `n`, so that Qt fills in %n and a translation can choose the plural
    // form its language needs.
    switch (severity) {
    case Severity::Error:
        return QCoreApplication::translate("Checks", "%n error(s)", nullptr, n);
    case Severity::Warning:
        return QCoreApplication::translate("Checks", "%n warning(s)", nullptr, n);
    case Severity::Note:
        return QCoreApplication::translate("Checks", "%n note(s)", nullptr, n);
    }
    return {};
}

} // namespace

QString summary(const std::vector<Finding> &findings)
{
    if (findings.empty())
        return QCoreApplication::translate("Checks", "No findings");
    QStringList parts;
    for (Severity severity : {Severity::Error, Severity::Warning, Severity::Note}) {
        const int n = count(findings, severity);
        // Severities without findings are left out, so two errors and one note are joined with no
        // mention of warnings.
        if (n > 0)
            parts << countText(severity, n);
    }
    return parts.join(QStringLiteral(", "));
}

QString findingLines(const std::vector<Finding> &findings)
{
    QStringList lines;
    // One line per finding in the order given, with the severity word in English and the message
    // in the user's language.
    for (const Finding &f : findings)
        lines << QStringLiteral("%1 %2: %3").arg(severityText(f.severity), f.rule, f.message);
    return lines.join(u'\n');
}

CheckPreferences CheckPreferences::load()
{
    const std::unique_ptr<QSettings> settings = userSettings();
    CheckPreferences p;
    p.pack = Pack::parse(settings->value(QStringLiteral("checks/pack")).toString());
    // An unknown region word counts as no region, and an unreadable pack as no pack, so a damaged
    // setting turns the rules that depend on it off instead of failing.
    p.region = parseRegion(settings->value(QStringLiteral("checks/region")).toString()).value_or(Region::None);
    return p;
}

void CheckPreferences::save() const
{
    const std::unique_ptr<QSettings> settings = userSettings();
    // No pack is saved as an empty text, which overwrites an earlier pack and which Pack::parse()
    // reads back as no pack.
    settings->setValue(QStringLiteral("checks/pack"), pack ? pack->text() : QString());
    settings->setValue(QStringLiteral("checks/region"), regionText(region));
}
