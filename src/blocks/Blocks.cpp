/*
 * Builds the three parameter tables, Basic, Pedal Assist and Throttle, and answers look-ups in
 * them. Each maker fills the block's own texts, appends its rows in profile order through a small
 * helper that works out the positions, and last of all derives the focus order from the finished
 * rows. The tables are built on first use, kept for the life of the program and handed out as
 * const references. Row order, payload byte, answer code and place on the page are four separate
 * orders, so a changed row has to be checked against each of them.
 */
#include "BlockSpec.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int ListHeight = 21;
constexpr int SpinHeight = 22;

// Both list kinds take the list height, so the editable low-battery field lines up with the
// drop-down lists.
int height(FieldKind kind) { return kind == FieldKind::Spin ? SpinHeight : ListHeight; }

// The rejection messages are the controller's own sentences; they are
// translated as a whole where they are shown.
QString pleaseReset(const QString &what) { return what + QStringLiteral(", please reset!"); }

// Focus follows the rows as they stand, top to bottom and left to right; READ
// and WRITE are reached by clicking only.
void focusByPlace(BlockSpec &b)
{
    // The sort works on pointers, because the rows themselves must stay in profile order. The
    // pointers lead into b.fields, so no row may be added while they are in use.
    std::vector<FieldSpec *> rows;
    for (FieldSpec &f : b.fields)
        rows.push_back(&f);
    // The key is the top edge first and the left edge second. Assist 0 has both its fields at top
    // 102, so the current field at x 147 comes before the speed field at x 283, and both come
    // before Assist 1 at top 132.
    std::stable_sort(rows.begin(), rows.end(), [](const FieldSpec *l, const FieldSpec *r) {
        return std::pair(l->geometry.top(), l->geometry.left()) < std::pair(r->geometry.top(), r->geometry.left());
    });
    // In the Basic block the assist fields of level k get positions 2 + 2k and 3 + 2k. The wheel
    // diameter gets 24, the last one, although its row is appended before the two speed meter
    // rows, because it stands lowest.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->focusOrder = static_cast<int>(i);
    b.buttonsFocus = -1;
}

// Focus runs down the list fields, then READ and WRITE, then down the spin
// fields, each in payload order.
void focusListsThenButtonsThenSpins(BlockSpec &b)
{
    // The rows are split by kind and sorted as pointers, which leaves b.fields in profile order.
    // An editable list would count as a list here.
    std::vector<FieldSpec *> lists;
    std::vector<FieldSpec *> spins;
    for (FieldSpec &f : b.fields)
        (f.kind == FieldKind::Spin ? spins : lists).push_back(&f);
    auto byByte = [](const FieldSpec *l, const FieldSpec *r) { return l->payloadByte < r->payloadByte; };
    // Sorting by payload byte makes the result independent of the row order. In Pedal Assist the
    // lists have bytes 0, 1, 2, 4 and 6 and the spin fields 3, 5, 7, 8, 9 and 10.
    std::stable_sort(lists.begin(), lists.end(), byByte);
    std::stable_sort(spins.begin(), spins.end(), byByte);
    int next = 0;
    for (FieldSpec *f : lists)
        f->focusOrder = next++;
    // READ takes the first position after the lists. Pedal Assist has five lists at 0 to 4, so
    // READ is 5; Throttle has three, so READ is 3.
    b.buttonsFocus = next;
    // Two positions are left free for READ and WRITE. Without the gap the first two spin fields
    // would share their positions with the buttons; with it the spin fields start at 7 in Pedal
    // Assist and at 5 in Throttle.
    next += 2;
    for (FieldSpec *f : spins)
        f->focusOrder = next++;
}

// The profile values of profiles/defaultprofile.el for the assist levels.
constexpr int ShippedAssistCurrent[10] = {0, 25, 35, 45, 55, 65, 75, 85, 95, 100};
// The index is the assist level, so both arrays need ten entries for the loops from 0 to 9 in
// makeBasic. The values go into a row's shipped member, which is separate from its profileDefault
// of 10. The speed share reaches 100 at level 7, where the current share is still 85.
constexpr int ShippedAssistSpeed[10] = {0, 40, 50, 60, 70, 80, 90, 100, 100, 100};

