// The checking rules, case by case: each rule's boundary on both sides, with
// and without the controller's identity, a battery pack and a region. Every
// case starts from the shipped default profile, which itself has no error
// or warning.

#include "BlockSpec.h"
#include "Checks.h"
#include "Language.h"
#include "ProfileValues.h"

#include <QtTest>

namespace {

// Feeds altered copies of the shipped profile to runChecks() and compares the findings with what
// each case expects. input() builds a CheckInput from short texts, so a table row can state its
// changed fields, controller, pack and region in one line. rules_data() supplies those rows and
// rules() judges one named rule per row, ignoring findings of other rules. The remaining tests
// cover what a single rule can't show: the order of findings, the wording of regional messages,
// the parsing of pack texts and a missing cut-off value. Most expected numbers lean on values in
// the profile, so editing that file can change the outcome of rows here.
const QString ShippedProfile = QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el");

// "speThrStartVolt=35,cbbPASSpdLim=12" applied to the shipped profile.
CheckInput input(const QString &changes, const QString &identity, const QString &pack, const QString &region)
{
    // A fresh load for each call keeps one case's changes from leaking into the next.
    ProfileValues values;
    values.load(ShippedProfile);
    CheckInput in;
    in.setValues(values);
    // Skipping empty parts lets an empty text mean "profile unchanged"; otherwise it would yield
    // one nameless change and end in the qFatal below.
    for (const QString &change : changes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = change.section(QLatin1Char('='), 0, 0);
        // toInt() gives 0 for text that is no number, and 0 is a meaningful setting for some
        // fields, so a row has to spell its value as a plain integer in the field's raw unit.
        const int value = change.section(QLatin1Char('='), 1).toInt();
        bool found = false;
        for (const BlockSpec *block : allBlocks())
            if (block->indexOf(name) >= 0) {
                // Overwrites the value taken from the profile, which is why setValues() has to
                // come first. The key pairs the block's code with the field name, and a name
                // present in several blocks is changed in each of them.
                in.values[{block->code, name}] = value;
                found = true;
            }
        // A misspelt field would otherwise leave the profile as it was, and a row expecting no
        // finding would pass without testing anything. qFatal ends the whole run, so such a
        // mistake can't go unnoticed.
        if (!found)
            qFatal("no field %s", qPrintable(name));
    }
    // The slash separates the two halves because the nominal voltage may itself hold a hyphen:
    // "48-52V/25" becomes nominal "48-52V" and maximum current 25. With an empty text the identity
    // stays unset, as when no controller is known.
    if (!identity.isEmpty())
        in.identity = Identity{identity.section(QLatin1Char('/'), 0, 0), identity.section(QLatin1Char('/'), 1).toInt()};
    // Pack::parse() answers a text it refuses with no pack, which here looks the same as giving
    // none. Rows that expect a cell rule to stay silent therefore need a pack text that really
    // parses.
    if (!pack.isEmpty())
        in.pack = Pack::parse(pack);
    // value() needs a region that was recognised. Many rows pass an empty text, so parseRegion()
    // has to accept that too, as the case without a region.
    in.region = parseRegion(region).value();
    return in;
}

// Keeps the order in which the finding lists its fields; rules() compares that order as well, so
// the expected lists must follow it.
QStringList fieldNames(const Finding &f)
{
    QStringList names;
    for (const FieldRef &ref : f.fields)
        names << ref.name;
    return names;
}

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase() ahead of the others.
// A slot named like a test plus "_data" isn't a test itself: it fills the table, and the test then
// runs once per row.
class TestChecks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void rules_data();
    void rules();
    void ordersBySeverity();
    void regionalFindingsNameTheirSource_data();
    void regionalFindingsNameTheirSource();
    void packs_data();
    void packs();
    void emptyLowBatteryIsNotChecked();
};

// Proves the starting point the other tests build on: the unchanged profile raises no error or
// warning in any region, with or without a controller and pack. If this fails, Qt Test skips the
// remaining tests, so a bad profile shows up here and not as scattered failures in the table.
void TestChecks::initTestCase()
{
    Language::install(QStringLiteral("en")); // as the programs start: "1 error", "2 errors"
    QVERIFY2(QFileInfo::exists(ShippedProfile), qPrintable(ShippedProfile));
    for (const QString &region : regionTexts())
        for (const QString &identity : {QString(), QStringLiteral("48-52V/25")})
            for (const QString &pack : {QString(), QStringLiteral("13S-li-ion")}) {
                const std::vector<Finding> findings = runChecks(input({}, identity, pack, region));
                // Notes are left out of the sum on purpose, since choosing a region can bring
                // findings even for the unchanged profile, as the "eu power" row expects.
                QCOMPARE(count(findings, Severity::Error) + count(findings, Severity::Warning), 0);
            }
}

