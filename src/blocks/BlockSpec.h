#pragma once

#include "Frames.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

// One table per parameter block describes every field once: its widget, its
// place in the payload, its profile key and the controller's rejection code
// for it. Widgets, encoder, decoder, profile store and rejection focus are
// all driven from these rows.

enum class FieldKind {
    Spin,         // integer with a range
    List,         // drop-down list of fixed items
    EditableList, // the low-battery field: a list whose text can be typed
};

// How a field maps to its payload byte.
enum class WireRule {
    Value,             // the spin value
    ItemIndex,         // the item index
    ItemIndexPlus,     // the item index plus `offset`
    DisplayCommand,    // item 0 is 255, item i is i + `offset`
    WheelCode,         // "700C" is 55, other items their number times 2
    SpeedMeterType,    // bits 7-6: type codes 0, 1 and 3
    SpeedMeterSignals, // bits 5-0
    LowBatText,        // the field's text as a whole number
};

// How a value in controller units reads in a person's units.
enum class Scale {
    None,
    TenMilliseconds,   // 25 = 0.25 s
    HundredMillivolts, // 13 = 1.3 V
};

struct FieldSpec {
    QString name; // object name of the field widget
    FieldKind kind = FieldKind::Spin;
    int min = 0; // spin range
    int max = 0;
    QStringList items; // list items (empty for spin and the low-battery field)
    int initial = 0;   // spin value or item index of a new window

    int payloadByte = 0; // fields sharing a byte add their contributions
    WireRule rule = WireRule::Value;
    int offset = 0;

    QString profileKey;
    int profileDefault = 0;

    int rejectCode = -1; // -1: no answer code names this field
    QString rejectMessage;

    QString labelName; // empty: the field has no label of its own
    QString caption;
    // The field's name in lists (differences, the setup sheet, messages)
    // where its label names a row of several fields ("Assist 3:");
    // empty: the label's caption without its colon.
    QString listCaption;
    QPoint labelPos;
    QRect geometry;
    int focusOrder = 0; // derived from the rows by the block's layout, never written in a row

    // What the setting means to a rider: the window's tooltips and What's
    // This, the screen reader's name and description, the manual and
    // `torvik-cli explain` all come from these.
    QString title;       // empty: the caption without its unit and colon
    QString unit;        // in words, as a person reads it; empty: none
    QString explanation; // two or three plain sentences
    int shipped = 0;     // value in profiles/defaultprofile.el, profile encoding
    Scale scale = Scale::None;
};

struct TitleLabel {
    QString name;
    QString caption;
    QPoint pos;
};

struct BlockSpec {
    BlockCode code = bcBasic;
    QString tabName;
    QString tabCaption;
    int page = 0;
    QString readButton;
    QString writeButton;
    QString readTip;
    QString writeTip;
    int buttonsFocus = -1; // focus position of READ (WRITE follows); -1: not focus stops
    QString profileSection;
    std::vector<TitleLabel> titles;
    std::vector<FieldSpec> fields; // in profile order

    // One byte past the highest payload byte a row names: 24, 11 or 6.
    int payloadLength() const;
    // The answer code that accepts a write frame: the payload length.
    int acceptCode() const { return payloadLength(); }
    // The block's name in boxes, texts and files ("Throttle Handle"); the
    // tab's caption may be shorter.
    const QString &displayName() const { return profileSection; }
    int indexOf(const QString &fieldName) const;
    const FieldSpec *rejectedField(int answerCode) const;
};

const BlockSpec &basicBlock();
const BlockSpec &pedalAssistBlock();
const BlockSpec &throttleBlock();
const BlockSpec &blockSpec(BlockCode code);
// Basic, Pedal Assist, Throttle: tab and profile order.
const std::vector<const BlockSpec *> &allBlocks();
// The payload length of a parameter block (blockSpec(code).payloadLength()),
// or of the information reply's identity for bcInfo.
int payloadLength(BlockCode code);
// The rows of all three tables: the settings a profile holds.
int settingsCount();

// The rows' texts (captions, titles, units, explanations, list items, tips,
// the controller's rejection messages) in the user's language. The rows
// hold them in English, marked with QT_TRANSLATE_NOOP("Settings", ...); a
// text made from a marked pattern and a number ("Assist 3:" from
// "Assist %1:") is translated through its pattern. Without a translation
// the text is returned as it is.
QString settingText(const QString &english);
// A decimal number for running text (explanations, findings, the manual,
// the setup sheet) in the user's language: "2.71" in English, "2,71" in
// German. Fields, files and what the controller gets keep the point.
QString proseNumber(double value, int decimals);
// The sentence that ends the explanation of a list with "By Display's
// Command"; translated on its own.
QString displayCommandNote();
QStringList settingItems(const QStringList &english);
// The field's caption as lists name it (its listCaption, else its caption
// without the colon) in the user's language.
QString shownCaption(const FieldSpec &field);

// The item lists of the fields.
namespace Items {
QStringList assistLevels();       // "By Display's Command", "0" .. "9"
QStringList speedLimits();        // "By Display's Command", "15 km/h | 9.3 mph" .. "40 km/h | 24.9 mph"
QStringList wheelDiameters();     // "16" .. "27", "700C", "28", "29", "30"
QStringList speedMeterTypes();
QStringList pedalSensorTypes();
QStringList slowStartModes();     // "1" .. "8"
QStringList workModes();          // "Undeterminated", "10" .. "80"
QStringList throttleModes();      // "Speed", "Current"
QStringList numberRange(int first, int last);
} // namespace Items