QString assistCurrentExplanation(int level)
{
    // Level 0 has a text of its own, which is found by a direct look-up.
    if (level == 0)
        return QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The share of the current limit the motor may use at assist level 0. On most displays "
                              "level 0 means no assist: 0 keeps the motor off there."));
    // The marked text keeps %1 and the level is put in afterwards. settingText later turns the
    // first number back into %1 to find the translation, so the level must stay the first number
    // in this sentence.
    return QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The share of the current limit the motor may use at assist level %1. Low values give "
                          "gentle help, high values strong help; a smooth set-up rises from level to level."))
        .arg(level);
}

QString assistSpeedExplanation(int level)
{
    // As with the current limit, level 0 is a separate sentence, because the general text says
    // nothing about a level that may mean no assist.
    if (level == 0)
        return QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The share of the speed limit up to which the motor helps at assist level 0. On most "
                              "displays level 0 means no assist: 0 keeps the motor off there."));
    // The level is the sole number in this text. A further number placed before it would be taken
    // for the level when the translation is looked up.
    return QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The share of the speed limit up to which the motor helps at assist level %1. Above "
                          "that speed the motor stops helping at this level."))
        .arg(level);
}

// Builds the Basic table of 25 rows for payload bytes 0 to 23. Byte 23 is shared by the speed
// meter's type and signals, which is why there is one row more than there are bytes. The answer
// codes 0 to 23 name fields, so the accepting code, 24, cannot be mistaken for a rejection.
BlockSpec makeBasic()
{
    BlockSpec b;
    b.code = bcBasic;
    b.tabName = QStringLiteral("tabGeneral");
    b.tabCaption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Basic"));
    // The page number is also the index into the array of lengths in payloadLength(BlockCode), so
    // it must agree with the block's place there and in allBlocks.
    b.page = 0;
    b.readButton = QStringLiteral("btnBasRead");
    b.writeButton = QStringLiteral("btnBasWrite");
    b.readTip = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Read Basic settings from controller"));
    b.writeTip = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Write Basic settings to controller"));
    // The profile file's section: never translated there; marked so that
    // boxes can name the block in the user's language (settingText).
    b.profileSection = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Basic"));
    // The headings stand at top 80, above the first assist fields at top 102. The second and third
    // use the x of the two field columns, 147 and 283, so a moved column needs its heading moved
    // too.
    b.titles = {
        {QStringLiteral("lbBasAssistTitle"), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Assist levels")), {12, 80}},
        {QStringLiteral("lbBasCurrLimTItle"), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current Limit [%]")), {147, 80}},
        {QStringLiteral("lbBasSpdLimTitle"), QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Limit [%]")), {283, 80}},
    };

    // A row's field stands 4 pixels above its label.
    auto row = [](FieldSpec f, int labelTop, int x = 147, int width = 100) {
        // The label position is set for the speed column as well, whose rows name no label. With a
        // label top of 16 the field starts at 12; changing the difference of 4 moves every field
        // of this block against its label.
        f.labelPos = {12, labelTop};
        f.geometry = QRect(x, labelTop - 4, width, height(f.kind));
        return f;
    };

    // Designated initializers must follow the order in which FieldSpec declares its members, and a
    // member left out keeps its default. This row leaves items empty, because the cut-offs depend
    // on the controller's nominal voltage, and it starts with no selection. The contribution is
    // read from the text and not from an item index, so a typed number works like a chosen one.
    b.fields.push_back(row({.name = QStringLiteral("cbbBasLowBat"), .kind = FieldKind::EditableList,
                            .initial = -1, .payloadByte = 0, .rule = WireRule::LowBatText,
                            .profileKey = QStringLiteral("LBP"), .profileDefault = 10, .rejectCode = 0,
                            .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Low Battery Protection out of range"))),
                            .labelName = QStringLiteral("lbBasLowBatProt"),
                            .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Low Battery Cutoff [Volts]:")),
                            .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "volts")),
                            .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The battery voltage at which the controller stops driving the motor, so that the "
                                "battery is not drained too deep. The choices depend on the controller's nominal "
                                "voltage; too low a cut-off can harm the cells, too high a cut-off costs range.")),
                            .shipped = 42},
                           16));
    // Here the payload byte and the answer code are both 1. They part from the next rows on, so
    // neither may be worked out from the other in this block.
    b.fields.push_back(row({.name = QStringLiteral("speBasCurrLim"), .kind = FieldKind::Spin, .min = 1,
                            .max = 100, .initial = 1, .payloadByte = 1, .rule = WireRule::Value,
                            .profileKey = QStringLiteral("LC"), .profileDefault = 10, .rejectCode = 1,
                            .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current Limit out of range"))),
                            .labelName = QStringLiteral("lbBasCurrLimit"),
                            .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current Limit [Amps]:")), .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "amperes")),
                            .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The most current the controller lets the motor draw from the battery. It sets the "
                                "motor's overall strength and how hard the battery is loaded. Keep it within what "
                                "the controller (its maximum current) and the battery are rated for.")),
                            .shipped = 25},
                           46));
    // The controller's answer codes interleave the two columns level by level.
    for (int k = 0; k <= 9; ++k) {
        // Bytes run through one column at a time while codes alternate between the two. For level
        // 3 this row has byte 5, code 8 and label top 196, and the speed row below has byte 15 and
        // code 9. This row alone names the label that both fields share, so its listCaption has to
        // say which of the two is meant.
        b.fields.push_back(row({.name = QStringLiteral("speBasAssist%1CurrLim").arg(k), .kind = FieldKind::Spin,
                                .min = 0, .max = 100, .initial = 1, .payloadByte = 2 + k,
                                .rule = WireRule::Value, .profileKey = QStringLiteral("ALC%1").arg(k),
                                .profileDefault = 10, .rejectCode = 2 + 2 * k,
                                .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current Limit for PAS%1 out of range")).arg(k)),
                                .labelName = QStringLiteral("lbBasAssist%1").arg(k),
                                .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Assist %1:")).arg(k),
                                .listCaption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Assist %1 Current Limit [%]")).arg(k),
                                .title = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Assist %1 Current Limit")).arg(k),
                                .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "percent of the current limit")),
                                .explanation = assistCurrentExplanation(k), .shipped = ShippedAssistCurrent[k]},
                               106 + 30 * k));
    }
    // The speed rows need a loop of their own, because the profile order has all ten current
    // limits before the first speed limit. One loop adding both would change that order.
    for (int k = 0; k <= 9; ++k) {
        // The label top is the same as in the current column and x is 283, which puts the two
        // fields of a level side by side. No labelName is given, since the current row already has
        // the label. The bytes run from 12 to 21 and the codes take the odd numbers from 3 to 21.
        b.fields.push_back(row({.name = QStringLiteral("speBasAssist%1SpdLim").arg(k), .kind = FieldKind::Spin,
                                .min = 0, .max = 100, .initial = 1, .payloadByte = 12 + k,
                                .rule = WireRule::Value, .profileKey = QStringLiteral("ALBP%1").arg(k),
                                .profileDefault = 10, .rejectCode = 3 + 2 * k,
                                .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Limit for PAS%1 out of range")).arg(k)),
                                .listCaption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Assist %1 Speed Limit [%]")).arg(k),
                                .title = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Assist %1 Speed Limit")).arg(k),
                                .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "percent of the speed limit")),
                                .explanation = assistSpeedExplanation(k), .shipped = ShippedAssistSpeed[k]},
                               106 + 30 * k, 283));
    }
    // The contribution is the item's number times two, so \"26\" gives 52 and \"30\" gives 60,
    // while \"700C\" gives 55, a value no whole inch size can produce. The rejection message is
    // marked as one sentence with its ending, so it is not passed through pleaseReset. The row
    // comes before the speed meter rows in the profile but stands below them on the page.
    b.fields.push_back(row({.name = QStringLiteral("cbbBasWheelDiam"), .kind = FieldKind::List,
                            .items = Items::wheelDiameters(), .initial = -1, .payloadByte = 22,
                            .rule = WireRule::WheelCode, .profileKey = QStringLiteral("WD"),
                            .profileDefault = 10, .rejectCode = 22,
                            .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Wheel Diameter out of range, plese reset!")),
                            .labelName = QStringLiteral("lbBasWheelDiam"),
                            .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Wheel Diameter [inch]: ")), .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "inches")),
                            .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The wheel size printed on the tyre. The controller works out the speed from it "
                                "and the speed sensor, so a wrong size makes the speed and every speed limit "
                                "wrong. It is sent in half inches; 700C is sent as 55, between 27 and 28 inches.")),
                            .shipped = 10},
                           466));
    // The items contribute 0, 64 and 192 to byte 23, which leaves the lower six bits to the
    // signals. No rejectCode is given, so the default of -1 stays and rejectedField never returns
    // this row; code 23 leads to the signals field instead. Its label top of 406 continues the
    // 30-pixel grid after Assist 9 at 376.
    b.fields.push_back(row({.name = QStringLiteral("cbbBasSpdMtrType"), .kind = FieldKind::List,
                            .items = Items::speedMeterTypes(), .initial = -1, .payloadByte = 23,
                            .rule = WireRule::SpeedMeterType, .profileKey = QStringLiteral("SMM"),
                            .profileDefault = 0, .labelName = QStringLiteral("lbBasSpdMtrType"),
                            .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Meter Type: ")),
                            .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Where the controller takes the bike's speed from: a sensor that counts a magnet "
                                "on the wheel, a sensor inside a hub motor, or the motor's phases. It is sent in "
                                "the top two bits of the byte it shares with the speed meter signals.")),
                            .shipped = 0},
                           406, 147, 150));
    // This value is added to the type's contribution in the same byte. The maximum of 36 is below
    // 64, so it cannot reach the type bits: item 1 with 6 signals gives 64 + 6 = 70, and the
    // largest sum is 192 + 36 = 228, which still fits a byte.
    b.fields.push_back(row({.name = QStringLiteral("speBasSpdMtrSig"), .kind = FieldKind::Spin, .min = 1,
                            .max = 36, .initial = 1, .payloadByte = 23, .rule = WireRule::SpeedMeterSignals,
                            .profileKey = QStringLiteral("SMS"), .profileDefault = 10, .rejectCode = 23,
                            .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Meter Signals out of range"))),
                            .labelName = QStringLiteral("lbBasSpdMtrSig"),
                            .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Meter Signals: ")),
                            .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "signals per turn of the wheel")),
                            .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How many signals the speed sensor gives per turn of the wheel, for example the "
                                "number of magnets on the wheel. A wrong number makes the speed and the speed "
                                "limits wrong.")),
                            .shipped = 1},
                           436));
    // This has to come after the last row, because it reads the finished geometry. A row added
    // later would keep the default focusOrder of 0 and clash with the low-battery field.
    focusByPlace(b);
    return b;
}