void TestChecks::rules_data()
{
    // The columns must match the QFETCH names and types in rules(), and each row has to stream its
    // values in this same order.
    QTest::addColumn<QString>("changes");
    QTest::addColumn<QString>("identity"); // "nominal/max current"
    QTest::addColumn<QString>("pack");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("fields");  // the finding's fields; empty: the rule must not fire
    QTest::addColumn<QStringList>("message"); // parts of its message

    // As the fields value, this empty list says the rule must stay silent. As the message value
    // beside named fields, it says the wording isn't checked.
    const QStringList none;
    const QStringList volts{"speThrStartVolt", "speThrEndVolt"};
    // Voltages are held in tenths of a volt, and the profile's end voltage is 35. So 34 (3.4 V)
    // passes, while 35 is already an error because the start must lie strictly below the end.
    QTest::newRow("throttle start just below end") << "speThrStartVolt=34" << "" << "" << "" << "throttle-voltage-order" << none << none;
    QTest::newRow("throttle start equals end") << "speThrStartVolt=35" << "" << "" << "" << "throttle-voltage-order" << volts
                                               << QStringList{"Start Voltage 3.5 V is not below End Voltage 3.5 V"};
    QTest::newRow("throttle start above end") << "speThrStartVolt=40,speThrEndVolt=30" << "" << "" << "" << "throttle-voltage-order"
                                              << volts << QStringList{"4.0 V", "3.0 V"};

    const QStringList current{"speBasCurrLim"};
    QTest::newRow("current at controller maximum") << "speBasCurrLim=25" << "48-52V/25" << "" << "" << "current-above-controller" << none << none;
    QTest::newRow("current above controller maximum") << "speBasCurrLim=26" << "48-52V/25" << "" << "" << "current-above-controller"
                                                      << current << QStringList{"26 A", "maximum current 25 A"};
    // Even 100 A raises nothing here: without an identity there is no maximum to compare with.
    QTest::newRow("current without identity") << "speBasCurrLim=100" << "" << "" << "" << "current-above-controller" << none << none;

    const QStringList lowBat{"cbbBasLowBat"};
    // The allowed range of a 48-52V controller includes both ends, so 38 and 45 pass while 37 and
    // 46 are refused.
    QTest::newRow("cut-off first allowed") << "cbbBasLowBat=38" << "48-52V/25" << "" << "" << "cutoff-not-allowed" << none << none;
    QTest::newRow("cut-off below allowed") << "cbbBasLowBat=37" << "48-52V/25" << "" << "" << "cutoff-not-allowed" << lowBat
                                           << QStringList{"37 V", "48-52V", "38 to 45 V"};
    QTest::newRow("cut-off last allowed") << "cbbBasLowBat=45" << "48-52V/25" << "" << "" << "cutoff-not-allowed" << none << none;
    QTest::newRow("cut-off above allowed") << "cbbBasLowBat=46" << "48-52V/25" << "" << "" << "cutoff-not-allowed" << lowBat << none;
    // 30 V lies inside the 28 to 32 V a 36V controller allows, yet must be refused here: the range
    // depends on the connected controller's nominal voltage.
    QTest::newRow("36 V cut-off on a 48 V controller") << "cbbBasLowBat=30" << "48-52V/25" << "" << "" << "cutoff-not-allowed" << lowBat << none;
    // No change is needed, because the profile's own cut-off of 42 V is outside the 36V
    // controller's range.
    QTest::newRow("48 V cut-off on a 36 V controller") << "" << "36V/25" << "" << "" << "cutoff-not-allowed" << lowBat << QStringList{"42 V", "28 to 32 V"};
    QTest::newRow("cut-off without identity") << "cbbBasLowBat=30" << "" << "" << "" << "cutoff-not-allowed" << none << none;

    // 13 Li-ion cells: minimum 32.5 V, usual cut-off 39 V, nominal 46.8 V.
    QTest::newRow("li-ion below minimum") << "cbbBasLowBat=32" << "" << "13S-li-ion" << "" << "cutoff-below-cell-minimum" << lowBat
                                          << QStringList{"2.46 V per cell", "safe minimum of 2.50 V"};
    // The cut-off is in whole volts, so 32.5 V itself can't be set. 32 / 13 is 2.46 V per cell and
    // 33 / 13 is 2.54 V, the nearest values on either side of 2.50 V.
    QTest::newRow("li-ion just above minimum") << "cbbBasLowBat=33" << "" << "13S-li-ion" << "" << "cutoff-below-cell-minimum" << none << none;
    // The two low cut-off rules don't overlap: below the cell minimum just the stronger finding
    // appears, and the usual-value warning covers the range from the minimum up to the usual
    // cut-off.
    QTest::newRow("li-ion below minimum is no usual warning") << "cbbBasLowBat=32" << "" << "13S-li-ion" << "" << "cutoff-below-usual" << none << none;
    QTest::newRow("li-ion just above minimum warns") << "cbbBasLowBat=33" << "" << "13S-li-ion" << "" << "cutoff-below-usual" << lowBat
                                                    << QStringList{"usual cut-off of 3.00 V"};
    QTest::newRow("li-ion below usual") << "cbbBasLowBat=38" << "" << "13S-li-ion" << "" << "cutoff-below-usual" << lowBat << none;
    QTest::newRow("li-ion at usual") << "cbbBasLowBat=39" << "" << "13S-li-ion" << "" << "cutoff-below-usual" << none << none;
    QTest::newRow("li-ion below nominal") << "cbbBasLowBat=46" << "" << "13S-li-ion" << "" << "cutoff-above-nominal" << none << none;
    // 47 / 13 is 3.62 V per cell, over the nominal 3.6 V; 46 / 13 is 3.54 V and stays under it.
    QTest::newRow("li-ion above nominal") << "cbbBasLowBat=47" << "" << "13S-li-ion" << "" << "cutoff-above-nominal" << lowBat
                                          << QStringList{"47 V", "46.8 V nominal"};
    // 16 LiFePO4 cells: minimum 32 V, usual 40 V, nominal 51.2 V.
    QTest::newRow("lifepo4 at minimum") << "cbbBasLowBat=32" << "" << "16S-lifepo4" << "" << "cutoff-below-cell-minimum" << none << none;
    QTest::newRow("lifepo4 below minimum") << "cbbBasLowBat=31" << "" << "16S-lifepo4" << "" << "cutoff-below-cell-minimum" << lowBat << none;
    QTest::newRow("lifepo4 at usual") << "cbbBasLowBat=40" << "" << "16S-lifepo4" << "" << "cutoff-below-usual" << none << none;
    QTest::newRow("lifepo4 below usual") << "cbbBasLowBat=39" << "" << "16S-lifepo4" << "" << "cutoff-below-usual" << lowBat << none;
    // 51 V is the highest whole volt not above 51.2 V. The exact case of a cut-off equal to
    // nominal is covered by the lead-acid row at 48 V.
    QTest::newRow("lifepo4 at nominal") << "cbbBasLowBat=51" << "" << "16S-lifepo4" << "" << "cutoff-above-nominal" << none << none;
    QTest::newRow("lifepo4 above nominal") << "cbbBasLowBat=52" << "" << "16S-lifepo4" << "" << "cutoff-above-nominal" << lowBat << none;
    // 24 lead-acid cells (48 V): minimum 38.4 V, usual 42 V, nominal 48 V.
    QTest::newRow("lead-acid below minimum") << "cbbBasLowBat=38" << "" << "24S-lead-acid" << "" << "cutoff-below-cell-minimum" << lowBat << none;
    QTest::newRow("lead-acid above minimum") << "cbbBasLowBat=39" << "" << "24S-lead-acid" << "" << "cutoff-below-cell-minimum" << none << none;
    QTest::newRow("lead-acid below usual") << "cbbBasLowBat=41" << "" << "24S-lead-acid" << "" << "cutoff-below-usual" << lowBat << none;
    QTest::newRow("lead-acid at usual") << "cbbBasLowBat=42" << "" << "24S-lead-acid" << "" << "cutoff-below-usual" << none << none;
    QTest::newRow("lead-acid at nominal") << "cbbBasLowBat=48" << "" << "24S-lead-acid" << "" << "cutoff-above-nominal" << none << none;
    QTest::newRow("lead-acid above nominal") << "cbbBasLowBat=49" << "" << "24S-lead-acid" << "" << "cutoff-above-nominal" << lowBat << none;
    QTest::newRow("no pack, no cell rule") << "cbbBasLowBat=18" << "" << "" << "" << "cutoff-below-cell-minimum" << none << none;

    // The profile's level 4 has 55%, so 55 at level 5 is a plateau and accepted, while 54 is a
    // fall. The finding names the lower-valued level first, then the one beneath it.
    QTest::newRow("assist current equal to level below") << "speBasAssist5CurrLim=55" << "" << "" << "" << "assist-level-falls" << none << none;
    QTest::newRow("assist current falls") << "speBasAssist5CurrLim=54" << "" << "" << "" << "assist-level-falls"
                                          << QStringList{"speBasAssist5CurrLim", "speBasAssist4CurrLim"}
                                          << QStringList{"Assist 5 Current Limit 54% is below Assist 4's 55%"};
    QTest::newRow("assist speed falls") << "speBasAssist3SpdLim=49" << "" << "" << "" << "assist-level-falls"
                                        << QStringList{"speBasAssist3SpdLim", "speBasAssist2SpdLim"} << none;
    QTest::newRow("assist 9 falls") << "speBasAssist9SpdLim=99" << "" << "" << "" << "assist-level-falls"
                                    << QStringList{"speBasAssist9SpdLim", "speBasAssist8SpdLim"} << none;
    // The fall rule leaves level 0 out of its comparisons, so a high current there isn't reported
    // as a drop to level 1.
    QTest::newRow("level 0 above level 1 is no fall") << "speBasAssist0CurrLim=30,speBasAssist0SpdLim=0" << "" << "" << ""
                                                      << "assist-level-falls" << none << none;
    // Level 0 counts as assisting when both its current and its speed limit are above zero. This
    // row and the next raise one of them and rely on the profile keeping the other at 0; the third
    // raises both.
    QTest::newRow("level 0 without current") << "speBasAssist0SpdLim=10" << "" << "" << "" << "assist-zero-assists" << none << none;
    QTest::newRow("level 0 without speed") << "speBasAssist0CurrLim=10" << "" << "" << "" << "assist-zero-assists" << none << none;
    QTest::newRow("level 0 assists") << "speBasAssist0CurrLim=1,speBasAssist0SpdLim=1" << "" << "" << "" << "assist-zero-assists"
                                     << QStringList{"speBasAssist0CurrLim", "speBasAssist0SpdLim"} << none;

    // Speed-limit items: i is 14 + i km/h.
    const QStringList pasSpeed{"cbbPASSpdLim"};
    const QStringList thrSpeed{"edThrSpeedLim"};
    QTest::newRow("eu assist at 25 km/h") << "cbbPASSpdLim=11" << "" << "" << "eu" << "region-assist-speed" << none << none;
    // Item 12 is 14 + 12 = 26 km/h, the first step over the limit; item 11 gives exactly 25 km/h,
    // which is allowed.
    QTest::newRow("eu assist at 26 km/h") << "cbbPASSpdLim=12" << "" << "" << "eu" << "region-assist-speed" << pasSpeed
                                          << QStringList{"26 km/h is above 25 km/h", "EN 15194"};
    QTest::newRow("uk assist at 26 km/h") << "cbbPASSpdLim=12" << "" << "" << "uk" << "region-assist-speed" << pasSpeed
                                          << QStringList{"Electrically Assisted Pedal Cycles Regulations 1983"};
    QTest::newRow("no region, 40 km/h") << "cbbPASSpdLim=26" << "" << "" << "" << "region-assist-speed" << none << none;
    // Item 0 doesn't follow the formula and isn't 14 km/h: it hands the limit to the display, so
    // the check can't tell the speed and reports that under a rule of its own.
    QTest::newRow("eu assist by display") << "cbbPASSpdLim=0" << "" << "" << "eu" << "region-assist-speed-unknown" << pasSpeed
                                          << QStringList{"left to the display"};
    QTest::newRow("eu assist fixed is known") << "cbbPASSpdLim=11" << "" << "" << "eu" << "region-assist-speed-unknown" << none << none;
    QTest::newRow("eu throttle cannot be known") << "edThrSpeedLim=6" << "" << "" << "eu" << "region-throttle-unknown" << thrSpeed
                                                 << QStringList{"walk assistance up to 6 km/h", "20 km/h"};
    // Item 26 is 40 km/h, but in the EU a throttle setting is reported as unknown, at any speed
    // tried here, and not as a speed error.
    QTest::newRow("eu throttle is no error") << "edThrSpeedLim=26" << "" << "" << "eu" << "region-throttle-speed" << none << none;
    QTest::newRow("eu power") << "" << "" << "" << "eu" << "region-power-unknown" << current << QStringList{"250 W"};
    QTest::newRow("us class 1 assist at 32 km/h") << "cbbPASSpdLim=18" << "" << "" << "us-class1" << "region-assist-speed" << none << none;
    // Item 19 is 33 km/h, or 20.5 mph, one step past the 32 km/h of item 18.
    QTest::newRow("us class 1 assist at 33 km/h") << "cbbPASSpdLim=19" << "" << "" << "us-class1" << "region-assist-speed" << pasSpeed
                                                  << QStringList{"33 km/h (20.5 mph)", "class 1"};
    QTest::newRow("us class 1 throttle") << "edThrSpeedLim=1" << "" << "" << "us-class1" << "region-throttle-unknown" << thrSpeed
                                         << QStringList{"no throttle may drive the bike"};
    QTest::newRow("us class 2 throttle at 32 km/h") << "edThrSpeedLim=18" << "" << "" << "us-class2" << "region-throttle-speed" << none << none;
    QTest::newRow("us class 2 throttle at 33 km/h") << "edThrSpeedLim=19" << "" << "" << "us-class2" << "region-throttle-speed" << thrSpeed
                                                    << QStringList{"20.5 mph"};
    // Class 2 has a throttle limit, so a fixed item can be judged and just item 0 is unknown.
    // Class 1 differs: there item 1, a fixed 15 km/h, is still reported as unknown.
    QTest::newRow("us class 2 throttle by display") << "edThrSpeedLim=0" << "" << "" << "us-class2" << "region-throttle-unknown" << thrSpeed << none;
    QTest::newRow("us class 2 throttle fixed is known") << "edThrSpeedLim=18" << "" << "" << "us-class2" << "region-throttle-unknown" << none << none;
    QTest::newRow("us class 2 assist at 33 km/h") << "cbbPASSpdLim=19" << "" << "" << "us-class2" << "region-assist-speed" << pasSpeed << none;
    QTest::newRow("us class 3 assist at 40 km/h") << "cbbPASSpdLim=26" << "" << "" << "us-class3" << "region-assist-speed" << none << none;
    QTest::newRow("us power") << "" << "" << "" << "us-class3" << "region-power-unknown" << current << QStringList{"750 W"};
}

