#pragma once

#include "UserSettings.h"

#include "Frames.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ProfileFields;
class QSettings;
struct ControllerInfo;

// Checks a profile's 42 values against each other, the connected
// controller, the battery pack and a region's rules for an electrically
// assisted bicycle. Findings inform; nothing here blocks or sends.

enum class Severity { Error, Warning, Note };

enum class Chemistry { LiIon, LiFePO4, LeadAcid };

// Per-cell voltages of a chemistry, in millivolts.
struct CellVoltages {
    int nominal = 0;
    int usualCutoff = 0;
    int minimum = 0;
};
CellVoltages cellVoltages(Chemistry chemistry);

// A battery pack: cells in series and their chemistry. Written "13S-li-ion",
// "16S-lifepo4", "24S-lead-acid".
struct Pack {
    int cells = 0;
    Chemistry chemistry = Chemistry::LiIon;

    static std::optional<Pack> parse(const QString &text);
    QString text() const;        // "13S-li-ion"
    QString description() const; // "13 cells in series, Li-ion (46.8 V nominal)"
    bool operator==(const Pack &) const = default;
};

enum class Region { None, EU, UK, USClass1, USClass2, USClass3 };
std::optional<Region> parseRegion(const QString &text); // "eu", "uk", "us-class1" ...; "none" or empty: None
QString regionText(Region region);                      // the same words
QString regionName(Region region);                      // "EU", "US class 2"
QStringList regionTexts();

// What the connected controller says about itself.
struct Identity {
    QString nominalVoltage; // "24V" .. "24-60V", as the information reply names it
    int maxCurrent = 0;     // amperes
    static Identity from(const ControllerInfo &info);
};

// A setting a finding is about: its block and field object name.
struct FieldRef {
    BlockCode block = bcBasic;
    QString name;
    bool operator==(const FieldRef &) const = default;
};

struct Finding {
    QString rule; // stable id: "throttle-voltage-order"
    Severity severity = Severity::Note;
    std::vector<FieldRef> fields;
    QString message;
};

struct CheckInput {
    // Profile values (spin value, item index, low-battery volts) by block and
    // field name; a field without a number (an empty low-battery text) is absent.
    std::map<std::pair<BlockCode, QString>, int> values;
    std::optional<Identity> identity;
    std::optional<Pack> pack;
    Region region = Region::None;

    void setValues(const ProfileFields &fields);
    std::optional<int> value(BlockCode block, const QString &name) const;
};

// The fixed speed limit of pedal assist or the throttle in km/h; none when it
// is left to the display or nothing is selected.
std::optional<int> speedLimitKmh(const CheckInput &input, BlockCode block);

// Every rule's findings, errors first, then warnings, then notes, each in
// the order of the rule table.
std::vector<Finding> runChecks(const CheckInput &input);

QString severityText(Severity severity); // "error", "warning", "note"
int count(const std::vector<Finding> &findings, Severity severity);
// "2 errors, 1 warning, 3 notes" ("No findings" when empty).
QString summary(const std::vector<Finding> &findings);

// One line a finding, "error throttle-voltage-order: Start Voltage ...", as
// the journal keeps them.
QString findingLines(const std::vector<Finding> &findings);

// The pack and region that the window and `torvik-cli` share.
struct CheckPreferences {
    std::optional<Pack> pack;
    Region region = Region::None;
    static CheckPreferences load();
    void save() const;
};