// Pedal Assist and Throttle: one row per payload byte, labels at x 12, fields
// 30 pixels apart from y 12.
FieldSpec placed(FieldSpec f, int x, int labelTop)
{
    // The caller gives the label's top, because the two blocks space their labels differently.
    f.labelPos = {12, labelTop};
    // The top comes from the payload byte and not from the row's place in the table, so rows can
    // stand in profile order without moving on the page. Byte 4 gives 12 + 120 = 132. Two rows
    // with the same byte would lie on top of each other.
    f.geometry = QRect(x, 12 + 30 * f.payloadByte, 148, height(f.kind));
    return f;
}

// Builds the Pedal Assist table of eleven rows, one for each payload byte from 0 to 10. The
// profile order has the five lists first and then the six spin fields, so the bytes do not rise
// from row to row.
BlockSpec makePedalAssist()
{
    BlockSpec b;
    b.code = bcPedalAssist;
    b.tabName = QStringLiteral("tabPedalAssist");
    b.tabCaption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Pedal Assist"));
    b.page = 1;
    b.readButton = QStringLiteral("btnPASRead");
    b.writeButton = QStringLiteral("btnPASWrite");
    b.readTip = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Read Pedal Assist settings from controller"));
    b.writeTip = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Write Pedal Assist settings to controller"));
    b.profileSection = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Pedal Assist"));

    // Rows in profile order; every answer code names the field of that
    // payload byte.
    auto add = [&b](FieldSpec f) {
        // The code is set here for each row, so a rejectCode written in a row of this block would
        // be overwritten.
        f.rejectCode = f.payloadByte;
        b.fields.push_back(placed(f, 245, 16 + 30 * f.payloadByte));
    };

    // The item index is sent unchanged, so the order of the item list is part of what the
    // controller receives. Inserting or moving an item would change the meaning of the bytes.
    // Unlike most lists here, this one starts with item 0 selected.
    add({.name = QStringLiteral("cbbPASPedalSensType"), .kind = FieldKind::List,
         .items = Items::pedalSensorTypes(), .initial = 0, .payloadByte = 0, .rule = WireRule::ItemIndex,
         .profileKey = QStringLiteral("PT"), .profileDefault = 0,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Pedal Sensor Type error, please reset!")),
         .labelName = QStringLiteral("lbPASPedalSensType"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Pedal Sensor Type: ")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The kind of pedal sensor fitted to the bike. With the wrong type the motor "
                                       "starts late, jerks or does not help at all; with None there is no pedal "
                                       "assist. It is sent as the item's number, 0 to 3.")),
         .shipped = 1});
    // The offset of -1 makes up for the display item at the top of the list: item 1, shown as
    // \"0\", gives 0, and item 10, shown as \"9\", gives 9. Item 0 gives 255 and ignores the
    // offset. The note is appended unchanged, so that settingText can split it off and translate
    // it on its own.
    add({.name = QStringLiteral("cbbPASDesigAssist"), .kind = FieldKind::List, .items = Items::assistLevels(),
         .initial = -1, .payloadByte = 1, .rule = WireRule::DisplayCommand, .offset = -1,
         .profileKey = QStringLiteral("DA"), .profileDefault = 0,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Designated Assist Level error, please reset!")),
         .labelName = QStringLiteral("lbPASDesigAssist"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Designated Assist Level: ")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The assist level pedal assist uses: the level chosen on the display while "
                                       "riding, or a fixed level 0 to 9 that ignores the display's choice. "))
             + displayCommandNote(),
         .shipped = 0});
    // With an offset of 14 the byte is the speed in km/h: item 1 is 15 and item 26 is 40. The
    // offset and the first speed in the list belong together, so a list starting at another speed
    // needs another offset.
    add({.name = QStringLiteral("cbbPASSpdLim"), .kind = FieldKind::List, .items = Items::speedLimits(),
         .initial = -1, .payloadByte = 2, .rule = WireRule::DisplayCommand, .offset = 14,
         .profileKey = QStringLiteral("SL"), .profileDefault = 0,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Limit error, please reset!")), .labelName = QStringLiteral("lbPASSpdLim"),
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Limit: ")), .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "km/h")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The speed up to which pedal assist helps, 15 to 40 km/h. Above it the motor "
                                       "stops helping; you can still ride faster on your own power. "))
             + displayCommandNote(),
         .shipped = 0});
    // The list has no display item, so the rule adds 1 to every index: item 0 gives 1 and item 7
    // gives 8. Byte 3 is skipped at this point, since it belongs to the start current among the
    // spin rows.
    add({.name = QStringLiteral("cbbPASSlowStartMode"), .kind = FieldKind::List, .items = Items::slowStartModes(),
         .initial = 0, .payloadByte = 4, .rule = WireRule::ItemIndexPlus, .offset = 1,
         .profileKey = QStringLiteral("SSM"), .profileDefault = 0,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Slow-start Mode error, please reset!")),
         .labelName = QStringLiteral("lbPASSlowStartMode"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Slow-start Mode (1-8): ")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Chooses one of eight start-up ramps that decide how quickly the motor comes "
                                       "up to full help after it starts. It is sent as the number shown, 1 to 8; "
                                       "try values and ride to find the one you like.")),
         .shipped = 2});
    // The rule for display commands is used here because its first item is also sent as 255,
    // although that item means no fixed ratio. Item 1 gives 10 and item 71 gives 80. The
    // explanation covers the 255 itself, so the display note is not appended.
    add({.name = QStringLiteral("cbbPASWorkMode"), .kind = FieldKind::List, .items = Items::workModes(),
         .initial = -1, .payloadByte = 6, .rule = WireRule::DisplayCommand, .offset = 9,
         .profileKey = QStringLiteral("WM"), .profileDefault = 0,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Work Mode error, please reset!")), .labelName = QStringLiteral("lbPASWorkMode"),
         .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Work Mode (Crank Speed / Wheel *10): ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "crank speed to wheel speed, times ten")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "A ratio of crank speed to wheel speed, times ten (10 to 80), sent as the "
                                       "number shown. Undeterminated (sent as 255) sets no fixed ratio.")),
         .shipped = 0});
    // Byte 3 places this field at top 102, between the speed limit and the slow-start mode,
    // although its row follows all the lists. In the focus order it is the first stop after WRITE.
    add({.name = QStringLiteral("spePASStartCurr"), .kind = FieldKind::Spin, .min = 1, .max = 50, .initial = 8,
         .payloadByte = 3, .rule = WireRule::Value, .profileKey = QStringLiteral("SC"), .profileDefault = 10,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Current out of range, please reset!")),
         .labelName = QStringLiteral("lbPASStartCurr"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Current [%]: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "percent")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How strongly the motor pulls at the moment pedal assist starts. Low values "
                                       "give a soft start, high values a quick, strong start.")),
         .shipped = 10});
    // The rejection message speaks of the start degree and the caption of trigger pulses; both
    // belong to this row, which code 5 leads to. The number is sent as shown, with no conversion
    // between pulses and degrees.
    add({.name = QStringLiteral("spePASStartDeg"), .kind = FieldKind::Spin, .min = 2, .max = 20, .initial = 2,
         .payloadByte = 5, .rule = WireRule::Value, .profileKey = QStringLiteral("SDN"), .profileDefault = 10,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Degree out of range, please reset!")),
         .labelName = QStringLiteral("lbPASStartDeg"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Crank Trigger Pulses: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "pulses of the pedal sensor")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How many pulses the pedal sensor must give before the motor starts helping. "
                                       "Fewer pulses start the motor after a smaller turn of the cranks; more wait "
                                       "longer and avoid a start when a pedal is only moved into position.")),
         .shipped = 4});
    // The range covers the whole byte, so 255 is the highest value that can be sent without being
    // cut. The scale changes how the number reads and not what is sent: 25 stands for 0.25 s and
    // 255 for 2.55 s.
    add({.name = QStringLiteral("spePASStopDelay"), .kind = FieldKind::Spin, .min = 0, .max = 255, .initial = 1,
         .payloadByte = 7, .rule = WireRule::Value, .profileKey = QStringLiteral("TS"), .profileDefault = 10,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Stop Delay out of range, please reset!")),
         .labelName = QStringLiteral("lbPASStopDelay"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Stop Delay [x10ms]: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "hundredths of a second")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How long the motor keeps helping after you stop pedalling. Short delays "
                                       "feel more direct and are safer when you brake.")),
         .shipped = 25, .scale = Scale::TenMilliseconds});
    // The range is 1 to 8 as for the slow-start mode, but this is a spin field, so the value goes
    // out as it is and needs no offset.
    add({.name = QStringLiteral("spePASCurrDecay"), .kind = FieldKind::Spin, .min = 1, .max = 8, .initial = 1,
         .payloadByte = 8, .rule = WireRule::Value, .profileKey = QStringLiteral("CD"), .profileDefault = 10,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current Decay out of range, please reset!")),
         .labelName = QStringLiteral("lbPASCurrDecay"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Current Decay (1-8): ")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How quickly the motor's help fades when you ease off, on a scale of 1 to 8. "
                                       "It is sent as the number shown.")),
         .shipped = 8});
    // The minimum is 0, because 0 is a real setting that ends the help at once. It is also the
    // shipped value, so a 0 here must not be taken for a missing one.
    add({.name = QStringLiteral("spePASStopDecay"), .kind = FieldKind::Spin, .min = 0, .max = 255, .initial = 1,
         .payloadByte = 9, .rule = WireRule::Value, .profileKey = QStringLiteral("SD"), .profileDefault = 10,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Stop Decay out of range, please reset!")),
         .labelName = QStringLiteral("lbPASStopDecay"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Stop Decay [x10ms]: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "hundredths of a second")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How long the motor's help takes to fade out when it stops. 0 stops it at "
                                       "once.")),
         .shipped = 0, .scale = Scale::TenMilliseconds});
    // Byte 10 is the highest in this block, which makes the payload length and the accepting code
    // 11. A row with a higher byte would change both.
    add({.name = QStringLiteral("spePASKeepCurr"), .kind = FieldKind::Spin, .min = 1, .max = 100, .initial = 1,
         .payloadByte = 10, .rule = WireRule::Value, .profileKey = QStringLiteral("KC"), .profileDefault = 10,
         .rejectMessage = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Keep Current out of range, please reset!")),
         .labelName = QStringLiteral("lbPASKeepCurr"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Keep Current [%]:")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "percent")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The share of current the motor keeps while you pedal steadily.")),
         .shipped = 60});

    // The order needs the kinds and payload bytes of all rows, so it is worked out after the last
    // add. The lists get 0 to 4, the buttons 5 and 6, and the spin fields 7 to 12.
    focusListsThenButtonsThenSpins(b);
    return b;
}