void TestChecks::rules()
{
    QFETCH(QString, changes);
    QFETCH(QString, identity);
    QFETCH(QString, pack);
    QFETCH(QString, region);
    QFETCH(QString, rule);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, message);

    const std::vector<Finding> findings = runChecks(input(changes, identity, pack, region));
    QStringList fired;
    // Joins fields and message into one text, so that a failed comparison can show what the
    // finding said. Other rules may fire on the same input and are passed over.
    for (const Finding &f : findings)
        if (f.rule == rule)
            fired << fieldNames(f).join(QLatin1Char(' ')) + QStringLiteral(": ") + f.message;
    if (fields.isEmpty()) {
        QCOMPARE(fired, QStringList());
        return;
    }
    // A rule that reports the same problem twice fails here too. The check also has to precede
    // first(), which must not be called on an empty list.
    QCOMPARE(fired.size(), 1);
    // Takes the text before the first ": ", which is the field list, since field names contain no
    // colon. Later colons in the message don't matter.
    QCOMPARE(fired.first().section(QStringLiteral(": "), 0, 0), fields.join(QLatin1Char(' ')));
    for (const QString &part : message)
        QVERIFY2(fired.first().contains(part), qPrintable(fired.first()));
}

// The whole list is compared, so the test also fails if a fourth rule fires on these values.
// Assist 5 at 20 falls below level 4's 55, and the start voltage of 4.0 V exceeds the end voltage
// of 3.5 V.
void TestChecks::ordersBySeverity()
{
    // a note (level 0), a warning (falling level) and an error (throttle) at once
    const std::vector<Finding> findings = runChecks(input(
        "speBasAssist0CurrLim=5,speBasAssist0SpdLim=5,speBasAssist5CurrLim=20,speThrStartVolt=40", {}, {}, {}));
    QStringList rules;
    for (const Finding &f : findings)
        rules << severityText(f.severity) + QLatin1Char(' ') + f.rule;
    QCOMPARE(rules, (QStringList{"error throttle-voltage-order", "warning assist-level-falls",
                                 "note assist-zero-assists"}));
    QCOMPARE(summary(findings), QStringLiteral("1 error, 1 warning, 1 note"));
}

