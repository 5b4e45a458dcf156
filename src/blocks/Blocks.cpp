#include "BlockSpec.h"

namespace {

constexpr int ListHeight = 21;
constexpr int SpinHeight = 22;

int height(FieldKind kind) { return kind == FieldKind::Spin ? SpinHeight : ListHeight; }

QString pleaseReset(const QString &what) { return what + QStringLiteral(", please reset!"); }

BlockSpec makeBasic()
{
    BlockSpec b;
    b.code = bcBasic;
    b.tabName = QStringLiteral("tabGeneral");
    b.tabCaption = QStringLiteral("Basic");
    b.page = 0;
    b.readButton = QStringLiteral("btnBasRead");
    b.writeButton = QStringLiteral("btnBasWrite");
    b.readTip = QStringLiteral("Read Basic settings from controller");
    b.writeTip = QStringLiteral("Write Basic settings to controller");
    b.buttonsFocus = -1;
    b.profileSection = QStringLiteral("Basic");
    b.titles = {
        {QStringLiteral("lbBasAssistTitle"), QStringLiteral("Assist levels"), {12, 80}},
        {QStringLiteral("lbBasCurrLimTItle"), QStringLiteral("Current Limit [%]"), {147, 80}},
        {QStringLiteral("lbBasSpdLimTitle"), QStringLiteral("Speed Limit [%]"), {283, 80}},
    };

    // A row's field stands 4 pixels above its label.
    auto row = [](FieldSpec f, int labelTop, int x = 147, int width = 100) {
        f.labelPos = {12, labelTop};
        f.geometry = QRect(x, labelTop - 4, width, height(f.kind));
        return f;
    };

    b.fields.push_back(row({.name = QStringLiteral("cbbBasLowBat"), .kind = FieldKind::EditableList,
                            .initial = -1, .payloadByte = 0, .rule = WireRule::LowBatText,
                            .profileKey = QStringLiteral("LBP"), .profileDefault = 10, .rejectCode = 0,
                            .rejectMessage = pleaseReset(QStringLiteral("Low Battery Protection out of range")),
                            .labelName = QStringLiteral("lbBasLowBatProt"),
                            .caption = QStringLiteral("Low Battery Cutoff [Volts]:"), .focusOrder = 0},
                           16));
    b.fields.push_back(row({.name = QStringLiteral("speBasCurrLim"), .kind = FieldKind::Spin, .min = 1,
                            .max = 100, .initial = 1, .payloadByte = 1, .rule = WireRule::Value,
                            .profileKey = QStringLiteral("LC"), .profileDefault = 10, .rejectCode = 1,
                            .rejectMessage = pleaseReset(QStringLiteral("Current Limit out of range")),
                            .labelName = QStringLiteral("lbBasCurrLimit"),
                            .caption = QStringLiteral("Current Limit [Amps]:"), .focusOrder = 1},
                           46));
    // The controller's answer codes interleave the two columns level by level.
    for (int k = 0; k <= 9; ++k) {
        b.fields.push_back(row({.name = QStringLiteral("speBasAssist%1CurrLim").arg(k), .kind = FieldKind::Spin,
                                .min = 0, .max = 100, .initial = 1, .payloadByte = 2 + k,
                                .rule = WireRule::Value, .profileKey = QStringLiteral("ALC%1").arg(k),
                                .profileDefault = 10, .rejectCode = 2 + 2 * k,
                                .rejectMessage = pleaseReset(QStringLiteral("Current Limit for PAS%1 out of range").arg(k)),
                                .labelName = QStringLiteral("lbBasAssist%1").arg(k),
                                .caption = QStringLiteral("Assist %1:").arg(k), .focusOrder = 2 + 2 * k},
                               106 + 30 * k));
    }
    for (int k = 0; k <= 9; ++k) {
        FieldSpec f = row({.name = QStringLiteral("speBasAssist%1SpdLim").arg(k), .kind = FieldKind::Spin,
                           .min = 0, .max = 100, .initial = 1, .payloadByte = 12 + k, .rule = WireRule::Value,
                           .profileKey = QStringLiteral("ALBP%1").arg(k), .profileDefault = 10,
                           .rejectCode = 3 + 2 * k,
                           .rejectMessage = pleaseReset(QStringLiteral("Speed Limit for PAS%1 out of range").arg(k)),
                           .focusOrder = 3 + 2 * k},
                          106 + 30 * k, 283);
        b.fields.push_back(f);
    }
    b.fields.push_back(row({.name = QStringLiteral("cbbBasWheelDiam"), .kind = FieldKind::List,
                            .items = Items::wheelDiameters(), .initial = -1, .payloadByte = 22,
                            .rule = WireRule::WheelCode, .profileKey = QStringLiteral("WD"),
                            .profileDefault = 10, .rejectCode = 22,
                            .rejectMessage = QStringLiteral("Wheel Diameter out of range, plese reset!"),
                            .labelName = QStringLiteral("lbBasWheelDiam"),
                            .caption = QStringLiteral("Wheel Diameter [inch]: "), .focusOrder = 24},
                           466));
    b.fields.push_back(row({.name = QStringLiteral("cbbBasSpdMtrType"), .kind = FieldKind::List,
                            .items = Items::speedMeterTypes(), .initial = -1, .payloadByte = 23,
                            .rule = WireRule::SpeedMeterType, .profileKey = QStringLiteral("SMM"),
                            .profileDefault = 0, .labelName = QStringLiteral("lbBasSpdMtrType"),
                            .caption = QStringLiteral("Speed Meter Type: "), .focusOrder = 22},
                           406, 147, 150));
    b.fields.push_back(row({.name = QStringLiteral("speBasSpdMtrSig"), .kind = FieldKind::Spin, .min = 1,
                            .max = 36, .initial = 1, .payloadByte = 23, .rule = WireRule::SpeedMeterSignals,
                            .profileKey = QStringLiteral("SMS"), .profileDefault = 10, .rejectCode = 23,
                            .rejectMessage = pleaseReset(QStringLiteral("Speed Meter Signals out of range")),
                            .labelName = QStringLiteral("lbBasSpdMtrSig"),
                            .caption = QStringLiteral("Speed Meter Signals: "), .focusOrder = 23},
                           436));
    return b;
}

// Pedal Assist and Throttle: one row per payload byte, labels at x 12, fields
// 30 pixels apart from y 12.
FieldSpec placed(FieldSpec f, int x, int labelTop)
{
    f.labelPos = {12, labelTop};
    f.geometry = QRect(x, 12 + 30 * f.payloadByte, 148, height(f.kind));
    return f;
}

BlockSpec makePedalAssist()
{
    BlockSpec b;
    b.code = bcPedalAssist;
    b.tabName = QStringLiteral("tabPedalAssist");
    b.tabCaption = QStringLiteral("Pedal Assist");
    b.page = 1;
    b.readButton = QStringLiteral("btnPASRead");
    b.writeButton = QStringLiteral("btnPASWrite");
    b.readTip = QStringLiteral("Read Pedal Assist settings from controller");
    b.writeTip = QStringLiteral("Write Pedal Assist settings to controller");
    b.buttonsFocus = 5;
    b.profileSection = QStringLiteral("Pedal Assist");

    auto add = [&b](FieldSpec f) { b.fields.push_back(placed(f, 245, 16 + 30 * f.payloadByte)); };
    auto list = [](const char *name, QStringList items, int initial, int byte, WireRule rule, int offset,
                   const char *key, const char *message, const char *label, const char *caption, int focus) {
        return FieldSpec{.name = QLatin1String(name), .kind = FieldKind::List, .items = std::move(items),
                         .initial = initial, .payloadByte = byte, .rule = rule, .offset = offset,
                         .profileKey = QLatin1String(key), .profileDefault = 0, .rejectCode = byte,
                         .rejectMessage = QLatin1String(message), .labelName = QLatin1String(label),
                         .caption = QLatin1String(caption), .focusOrder = focus};
    };
    auto spin = [](const char *name, int min, int max, int initial, int byte, const char *key,
                   const char *message, const char *label, const char *caption, int focus) {
        return FieldSpec{.name = QLatin1String(name), .kind = FieldKind::Spin, .min = min, .max = max,
                         .initial = initial, .payloadByte = byte, .rule = WireRule::Value,
                         .profileKey = QLatin1String(key), .profileDefault = 10, .rejectCode = byte,
                         .rejectMessage = QLatin1String(message), .labelName = QLatin1String(label),
                         .caption = QLatin1String(caption), .focusOrder = focus};
    };

    add(list("cbbPASPedalSensType", Items::pedalSensorTypes(), 0, 0, WireRule::ItemIndex, 0, "PT",
             "Pedal Sensor Type error, please reset!", "lbPASPedalSensType", "Pedal Sensor Type: ", 0));
    add(list("cbbPASDesigAssist", Items::assistLevels(), -1, 1, WireRule::DisplayCommand, -1, "DA",
             "Designated Assist Level error, please reset!", "lbPASDesigAssist", "Designated Assist Level: ", 1));
    add(list("cbbPASSpdLim", Items::speedLimits(), -1, 2, WireRule::DisplayCommand, 14, "SL",
             "Speed Limit error, please reset!", "lbPASSpdLim", "Speed Limit: ", 2));
    add(list("cbbPASSlowStartMode", Items::slowStartModes(), 0, 4, WireRule::ItemIndexPlus, 1, "SSM",
             "Slow-start Mode error, please reset!", "lbPASSlowStartMode", "Slow-start Mode (1-8): ", 3));
    add(list("cbbPASWorkMode", Items::workModes(), -1, 6, WireRule::DisplayCommand, 9, "WM",
             "Work Mode error, please reset!", "lbPASWorkMode", "Work Mode (Crank Speed / Wheel *10): ", 4));
    add(spin("spePASStartCurr", 1, 50, 8, 3, "SC", "Start Current out of range, please reset!",
             "lbPASStartCurr", "Start Current [%]: ", 7));
    add(spin("spePASStartDeg", 2, 20, 2, 5, "SDN", "Start Degree out of range, please reset!",
             "lbPASStartDeg", "Crank Trigger Pulses: ", 8));
    add(spin("spePASStopDelay", 0, 255, 1, 7, "TS", "Stop Delay out of range, please reset!",
             "lbPASStopDelay", "Stop Delay [x10ms]: ", 9));
    add(spin("spePASCurrDecay", 1, 8, 1, 8, "CD", "Current Decay out of range, please reset!",
             "lbPASCurrDecay", "Current Decay (1-8): ", 10));
    add(spin("spePASStopDecay", 0, 255, 1, 9, "SD", "Stop Decay out of range, please reset!",
             "lbPASStopDecay", "Stop Decay [x10ms]: ", 11));
    add(spin("spePASKeepCurr", 1, 100, 1, 10, "KC", "Keep Current out of range, please reset!",
             "lbPASKeepCurr", "Keep Current [%]:", 12));

    return b;
}

BlockSpec makeThrottle()
{
    BlockSpec b;
    b.code = bcThrottle;
    b.tabName = QStringLiteral("tabThrottleHandle");
    b.tabCaption = QStringLiteral("Throttle");
    b.page = 2;
    b.readButton = QStringLiteral("btnThrRead");
    b.writeButton = QStringLiteral("btnThrWrite");
    b.readTip = QStringLiteral("Read Throttle settings from controller");
    b.writeTip = QStringLiteral("Write Throttle settings to controller");
    b.buttonsFocus = 3;
    b.profileSection = QStringLiteral("Throttle Handle");

    static constexpr int LabelTops[] = {16, 45, 75, 105, 135, 165};
    auto add = [&b](FieldSpec f) { b.fields.push_back(placed(f, 147, LabelTops[f.payloadByte])); };

    add({.name = QStringLiteral("speThrStartVolt"), .kind = FieldKind::Spin, .min = 11, .max = 42, .initial = 11,
         .payloadByte = 0, .rule = WireRule::Value, .profileKey = QStringLiteral("SV"), .profileDefault = 10,
         .rejectCode = 0, .rejectMessage = pleaseReset(QStringLiteral("Start Voltage out of range")),
         .labelName = QStringLiteral("lbThrStartVolt"), .caption = QStringLiteral("Start Voltage [x100mV]: "),
         .focusOrder = 5});
    add({.name = QStringLiteral("speThrEndVolt"), .kind = FieldKind::Spin, .min = 25, .max = 42, .initial = 25,
         .payloadByte = 1, .rule = WireRule::Value, .profileKey = QStringLiteral("EV"), .profileDefault = 10,
         .rejectCode = 1, .rejectMessage = pleaseReset(QStringLiteral("End Voltage out of range")),
         .labelName = QStringLiteral("lbThrEndVolt"), .caption = QStringLiteral("End Voltage [x100mV]: "),
         .focusOrder = 6});
    add({.name = QStringLiteral("cbbThrMode"), .kind = FieldKind::List, .items = Items::throttleModes(),
         .initial = -1, .payloadByte = 2, .rule = WireRule::ItemIndex, .profileKey = QStringLiteral("MODE"),
         .profileDefault = 0, .rejectCode = 2, .rejectMessage = pleaseReset(QStringLiteral("Mode error")),
         .labelName = QStringLiteral("lbThrMode"), .caption = QStringLiteral("Mode: "), .focusOrder = 0});
    add({.name = QStringLiteral("cbbThrAssistLvl"), .kind = FieldKind::List, .items = Items::assistLevels(),
         .initial = -1, .payloadByte = 3, .rule = WireRule::DisplayCommand, .offset = -1,
         .profileKey = QStringLiteral("DA"), .profileDefault = 0, .rejectCode = 3,
         .rejectMessage = pleaseReset(QStringLiteral("Designated Assist error")),
         .labelName = QStringLiteral("lbThrAsistLevel"), .caption = QStringLiteral("Designated Assist Level: "),
         .focusOrder = 1});
    add({.name = QStringLiteral("edThrSpeedLim"), .kind = FieldKind::List, .items = Items::speedLimits(),
         .initial = -1, .payloadByte = 4, .rule = WireRule::DisplayCommand, .offset = 14,
         .profileKey = QStringLiteral("SL"), .profileDefault = 0, .rejectCode = 4,
         .rejectMessage = pleaseReset(QStringLiteral("Speed Limit error")),
         .labelName = QStringLiteral("lbThrSpdLim"), .caption = QStringLiteral("Speed Limit: "), .focusOrder = 2});
    add({.name = QStringLiteral("speThrStartCurr"), .kind = FieldKind::Spin, .min = 1, .max = 50, .initial = 1,
         .payloadByte = 5, .rule = WireRule::Value, .profileKey = QStringLiteral("SC"), .profileDefault = 10,
         .rejectCode = 5, .rejectMessage = pleaseReset(QStringLiteral("Start Current out of range")),
         .labelName = QStringLiteral("lbThrStartCurr"), .caption = QStringLiteral("Start Current [%]: "),
         .focusOrder = 7});
    return b;
}

} // namespace

int BlockSpec::indexOf(const QString &fieldName) const
{
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name == fieldName)
            return static_cast<int>(i);
    return -1;
}

const FieldSpec *BlockSpec::rejectedField(int answerCode) const
{
    for (const FieldSpec &f : fields)
        if (f.rejectCode >= 0 && f.rejectCode == answerCode)
            return &f;
    return nullptr;
}

const BlockSpec &basicBlock()
{
    static const BlockSpec table = makeBasic();
    return table;
}

const BlockSpec &pedalAssistBlock()
{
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
    static const std::vector<const BlockSpec *> blocks{&basicBlock(), &pedalAssistBlock(), &throttleBlock()};
    return blocks;
}