// Builds the Throttle table of six rows, whose order is that of payload bytes 0 to 5. Each row
// writes its own answer code, equal to its byte, because the helper here does not set it.
BlockSpec makeThrottle()
{
    BlockSpec b;
    b.code = bcThrottle;
    b.tabName = QStringLiteral("tabThrottleHandle");
    b.tabCaption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Throttle"));
    b.page = 2;
    b.readButton = QStringLiteral("btnThrRead");
    b.writeButton = QStringLiteral("btnThrWrite");
    b.readTip = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Read Throttle settings from controller"));
    b.writeTip = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Write Throttle settings to controller"));
    // This differs from the tab's caption on purpose of use: displayName returns this longer text,
    // while the tab shows the short one. Changing it would also change the section name in the
    // profile.
    b.profileSection = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Throttle Handle"));

    // The index is the payload byte, so a row with a byte above 5 needs a further entry here
    // before it is added. The first label stands 4 pixels below its field's top and the others 3,
    // for example 45 against 42, so a single formula does not give these numbers.
    static constexpr int LabelTops[] = {16, 45, 75, 105, 135, 165};
    auto add = [&b](FieldSpec f) { b.fields.push_back(placed(f, 147, LabelTops[f.payloadByte])); };

    // The value is sent in tenths of a volt, so the range of 11 to 42 reads as 1.1 V to 4.2 V. The
    // scale is for reading alone and leaves the byte as it is.
    add({.name = QStringLiteral("speThrStartVolt"), .kind = FieldKind::Spin, .min = 11, .max = 42, .initial = 11,
         .payloadByte = 0, .rule = WireRule::Value, .profileKey = QStringLiteral("SV"), .profileDefault = 10,
         .rejectCode = 0, .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Voltage out of range"))),
         .labelName = QStringLiteral("lbThrStartVolt"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Voltage [x100mV]: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "tenths of a volt")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The throttle signal at which the motor starts. A throttle at rest usually "
                                       "gives a little under 1 V: set the start a little above that so the motor "
                                       "does not creep, and below the end voltage.")),
         .shipped = 11, .scale = Scale::HundredMillivolts});
    // The lowest end voltage is 25, or 2.5 V, and the shipped value of 35 reads as 3.5 V. The
    // upper limit of 42 is the same as for the start voltage.
    add({.name = QStringLiteral("speThrEndVolt"), .kind = FieldKind::Spin, .min = 25, .max = 42, .initial = 25,
         .payloadByte = 1, .rule = WireRule::Value, .profileKey = QStringLiteral("EV"), .profileDefault = 10,
         .rejectCode = 1, .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "End Voltage out of range"))),
         .labelName = QStringLiteral("lbThrEndVolt"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "End Voltage [x100mV]: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "tenths of a volt")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The throttle signal that counts as full throttle. Set it a little below "
                                       "what the throttle gives when fully open, so that full throttle is reached.")),
         .shipped = 35, .scale = Scale::HundredMillivolts});
    // The index itself is sent: 0 for Speed and 1 for Current. The field starts without a
    // selection, so a new window does not suggest either mode.
    add({.name = QStringLiteral("cbbThrMode"), .kind = FieldKind::List, .items = Items::throttleModes(),
         .initial = -1, .payloadByte = 2, .rule = WireRule::ItemIndex, .profileKey = QStringLiteral("MODE"),
         .profileDefault = 0, .rejectCode = 2, .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Mode error"))),
         .labelName = QStringLiteral("lbThrMode"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Mode: ")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "What the throttle's position controls: Speed (the position sets the speed) "
                                       "or Current (the position sets the motor's pull, like an accelerator).")),
         .shipped = 0});
    // The item list and the offset of -1 are those of the Pedal Assist row, so \"3\" is item 4 and
    // is sent as 3. The profile key DA is used in both blocks, as are SL and SC; the profile
    // section keeps them apart.
    add({.name = QStringLiteral("cbbThrAssistLvl"), .kind = FieldKind::List, .items = Items::assistLevels(),
         .initial = -1, .payloadByte = 3, .rule = WireRule::DisplayCommand, .offset = -1,
         .profileKey = QStringLiteral("DA"), .profileDefault = 0, .rejectCode = 3,
         .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Designated Assist error"))),
         .labelName = QStringLiteral("lbThrAsistLevel"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Designated Assist Level: ")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The assist level used when riding on the throttle: the level chosen on the "
                                       "display, or a fixed level 0 to 9. "))
             + displayCommandNote(),
         .shipped = 0});
    // The kind makes this a drop-down list, whatever the prefix of its name suggests. The offset
    // of 14 turns item 11 into 25, the speed that item shows in km/h.
    add({.name = QStringLiteral("edThrSpeedLim"), .kind = FieldKind::List, .items = Items::speedLimits(),
         .initial = -1, .payloadByte = 4, .rule = WireRule::DisplayCommand, .offset = 14,
         .profileKey = QStringLiteral("SL"), .profileDefault = 0, .rejectCode = 4,
         .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Limit error"))),
         .labelName = QStringLiteral("lbThrSpdLim"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Speed Limit: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "km/h")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "The top speed when riding on the throttle alone, 15 to 40 km/h. "))
             + displayCommandNote(),
         .shipped = 0});
    // Byte 5 is the highest here, so the payload length and the accepting code are 6. The largest
    // code that names a field is 5, which keeps the two apart.
    add({.name = QStringLiteral("speThrStartCurr"), .kind = FieldKind::Spin, .min = 1, .max = 50, .initial = 1,
         .payloadByte = 5, .rule = WireRule::Value, .profileKey = QStringLiteral("SC"), .profileDefault = 10,
         .rejectCode = 5, .rejectMessage = pleaseReset(QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Current out of range"))),
         .labelName = QStringLiteral("lbThrStartCurr"), .caption = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "Start Current [%]: ")),
         .unit = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "percent")),
         .explanation = QStringLiteral(QT_TRANSLATE_NOOP("Settings", "How strongly the motor pulls when the throttle starts to act. Low values "
                                       "give a soft start, high values a quick one.")),
         .shipped = 10});

    // The lists at bytes 2, 3 and 4 get positions 0 to 2, the buttons 3 and 4, and the spin fields
    // at bytes 0, 1 and 5 get 5 to 7.
    focusListsThenButtonsThenSpins(b);
    return b;
}

} // namespace