void TestChecks::regionalFindingsNameTheirSource_data()
{
    QTest::addColumn<QString>("region");
    // Rows come from regionTexts(), so a newly added region is covered without touching this test.
    // "none" is left out because it would bring no regional findings to look at.
    for (const QString &region : regionTexts())
        if (region != QLatin1String("none"))
            QTest::newRow(qPrintable(region)) << region;
}

// With every speed fixed too high or left to the display, each regional
// finding names its rule and source and says it is no legal advice.
void TestChecks::regionalFindingsNameTheirSource()
{
    QFETCH(QString, region);
    for (const QString &changes : {QStringLiteral("cbbPASSpdLim=26,edThrSpeedLim=26"),
                                   QStringLiteral("cbbPASSpdLim=0,edThrSpeedLim=0")}) {
        int regional = 0;
        for (const Finding &f : runChecks(input(changes, {}, {}, region))) {
            if (!f.rule.startsWith(QLatin1String("region-")))
                continue;
            ++regional;
            QVERIFY2(f.message.contains(QLatin1String(" Rule: ")) && f.message.contains(QLatin1String(" Source: "))
                         && f.message.endsWith(QLatin1String("Not legal advice.")),
                     qPrintable(f.message));
        }
        // Without this count the loop would pass even if no regional finding appeared. The bound
        // is a minimum because regions differ: class 3, for one, accepts pedal assist at the 40
        // km/h of item 26.
        QVERIFY(regional >= 2);
    }
}