// Returns the English text, not a translation, because settingText compares the end of a row's
// explanation with it. Rows must append exactly this string for the two parts to be translated
// separately.
QString displayCommandNote()
{
    return QStringLiteral(QT_TRANSLATE_NOOP("Settings", "By Display's Command (sent as 255) leaves it to the display."));
}

int BlockSpec::indexOf(const QString &fieldName) const
{
    // The comparison is exact and case-sensitive. The result is the place in profile order, which
    // is also the index of the field's state for the encoder; it is not the payload byte.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return static_cast<int>(i);
    return -1;
}

const FieldSpec *BlockSpec::rejectedField(int answerCode) const
{
    // The test for 0 or more keeps an answer code of -1 from matching rows that have no code, such
    // as the speed meter type. The accepting code matches no row, so it gives nullptr, as an
    // unknown code does. The pointer leads into this block's fields and is valid as long as they
    // are.
    for (const FieldSpec &f : fields)
        if (f.rejectCode >= 0 && f.rejectCode == answerCode)
            return &f;
    return nullptr;
}

const BlockSpec &basicBlock()
{
    // A local static is built once, on the first call, even if several threads call at the same
    // time. The reference stays valid afterwards, so callers may keep pointers to its rows.
    static const BlockSpec table = makeBasic();
    return table;
}

const BlockSpec &pedalAssistBlock()
{
    // Building on first use also means that the table does not depend on the order in which global
    // objects of other source files are set up.
    static const BlockSpec table = makePedalAssist();
    return table;
}

const BlockSpec &throttleBlock()
{
    static const BlockSpec table = makeThrottle();
    return table;
}

const BlockSpec &blockSpec(BlockCode code)
{
    // The information code has no table of its own and falls through to the Basic block, so a
    // reference is always returned. Code that needs the length of an information reply must handle
    // bcInfo before calling this, as payloadLength(BlockCode) does.
    switch (code) {
    case bcPedalAssist: return pedalAssistBlock();
    case bcThrottle: return throttleBlock();
    case bcBasic:
    case bcInfo: break;
    }
    return basicBlock();
}

const std::vector<const BlockSpec *> &allBlocks()
{
    // The places agree with the page numbers 0, 1 and 2. The pointers lead to the static tables,
    // so the caller neither owns nor deletes them, and the first call builds whichever tables do
    // not exist yet.
    static const std::vector<const BlockSpec *> blocks{&basicBlock(), &pedalAssistBlock(), &throttleBlock()};
    return blocks;
}