void TestChecks::packs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("parsed"); // empty: refused
    QTest::newRow("li-ion") << "13S-li-ion" << "13S-li-ion";
    // Input is accepted in any letter case, but text() gives back one fixed spelling, with a
    // capital S and the chemistry in lower case.
    QTest::newRow("any case") << "16s-LiFePO4" << "16S-lifepo4";
    QTest::newRow("lead-acid") << "24S-lead-acid" << "24S-lead-acid";
    QTest::newRow("no chemistry") << "13S" << "";
    QTest::newRow("no cells") << "0S-li-ion" << "";
    QTest::newRow("unknown chemistry") << "13S-nimh" << "";
}

void TestChecks::packs()
{
    QFETCH(QString, text);
    QFETCH(QString, parsed);
    const std::optional<Pack> pack = Pack::parse(text);
    // A refused text compares as an empty string, which equals the "" in the table, as QString
    // treats null and empty as equal.
    QCOMPARE(pack ? pack->text() : QString(), parsed);
}

// A low-battery text that is no number (the user deleted it) leaves the
// cut-off rules silent instead of checking a made-up value.
void TestChecks::emptyLowBatteryIsNotChecked()
{
    // Identity and pack are chosen so that the cut-off rules have something to work with: the
    // profile's 42 V is outside the 36V controller's range and would raise a finding if the value
    // stayed in place.
    CheckInput in = input({}, QStringLiteral("36V/25"), QStringLiteral("13S-li-ion"), {});
    // Removes the entry altogether, since storing 0 would be a value the rules could judge.
    in.values.erase({bcBasic, QStringLiteral("cbbBasLowBat")});
    for (const Finding &f : runChecks(in))
        QVERIFY2(!f.rule.startsWith(QLatin1String("cutoff-")), qPrintable(f.message));
}

// Supplies main() with an application object. The test class is declared in a .cpp file, so the
// moc output has to be included after it for the class to link.
QTEST_MAIN(TestChecks)
#include "tst_checks.moc"
