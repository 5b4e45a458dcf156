// The per-block field tables and the payload encoder and decoder driven by
// them, checked against the controller's wire rules field by field.

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "Errors.h"

#include <QTest>

namespace {

// Looks fields up in the block tables, feeds them bytes or editor states, and compares the results
// with expectations written out by hand. The table tests check item lists, ranges, labels, profile
// keys and reject messages; the codec tests then go through decodeField, encodeField,
// decodePayload and encodePayload. Encoder tests usually start from validStates, replace the
// entries under test by their index in the block's field list, and read one byte of the payload.
// The round-trip test joins both directions by decoding a whole payload and encoding it again. The
// tests share no mutable state, so their order does not matter.
const FieldSpec *findField(const BlockSpec &block, const QString &name)
{
    const int i = block.indexOf(name);
    return i < 0 ? nullptr : &block.fields[static_cast<std::size_t>(i)];
}

// What the editor hands the encoder for a field showing `index` or `value`.
FieldState listState(const FieldSpec &field, int index)
{
    // The check keeps items.at within the list. An index outside it is passed on unchanged with an
    // empty text, so the encoder sees both: -1 becomes {-1, ""}, the state of a list with nothing
    // selected.
    const bool selected = index >= 0 && index < field.items.size();
    return {index, selected ? field.items.at(index) : QString()};
}

// A valid state for every field: spins at their minimum, lists at item 0,
// the low-battery text "18".
std::vector<FieldState> validStates(const BlockSpec &block)
{
    // States are pushed in the order of block.fields, one for each field, because the encoder
    // pairs them by position. This is also why callers can overwrite one entry with the index from
    // indexOf.
    std::vector<FieldState> states;
    for (const FieldSpec &f : block.fields) {
        switch (f.kind) {
        case FieldKind::Spin: states.push_back({f.min, QString::number(f.min)}); break;
        case FieldKind::List: states.push_back(listState(f, 0)); break;
        // The editable list is encoded from its text and not from an index, so -1 is a valid index
        // here as long as the text is a number.
        case FieldKind::EditableList: states.push_back({-1, QStringLiteral("18")}); break;
        }
    }
    return states;
}

// Both ends are included: numbers(10, 80) gives 71 strings. A last value below the first gives an
// empty list.
QStringList numbers(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::number(n);
    return list;
}

// This item stands first in the assist level and speed limit lists, and selecting it is sent as
// byte 255.
const QString DisplayCommand = QStringLiteral("By Display's Command");

// The display item shifts the levels by one: level n is item n + 1, so level 9 is item 10 and the
// list has 11 items.
QStringList expectedAssistLevels()
{
    return QStringList{DisplayCommand, "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

// After the display item, item i stands for i + 14 km/h: 15 km/h is item 1 and 40 km/h is item 26.
// The codec rows below rely on this offset, so inserting or removing a speed would shift the
// meaning of the items after it.
QStringList expectedSpeedLimits()
{
    return {DisplayCommand,
            "15 km/h | 9.3 mph",  "16 km/h | 9.9 mph",  "17 km/h | 10.6 mph", "18 km/h | 11.2 mph",
            "19 km/h | 11.8 mph", "20 km/h | 12.4 mph", "21 km/h | 13.0 mph", "22 km/h | 13.7 mph",
            "23 km/h | 14.3 mph", "24 km/h | 14.9 mph", "25 km/h | 15.5 mph", "26 km/h | 16.2 mph",
            "27 km/h | 16.8 mph", "28 km/h | 17.4 mph", "29 km/h | 18.0 mph", "30 km/h | 18.6 mph",
            "31 km/h | 19.3 mph", "32 km/h | 19.9 mph", "33 km/h | 20.5 mph", "34 km/h | 21.1 mph",
            "35 km/h | 21.7 mph", "36 km/h | 22.4 mph", "37 km/h | 23.0 mph", "38 km/h | 23.6 mph",
            "39 km/h | 24.2 mph", "40 km/h | 24.9 mph"};
}

// Marks a decoded list index that must leave the field with nothing selected.
constexpr int NothingSelected = -1;

} // namespace

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills the
// table for the slot without that ending, which then runs once per row and reads its columns with
// QFETCH. The names and column types of such a pair must agree.
class TestBlockCodec : public QObject {
    Q_OBJECT

private slots:
    void itemLists_data();
    void itemLists();
    void fields_data();
    void fields();
    void profileKeys_data();
    void profileKeys();
    void rejections_data();
    void rejections();

    void wheelCodes();
    void speedMeterByte_data();
    void speedMeterByte();
    void encodeByte_data();
    void encodeByte();
    void decodeByte_data();
    void decodeByte();
    void basicConversionFailures_data();
    void basicConversionFailures();
    void roundTrip_data();
    void roundTrip();
};

// The order of the items matters as much as their text, because the codec turns a list index into
// a byte and back.
void TestBlockCodec::itemLists_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");

    // 700C sits between 27 and 28, which breaks the simple step from size to index: 27 is item 11,
    // 700C is item 12 and 28 is item 13. The wheel codec needs separate cases from there on.
    const QStringList wheel{"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "700C", "28",
                            "29", "30"};
    // The list has 72 items. After the first one, item i stands for the number i + 9, so 10 is
    // item 1 and 80 is item 71.
    const QStringList workModes = QStringList{"Undeterminated"} + numbers(10, 80);

    // The block code is stored as an int, which a test column can hold without registering a type,
    // and is cast back to BlockCode in the test.
    QTest::newRow("wheelDiameter") << int(bcBasic) << "cbbBasWheelDiam" << wheel;
    QTest::newRow("speedMeterType") << int(bcBasic) << "cbbBasSpdMtrType"
                                    << QStringList{"External, Wheel Sensor", "Internal, Motor Sensor",
                                                   "By Motor Phase"};
    QTest::newRow("pedalSensorType") << int(bcPedalAssist) << "cbbPASPedalSensType"
                                     << QStringList{"None", "DH Sensor 12", "BB Sensor 32", "Double Signal 24"};
    QTest::newRow("pasAssistLevel") << int(bcPedalAssist) << "cbbPASDesigAssist" << expectedAssistLevels();
    QTest::newRow("pasSpeedLimit") << int(bcPedalAssist) << "cbbPASSpdLim" << expectedSpeedLimits();
    QTest::newRow("slowStartMode") << int(bcPedalAssist) << "cbbPASSlowStartMode"
                                   << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"};
    QTest::newRow("workMode") << int(bcPedalAssist) << "cbbPASWorkMode" << workModes;
    QTest::newRow("throttleMode") << int(bcThrottle) << "cbbThrMode" << QStringList{"Speed", "Current"};
    QTest::newRow("throttleAssistLevel") << int(bcThrottle) << "cbbThrAssistLvl" << expectedAssistLevels();
    QTest::newRow("throttleSpeedLimit") << int(bcThrottle) << "edThrSpeedLim" << expectedSpeedLimits();
}

void TestBlockCodec::itemLists()
{
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(QStringList, expected);

    // The result points into the block's own table and is null for an unknown name, so it has to
    // be checked before it is used.
    const FieldSpec *f = findField(blockSpec(BlockCode(block)), field);
    QVERIFY2(f, qPrintable(field));
    // A failed comparison leaves the test at once, so a missing or extra item is reported as a
    // wrong count before the contents are compared.
    QCOMPARE(f->items.size(), expected.size());
    QCOMPARE(f->items, expected);
}

void TestBlockCodec::fields_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("initial");
    QTest::addColumn<int>("payloadByte");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");

    // The kinds are turned into ints for the table columns, and the test converts the field's kind
    // the same way before comparing.
    const int spin = int(FieldKind::Spin), list = int(FieldKind::List), edit = int(FieldKind::EditableList);
    // The field name doubles as the row name, so a failure names the field directly. Qt Test
    // copies that name, which lets the loop below pass text from byte arrays that soon go away.
    auto row = [](int block, const char *field, int kind, int min, int max, int initial, int byte, const char *label,
                  const QString &caption) {
        QTest::newRow(field) << block << QString::fromLatin1(field) << kind << min << max << initial << byte
                             << QString::fromLatin1(label) << caption;
    };
    auto spinRow = [&](int block, const char *field, int min, int max, int initial, int byte, const char *label,
                       const QString &caption) { row(block, field, spin, min, max, initial, byte, label, caption); };
    // List rows carry 0 for both limits as a filler. The test compares limits for spins alone, so
    // these zeros say nothing about the table.
    auto listRow = [&](int block, const char *field, int initial, int byte, const char *label,
                       const QString &caption) { row(block, field, list, 0, 0, initial, byte, label, caption); };

    // The low-battery field is the one editable list. It starts at -1, with no item chosen, and
    // takes payload byte 0.
    row(bcBasic, "cbbBasLowBat", edit, 0, 0, -1, 0, "lbBasLowBatProt", "Low Battery Cutoff [Volts]:");
    spinRow(bcBasic, "speBasCurrLim", 1, 100, 1, 1, "lbBasCurrLimit", "Current Limit [Amps]:");
    for (int k = 0; k <= 9; ++k) {
        // The byte arrays are named variables because the lambda takes plain character pointers;
        // they must stay alive until the rows have been added.
        const QByteArray curr = QStringLiteral("speBasAssist%1CurrLim").arg(k).toLatin1();
        const QByteArray spd = QStringLiteral("speBasAssist%1SpdLim").arg(k).toLatin1();
        const QByteArray label = QStringLiteral("lbBasAssist%1").arg(k).toLatin1();
        // Current limits take bytes 2 to 11 and speed limits bytes 12 to 21, so level 9 uses bytes
        // 11 and 21. The two groups lie one after the other in the payload, although the loop adds
        // them in pairs.
        spinRow(bcBasic, curr.constData(), 0, 100, 1, 2 + k, label.constData(), QStringLiteral("Assist %1:").arg(k));
        // The speed limits share the row label of their level.
        spinRow(bcBasic, spd.constData(), 0, 100, 1, 12 + k, "", QString());
    }
    listRow(bcBasic, "cbbBasWheelDiam", -1, 22, "lbBasWheelDiam", "Wheel Diameter [inch]: ");
    // The meter type and the signal count share byte 23, which is how 25 fields fit into 24
    // payload bytes. A field's position in the table therefore cannot stand in for its payload
    // byte.
    listRow(bcBasic, "cbbBasSpdMtrType", -1, 23, "lbBasSpdMtrType", "Speed Meter Type: ");
    spinRow(bcBasic, "speBasSpdMtrSig", 1, 36, 1, 23, "lbBasSpdMtrSig", "Speed Meter Signals: ");

    // The sensor type and the slow-start mode start at item 0, whereas the other lists of this
    // block start with nothing selected.
    listRow(bcPedalAssist, "cbbPASPedalSensType", 0, 0, "lbPASPedalSensType", "Pedal Sensor Type: ");
    listRow(bcPedalAssist, "cbbPASDesigAssist", -1, 1, "lbPASDesigAssist", "Designated Assist Level: ");
    listRow(bcPedalAssist, "cbbPASSpdLim", -1, 2, "lbPASSpdLim", "Speed Limit: ");
    // Here the initial value differs from the minimum: the field starts at 8 in a range of 1 to
    // 50.
    spinRow(bcPedalAssist, "spePASStartCurr", 1, 50, 8, 3, "lbPASStartCurr", "Start Current [%]: ");
    listRow(bcPedalAssist, "cbbPASSlowStartMode", 0, 4, "lbPASSlowStartMode", "Slow-start Mode (1-8): ");
    spinRow(bcPedalAssist, "spePASStartDeg", 2, 20, 2, 5, "lbPASStartDeg", "Crank Trigger Pulses: ");
    listRow(bcPedalAssist, "cbbPASWorkMode", -1, 6, "lbPASWorkMode", "Work Mode (Crank Speed / Wheel *10): ");
    spinRow(bcPedalAssist, "spePASStopDelay", 0, 255, 1, 7, "lbPASStopDelay", "Stop Delay [x10ms]: ");
    spinRow(bcPedalAssist, "spePASCurrDecay", 1, 8, 1, 8, "lbPASCurrDecay", "Current Decay (1-8): ");
    spinRow(bcPedalAssist, "spePASStopDecay", 0, 255, 1, 9, "lbPASStopDecay", "Stop Decay [x10ms]: ");
    spinRow(bcPedalAssist, "spePASKeepCurr", 1, 100, 1, 10, "lbPASKeepCurr", "Keep Current [%]:");

    // The unit is 100 mV, so 11 stands for 1.1 V and 42 for 4.2 V. The start and end ranges
    // overlap from 25 to 42.
    spinRow(bcThrottle, "speThrStartVolt", 11, 42, 11, 0, "lbThrStartVolt", "Start Voltage [x100mV]: ");
    spinRow(bcThrottle, "speThrEndVolt", 25, 42, 25, 1, "lbThrEndVolt", "End Voltage [x100mV]: ");
    listRow(bcThrottle, "cbbThrMode", -1, 2, "lbThrMode", "Mode: ");
    listRow(bcThrottle, "cbbThrAssistLvl", -1, 3, "lbThrAsistLevel", "Designated Assist Level: ");
    // This field is a plain list although its name lacks the prefix of the other lists. The name
    // has to match the table exactly, since fields are looked up by it.
    listRow(bcThrottle, "edThrSpeedLim", -1, 4, "lbThrSpdLim", "Speed Limit: ");
    spinRow(bcThrottle, "speThrStartCurr", 1, 50, 1, 5, "lbThrStartCurr", "Start Current [%]: ");
}

void TestBlockCodec::fields()
{
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(int, kind);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(int, initial);
    QFETCH(int, payloadByte);
    QFETCH(QString, label);
    QFETCH(QString, caption);

    const FieldSpec *f = findField(blockSpec(BlockCode(block)), field);
    QVERIFY2(f, qPrintable(field));
    QCOMPARE(int(f->kind), kind);
    // Only a spin has limits to compare; the other kinds are bounded by their items or take typed
    // text.
    if (kind == int(FieldKind::Spin)) {
        QCOMPARE(f->min, min);
        QCOMPARE(f->max, max);
    }
    QCOMPARE(f->initial, initial);
    QCOMPARE(f->payloadByte, payloadByte);
    QCOMPARE(f->labelName, label);
    QCOMPARE(f->caption, caption);
}

void TestBlockCodec::profileKeys_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("defaults");

    QStringList basicKeys{"LBP", "LC"};
    for (int k = 0; k <= 9; ++k)
        basicKeys << QStringLiteral("ALC%1").arg(k);
    for (int k = 0; k <= 9; ++k)
        basicKeys << QStringLiteral("ALBP%1").arg(k);
    basicKeys << "WD" << "SMM" << "SMS";
    // Parentheses make a list of 22 tens, for LBP, LC and the twenty assist keys; braces would
    // make the two-element list 22, 10. The next line adds WD, SMM and SMS, for 25 defaults in
    // all.
    QList<int> basicDefaults(22, 10);
    basicDefaults << 10 << 0 << 10;

    QTest::newRow("basic") << 0 << "Basic" << basicKeys << basicDefaults;
    // Five zeros are followed by six tens, matching the eleven keys one by one. A key added in the
    // middle needs its default at the same position.
    QTest::newRow("pedalAssist") << 1 << "Pedal Assist"
                                 << QStringList{"PT", "DA", "SL", "SSM", "WM", "SC", "SDN", "TS", "CD", "SD", "KC"}
                                 << QList<int>{0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10};
    QTest::newRow("throttle") << 2 << "Throttle Handle" << QStringList{"SV", "EV", "MODE", "DA", "SL", "SC"}
                              << QList<int>{10, 10, 0, 0, 0, 10};
}

void TestBlockCodec::profileKeys()
{
    QFETCH(int, position);
    QFETCH(QString, section);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, defaults);

    // The count is checked first, because the position from the row is used as an index right
    // after it.
    QCOMPARE(allBlocks().size(), std::size_t(3));
    const BlockSpec &block = *allBlocks().at(static_cast<std::size_t>(position));
    QCOMPARE(block.profileSection, section);
    // Keys and defaults are collected in table order and compared as whole lists, so a missing,
    // extra or swapped field fails as well as a wrong one.
    QStringList actualKeys;
    QList<int> actualDefaults;
    for (const FieldSpec &f : block.fields) {
        actualKeys << f.profileKey;
        actualDefaults << f.profileDefault;
    }
    QCOMPARE(actualKeys, keys);
    QCOMPARE(actualDefaults, defaults);
}

void TestBlockCodec::rejections_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message"); // empty: accepted or ignored, nothing focused
    QTest::addColumn<QString>("focus");

    // The row name joins block and code, as in "basic/23", because the same code occurs in all
    // three blocks.
    auto row = [](int block, int code, const QString &message, const QString &focus) {
        const char *name = block == bcBasic ? "basic" : block == bcPedalAssist ? "pedalAssist" : "throttle";
        QTest::addRow("%s/%d", name, code) << block << code << message << focus;
    };

    row(bcBasic, 0, "Low Battery Protection out of range, please reset!", "cbbBasLowBat");
    row(bcBasic, 1, "Current Limit out of range, please reset!", "speBasCurrLim");
    // Reject codes alternate between current and speed: level 0 uses 2 and 3, level 9 uses 20 and
    // 21. The payload groups them instead, so code 3 is the speed limit of level 0, while payload
    // byte 3 is the current limit of level 1.
    for (int k = 0; k <= 9; ++k) {
        row(bcBasic, 2 + 2 * k, QStringLiteral("Current Limit for PAS%1 out of range, please reset!").arg(k),
            QStringLiteral("speBasAssist%1CurrLim").arg(k));
        row(bcBasic, 3 + 2 * k, QStringLiteral("Speed Limit for PAS%1 out of range, please reset!").arg(k),
            QStringLiteral("speBasAssist%1SpdLim").arg(k));
    }
    row(bcBasic, 22, "Wheel Diameter out of range, plese reset!", "cbbBasWheelDiam");
    // Code 23 leads to the signal count and not to the meter type, although the two share payload
    // byte 23.
    row(bcBasic, 23, "Speed Meter Signals out of range, please reset!", "speBasSpdMtrSig");
    // 24 is the accept code of this block. The others lie beyond it and must not point at a field
    // either.
    for (int code : {24, 25, 255})
        row(bcBasic, code, QString(), QString());

    row(bcPedalAssist, 0, "Pedal Sensor Type error, please reset!", "cbbPASPedalSensType");
    row(bcPedalAssist, 1, "Designated Assist Level error, please reset!", "cbbPASDesigAssist");
    row(bcPedalAssist, 2, "Speed Limit error, please reset!", "cbbPASSpdLim");
    row(bcPedalAssist, 3, "Start Current out of range, please reset!", "spePASStartCurr");
    row(bcPedalAssist, 4, "Slow-start Mode error, please reset!", "cbbPASSlowStartMode");
    row(bcPedalAssist, 5, "Start Degree out of range, please reset!", "spePASStartDeg");
    row(bcPedalAssist, 6, "Work Mode error, please reset!", "cbbPASWorkMode");
    row(bcPedalAssist, 7, "Stop Delay out of range, please reset!", "spePASStopDelay");
    row(bcPedalAssist, 8, "Current Decay out of range, please reset!", "spePASCurrDecay");
    row(bcPedalAssist, 9, "Stop Decay out of range, please reset!", "spePASStopDecay");
    row(bcPedalAssist, 10, "Keep Current out of range, please reset!", "spePASKeepCurr");
    // The reject codes of this block end at 10, so 11 means accepted, and 12 and 255 are ignored.
    for (int code : {11, 12, 255})
        row(bcPedalAssist, code, QString(), QString());

    row(bcThrottle, 0, "Start Voltage out of range, please reset!", "speThrStartVolt");
    row(bcThrottle, 1, "End Voltage out of range, please reset!", "speThrEndVolt");
    row(bcThrottle, 2, "Mode error, please reset!", "cbbThrMode");
    row(bcThrottle, 3, "Designated Assist error, please reset!", "cbbThrAssistLvl");
    row(bcThrottle, 4, "Speed Limit error, please reset!", "edThrSpeedLim");
    row(bcThrottle, 5, "Start Current out of range, please reset!", "speThrStartCurr");
    // The same pattern holds with six codes: 0 to 5 reject a field and 6 accepts.
    for (int code : {6, 7, 255})
        row(bcThrottle, code, QString(), QString());
}

void TestBlockCodec::rejections()
{
    QFETCH(int, block);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    const BlockSpec &table = blockSpec(BlockCode(block));
    QCOMPARE(table.code, BlockCode(block));
    // The accept code is one above the highest reject code: 24 after 23, 11 after 10, 6 after 5.
    QCOMPARE(table.acceptCode(), block == bcBasic ? 24 : block == bcPedalAssist ? 11 : 6);

    const FieldSpec *rejected = table.rejectedField(code);
    // An empty focus marks a code that belongs to no field. The lookup must return null for it,
    // and there is no name or message left to compare.
    if (focus.isEmpty()) {
        // The name is read only when a field did come back, so the failure text never follows a
        // null pointer.
        QVERIFY2(!rejected, rejected ? qPrintable(rejected->name) : "");
        return;
    }
    QVERIFY(rejected);
    QCOMPARE(rejected->name, focus);
    QCOMPARE(rejected->rejectMessage, message);
}

// Every wheel code a reply can carry: the item it selects, and what a write
// sends for that item.
void TestBlockCodec::wheelCodes()
{
    const FieldSpec *wheel = findField(basicBlock(), QStringLiteral("cbbBasWheelDiam"));
    QVERIFY(wheel);
    // The loop covers the full byte range, so codes 0 to 30 and 61 to 255 keep the starting values
    // and must select nothing.
    for (int code = 0; code <= 255; ++code) {
        int item = NothingSelected;
        int written = -1;
        if (code >= 31 && code <= 54) {
            // Integer division joins each odd code with the even one after it. Code 31 gives n =
            // 16, item 0, and is written back as 32; code 54 gives n = 27, item 11, and stays 54.
            // Odd codes in this range thus change when they are written back.
            const int n = (code + 1) / 2; // 2n - 1 and 2n select the item for n
            item = n - 16;
            written = 2 * n;
        } else if (code == 55) {
            // 55 is 700C and 56 is 28 inch, so this pair is not joined: each code selects its own
            // item and is written back unchanged.
            item = 12;
            written = 55;
        } else if (code == 56) {
            item = 13;
            written = 56;
        } else if (code == 57 || code == 58) {
            // From here the codes are joined in pairs again, but the items are one further along
            // because of 700C: 57 and 58 select item 14, the 29 inch wheel.
            item = 14;
            written = 58;
        } else if (code == 59 || code == 60) {
            item = 15;
            written = 60;
        }

        const int decoded = decodeField(*wheel, std::uint8_t(code));
        // All codes run inside one test without row names, so the failure messages have to carry
        // the code themselves.
        const QByteArray where = "wheel code " + QByteArray::number(code);
        if (item == NothingSelected) {
            // Being negative or past the end both count as nothing selected; the exact index is
            // left open.
            QVERIFY2(decoded < 0 || decoded >= wheel->items.size(), where.constData());
            try {
                // Unlike the other lists, the wheel cannot be encoded without a selection. The
                // state has an empty text and the encoder must throw, so the QFAIL below is
                // reached only when it did not.
                encodeField(*wheel, listState(*wheel, decoded));
                QFAIL((where + ": nothing selected must not encode").constData());
            } catch (const ConversionError &e) {
                // The quotes are empty because the message shows the text that could not be
                // converted.
                QCOMPARE(e.text(), QStringLiteral("'' is not a valid integer value"));
            }
        } else {
            QVERIFY2(decoded == item, (where + " selected " + QByteArray::number(decoded)).constData());
            // The decoded index is encoded again, so this checks the pair as the editor would use
            // it, with the even code expected for a joined pair.
            QVERIFY2(encodeField(*wheel, listState(*wheel, decoded)) == written, where.constData());
        }
    }
}

// The top two bits of the byte hold the meter type and the lower six the signal count. 0x64 is 01
// 100100 in binary, which gives type 1 and 36 signals.
void TestBlockCodec::speedMeterByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("signalCount"); // raw; the spin field clamps it to 1..36
    QTest::addColumn<int>("writtenBack"); // -1: the field would clamp, not checked here

    QTest::newRow("external1") << 0x01 << 0 << 1 << 0x01;
    QTest::newRow("internal36") << 0x64 << 1 << 36 << 0x64;
    QTest::newRow("motorPhase1") << 0xC1 << 2 << 1 << 0xC1;
    // Type codes 2 and 3 both select item 2, and item 2 is written as code 3. So 0x81 comes back
    // as 0xC1, and 0xA4 as 0xE4, with the signal count kept.
    QTest::newRow("typeCode2BecomesMotorPhase") << 0x81 << 2 << 1 << 0xC1;
    QTest::newRow("typeCode2Top") << 0xA4 << 2 << 36 << 0xE4;
    QTest::newRow("external36") << 0x24 << 0 << 36 << 0x24;
    // Counts of 0, 37 and 63 fit in six bits but lie outside 1 to 36. The decoder returns them
    // unchanged.
    QTest::newRow("signals0") << 0x00 << 0 << 0 << -1;
    QTest::newRow("internalSignals0") << 0x40 << 1 << 0 << -1;
    QTest::newRow("signals37") << 0x25 << 0 << 37 << -1;
    QTest::newRow("signals63") << 0x3F << 0 << 63 << -1;
    QTest::newRow("allBits") << 0xFF << 2 << 63 << -1;
}

void TestBlockCodec::speedMeterByte()
{
    QFETCH(int, byte);
    QFETCH(int, type);
    QFETCH(int, signalCount);
    QFETCH(int, writtenBack);

    const BlockSpec &basic = basicBlock();
    const int typeAt = basic.indexOf(QStringLiteral("cbbBasSpdMtrType"));
    const int sigAt = basic.indexOf(QStringLiteral("speBasSpdMtrSig"));
    QVERIFY(typeAt >= 0 && sigAt >= 0);
    // The index is kept beside each field because the states below are replaced by the same
    // position.
    const FieldSpec &typeField = basic.fields[std::size_t(typeAt)];
    const FieldSpec &sigField = basic.fields[std::size_t(sigAt)];

    // Each field takes its own bits from the same byte, so the two decode independently of each
    // other.
    QCOMPARE(decodeField(typeField, std::uint8_t(byte)), type);
    QCOMPARE(decodeField(sigField, std::uint8_t(byte)), signalCount);

    if (writtenBack < 0)
        return;
    // The remaining fields need valid states too: the whole block is encoded, and an empty wheel
    // or low-battery text would throw before byte 23 could be read.
    std::vector<FieldState> states = validStates(basic);
    states[std::size_t(typeAt)] = listState(typeField, type);
    states[std::size_t(sigAt)] = {signalCount, QString::number(signalCount)};
    // A char may be signed, which would turn 0xC1 into -63. The cast to an unsigned byte gives
    // 193, the value the row holds.
    QCOMPARE(int(std::uint8_t(encodePayload(basic, states).at(23))), writtenBack);
}

void TestBlockCodec::encodeByte_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("state"); // item index for lists, value for spins
    QTest::addColumn<int>("payloadByte");
    QTest::addColumn<int>("expected");

    auto row = [](const char *name, int block, const char *field, int state, int byte, int expected) {
        QTest::newRow(name) << block << QString::fromLatin1(field) << state << byte << expected;
    };

    // Nothing selected: each rule applied to the index -1.
    row("pasSensorNone", bcPedalAssist, "cbbPASPedalSensType", -1, 0, 255);
    // The byte is the index minus one, so -1 gives -2, which is 254 once cut to eight bits.
    row("pasAssistNone", bcPedalAssist, "cbbPASDesigAssist", -1, 1, 254);
    // The index plus 14 gives 13, a byte that decodes to no item again.
    row("pasSpeedNone", bcPedalAssist, "cbbPASSpdLim", -1, 2, 13);
    // The index plus one gives 0, which is below the first slow-start mode.
    row("pasSlowStartNone", bcPedalAssist, "cbbPASSlowStartMode", -1, 4, 0);
    // The index plus 9 gives 8, just below the lowest number in the work mode list.
    row("pasWorkModeNone", bcPedalAssist, "cbbPASWorkMode", -1, 6, 8);
    row("thrModeNone", bcThrottle, "cbbThrMode", -1, 2, 255);
    row("thrAssistNone", bcThrottle, "cbbThrAssistLvl", -1, 3, 254);
    row("thrSpeedNone", bcThrottle, "edThrSpeedLim", -1, 4, 13);
    // Signals are at their minimum, 1, in the valid states: 1 + 192.
    row("basSpeedMeterTypeNone", bcBasic, "cbbBasSpdMtrType", -1, 23, 193);

    // Items.
    row("pasSensorDoubleSignal", bcPedalAssist, "cbbPASPedalSensType", 3, 0, 3);
    // For assist levels the rule needs no exception: item 0 gives -1, which is 255 as a byte, and
    // item 1 gives 0.
    row("pasAssistDisplay", bcPedalAssist, "cbbPASDesigAssist", 0, 1, 255);
    row("pasAssist0", bcPedalAssist, "cbbPASDesigAssist", 1, 1, 0);
    row("pasAssist9", bcPedalAssist, "cbbPASDesigAssist", 10, 1, 9);
    // Here item 0 is an exception. The offset alone would give 14, but the display item is sent as
    // 255; from item 1 on, the offset holds and item 26 gives 40.
    row("pasSpeedDisplay", bcPedalAssist, "cbbPASSpdLim", 0, 2, 255);
    row("pasSpeed15", bcPedalAssist, "cbbPASSpdLim", 1, 2, 15);
    row("pasSpeed40", bcPedalAssist, "cbbPASSpdLim", 26, 2, 40);
    row("pasSlowStart1", bcPedalAssist, "cbbPASSlowStartMode", 0, 4, 1);
    row("pasSlowStart8", bcPedalAssist, "cbbPASSlowStartMode", 7, 4, 8);
    // Item 0 is again sent as 255 and not as 0 + 9. The offset applies from item 1, and item 71
    // gives 80.
    row("pasWorkModeUndetermined", bcPedalAssist, "cbbPASWorkMode", 0, 6, 255);
    row("pasWorkMode10", bcPedalAssist, "cbbPASWorkMode", 1, 6, 10);
    row("pasWorkMode80", bcPedalAssist, "cbbPASWorkMode", 71, 6, 80);
    row("thrModeCurrent", bcThrottle, "cbbThrMode", 1, 2, 1);
    row("thrAssistDisplay", bcThrottle, "cbbThrAssistLvl", 0, 3, 255);
    row("thrAssist9", bcThrottle, "cbbThrAssistLvl", 10, 3, 9);
    row("thrSpeedDisplay", bcThrottle, "edThrSpeedLim", 0, 4, 255);
    row("thrSpeed21", bcThrottle, "edThrSpeedLim", 7, 4, 21);
    // A wheel size is sent as twice its number, 32 for 16 inch and 60 for 30 inch. 700C, sent as
    // 55, falls outside that rule.
    row("basWheel16", bcBasic, "cbbBasWheelDiam", 0, 22, 32);
    row("basWheel700C", bcBasic, "cbbBasWheelDiam", 12, 22, 55);
    row("basWheel28", bcBasic, "cbbBasWheelDiam", 13, 22, 56);
    row("basWheel30", bcBasic, "cbbBasWheelDiam", 15, 22, 60);
    // Type 1 adds 64 to the single signal of the valid states, which gives 65. Type 2 adds 192,
    // since it is written as code 3.
    row("basSpeedMeterInternal", bcBasic, "cbbBasSpdMtrType", 1, 23, 65);
    row("basSpeedMeterMotorPhase", bcBasic, "cbbBasSpdMtrType", 2, 23, 193);

    // Spin values go out as read, cut to eight bits; clamping is the field's.
    row("pasStopDelay255", bcPedalAssist, "spePASStopDelay", 255, 7, 255);
    // Only the low eight bits are kept: 300 - 256 = 44, and in the next row 500 - 256 = 244. The
    // encoder does not report values beyond the field's range.
    row("pasStopDelayTyped300", bcPedalAssist, "spePASStopDelay", 300, 7, 44);
    row("basCurrentTyped500", bcBasic, "speBasCurrLim", 500, 1, 244);
    row("basAssist1SpeedLimit", bcBasic, "speBasAssist1SpdLim", 77, 13, 77);
    // The end voltage is at its minimum of 25 here, below the start voltage of 42. The encoder
    // writes each field alone and does not compare the two.
    row("thrStartVoltAboveEnd", bcThrottle, "speThrStartVolt", 42, 0, 42);
}

void TestBlockCodec::encodeByte()
{
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(int, state);
    QFETCH(int, payloadByte);
    QFETCH(int, expected);

    const BlockSpec &table = blockSpec(BlockCode(block));
    const int at = table.indexOf(field);
    QVERIFY2(at >= 0, qPrintable(field));
    const FieldSpec &f = table.fields[std::size_t(at)];

    // Starting from valid states lets the whole block encode, so the byte that is read depends on
    // the one field under test.
    std::vector<FieldState> states = validStates(table);
    // The state column means a value for a spin and an index for a list, so the kind decides how
    // the field's text is made.
    states[std::size_t(at)] = f.kind == FieldKind::Spin ? FieldState{state, QString::number(state)} : listState(f, state);
    const QByteArray payload = encodePayload(table, states);
    // The length is checked before the byte is read, which keeps the position from the row inside
    // the payload.
    QCOMPARE(payload.size(), table.payloadLength());
    QCOMPARE(int(std::uint8_t(payload.at(payloadByte))), expected);
}

void TestBlockCodec::decodeByte_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("expected"); // item index, raw spin value, or NothingSelected

    auto row = [](const char *name, int block, const char *field, int byte, int expected) {
        QTest::newRow(name) << block << QString::fromLatin1(field) << byte << expected;
    };

    row("pasSensor0", bcPedalAssist, "cbbPASPedalSensType", 0, 0);
    row("pasSensor3", bcPedalAssist, "cbbPASPedalSensType", 3, 3);
    // The sensor byte is the index itself, so 4 is one past the last of the four items.
    row("pasSensor4", bcPedalAssist, "cbbPASPedalSensType", 4, NothingSelected);
    row("pasSensor255", bcPedalAssist, "cbbPASPedalSensType", 255, NothingSelected);
    // The index is the byte plus one, cut to eight bits: 255 wraps to 0, the display item, and 9
    // gives item 10. Byte 10 would be item 11, which does not exist.
    row("pasAssist255", bcPedalAssist, "cbbPASDesigAssist", 255, 0);
    row("pasAssist0", bcPedalAssist, "cbbPASDesigAssist", 0, 1);
    row("pasAssist9", bcPedalAssist, "cbbPASDesigAssist", 9, 10);
    row("pasAssist10", bcPedalAssist, "cbbPASDesigAssist", 10, NothingSelected);
    row("pasAssist254", bcPedalAssist, "cbbPASDesigAssist", 254, NothingSelected);
    row("pasSpeed255", bcPedalAssist, "cbbPASSpdLim", 255, 0);
    // Both 14 and 255 select the display item, but a write sends 255. A controller that reported
    // 14 therefore gets a different byte back.
    row("pasSpeed14", bcPedalAssist, "cbbPASSpdLim", 14, 0);
    row("pasSpeed15", bcPedalAssist, "cbbPASSpdLim", 15, 1);
    row("pasSpeed40", bcPedalAssist, "cbbPASSpdLim", 40, 26);
    row("pasSpeed0", bcPedalAssist, "cbbPASSpdLim", 0, NothingSelected);
    // With the offset of 14, byte 13 falls just below the list and byte 41 would be item 27, one
    // past the end.
    row("pasSpeed13", bcPedalAssist, "cbbPASSpdLim", 13, NothingSelected);
    row("pasSpeed41", bcPedalAssist, "cbbPASSpdLim", 41, NothingSelected);
    row("pasSpeed254", bcPedalAssist, "cbbPASSpdLim", 254, NothingSelected);
    row("pasSlowStart1", bcPedalAssist, "cbbPASSlowStartMode", 1, 0);
    row("pasSlowStart8", bcPedalAssist, "cbbPASSlowStartMode", 8, 7);
    // The index is the byte minus one, so 0 falls below the list and 9 would be item 8, one past
    // the last mode.
    row("pasSlowStart0", bcPedalAssist, "cbbPASSlowStartMode", 0, NothingSelected);
    row("pasSlowStart9", bcPedalAssist, "cbbPASSlowStartMode", 9, NothingSelected);
    row("pasSlowStart255", bcPedalAssist, "cbbPASSlowStartMode", 255, NothingSelected);
    row("pasWorkMode255", bcPedalAssist, "cbbPASWorkMode", 255, 0);
    // Bytes 9 and 255 both select the first item, as 14 and 255 do for speed limits, and a write
    // sends 255 for it.
    row("pasWorkMode9", bcPedalAssist, "cbbPASWorkMode", 9, 0);
    row("pasWorkMode10", bcPedalAssist, "cbbPASWorkMode", 10, 1);
    row("pasWorkMode80", bcPedalAssist, "cbbPASWorkMode", 80, 71);
    row("pasWorkMode0", bcPedalAssist, "cbbPASWorkMode", 0, NothingSelected);
    row("pasWorkMode8", bcPedalAssist, "cbbPASWorkMode", 8, NothingSelected);
    // 81 - 9 = 72 is one past the last item, which is 71.
    row("pasWorkMode81", bcPedalAssist, "cbbPASWorkMode", 81, NothingSelected);
    row("pasWorkMode254", bcPedalAssist, "cbbPASWorkMode", 254, NothingSelected);
    row("thrMode0", bcThrottle, "cbbThrMode", 0, 0);
    row("thrMode1", bcThrottle, "cbbThrMode", 1, 1);
    row("thrMode2", bcThrottle, "cbbThrMode", 2, NothingSelected);
    row("thrMode255", bcThrottle, "cbbThrMode", 255, NothingSelected);
    row("thrAssist255", bcThrottle, "cbbThrAssistLvl", 255, 0);
    row("thrAssist0", bcThrottle, "cbbThrAssistLvl", 0, 1);
    row("thrAssist10", bcThrottle, "cbbThrAssistLvl", 10, NothingSelected);
    row("thrSpeed14", bcThrottle, "edThrSpeedLim", 14, 0);
    row("thrSpeed255", bcThrottle, "edThrSpeedLim", 255, 0);
    row("thrSpeed40", bcThrottle, "edThrSpeedLim", 40, 26);
    row("thrSpeed13", bcThrottle, "edThrSpeedLim", 13, NothingSelected);
    row("thrSpeed41", bcThrottle, "edThrSpeedLim", 41, NothingSelected);

    // Spins get the byte itself; the field clamps it when it is set.
    row("basCurrLim0", bcBasic, "speBasCurrLim", 0, 0);
    // The field's range is 1 to 100, yet 0 and 101 come back as they are. The decoder leaves it to
    // its caller to notice such values.
    row("basCurrLim101", bcBasic, "speBasCurrLim", 101, 101);
    row("basAssist9Speed255", bcBasic, "speBasAssist9SpdLim", 255, 255);
    row("pasStartCurr0", bcPedalAssist, "spePASStartCurr", 0, 0);
    row("pasStartCurr255", bcPedalAssist, "spePASStartCurr", 255, 255);
    row("pasStopDelay200", bcPedalAssist, "spePASStopDelay", 200, 200);
    row("pasKeepCurr101", bcPedalAssist, "spePASKeepCurr", 101, 101);
    row("thrStartVolt0", bcThrottle, "speThrStartVolt", 0, 0);
    row("thrEndVolt255", bcThrottle, "speThrEndVolt", 255, 255);
    // The low-battery byte is the number whose item is looked for.
    row("basLowBat42", bcBasic, "cbbBasLowBat", 42, 42);
    // The result for this field is a number and not an index, so even 0 and 255 come back
    // unchanged.
    row("basLowBat0", bcBasic, "cbbBasLowBat", 0, 0);
    row("basLowBat255", bcBasic, "cbbBasLowBat", 255, 255);
}

void TestBlockCodec::decodeByte()
{
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(int, byte);
    QFETCH(int, expected);

    const BlockSpec &table = blockSpec(BlockCode(block));
    const FieldSpec *f = findField(table, field);
    QVERIFY2(f, qPrintable(field));
    const int decoded = decodeField(*f, std::uint8_t(byte));
    // These rows accept an index below zero or past the end, so the decoding rule may miss the
    // list on either side.
    if (expected == NothingSelected)
        QVERIFY2(decoded < 0 || decoded >= f->items.size(), qPrintable(QString::number(decoded)));
    else
        QCOMPARE(decoded, expected);

    // The whole-payload decoder reads the same byte from the field's position.
    QByteArray payload(table.payloadLength(), '\0');
    // The other bytes stay zero. For some fields zero selects nothing, so the payload decoder has
    // to get through such bytes without failing.
    payload[f->payloadByte] = char(byte);
    // Decoded values are ordered by field and not by payload byte, so the position comes from
    // indexOf. The two differ because two basic fields share byte 23.
    QCOMPARE(decodePayload(table, payload).at(std::size_t(table.indexOf(field))), decoded);
}

void TestBlockCodec::basicConversionFailures_data()
{
    QTest::addColumn<QString>("lowBat");
    QTest::addColumn<int>("wheelIndex");
    QTest::addColumn<QString>("error"); // empty: encodes
    QTest::addColumn<int>("byte0");

    // Wheel index 10 is 26 inch, a valid choice, so these first rows depend on the low-battery
    // text alone.
    QTest::newRow("lowBatTen") << "10" << 10 << QString() << 10;
    QTest::newRow("lowBatOutsideList") << "99" << 10 << QString() << 99;
    // No payload comes out of a failed conversion, so byte 0 is given as -1 and never compared.
    QTest::newRow("lowBatEmpty") << "" << 10 << "'' is not a valid integer value" << -1;
    QTest::newRow("lowBatNotNumber") << "4x" << 10 << "'4x' is not a valid integer value" << -1;
    QTest::newRow("wheelNothingSelected") << "18" << -1 << "'' is not a valid integer value" << -1;
    // Both fields are bad, and the message names the low-battery text. This fixes the order: that
    // field is converted before the wheel, and the first failure ends the encoding.
    QTest::newRow("bothBadNamesLowBat") << "4x" << -1 << "'4x' is not a valid integer value" << -1;
}

void TestBlockCodec::basicConversionFailures()
{
    QFETCH(QString, lowBat);
    QFETCH(int, wheelIndex);
    QFETCH(QString, error);
    QFETCH(int, byte0);

    const BlockSpec &basic = basicBlock();
    const int lowBatAt = basic.indexOf(QStringLiteral("cbbBasLowBat"));
    const int wheelAt = basic.indexOf(QStringLiteral("cbbBasWheelDiam"));
    QVERIFY(lowBatAt >= 0 && wheelAt >= 0);
    std::vector<FieldState> states = validStates(basic);
    // The index stays at -1 even for a good text, which shows that the encoder reads the text.
    states[std::size_t(lowBatAt)] = {-1, lowBat};
    states[std::size_t(wheelAt)] = listState(basic.fields[std::size_t(wheelAt)], wheelIndex);

    try {
        const QByteArray payload = encodePayload(basic, states);
        // This line is reached only when nothing was thrown, so a row that expects an error fails
        // here. In the opposite case the exception text is compared with an empty string and fails
        // below.
        QVERIFY2(error.isEmpty(), "expected a conversion failure");
        QCOMPARE(int(std::uint8_t(payload.at(0))), byte0);
    } catch (const ConversionError &e) {
        QCOMPARE(e.text(), error);
    }
}

void TestBlockCodec::roundTrip_data()
{
    QTest::addColumn<int>("block");
    // fromHex skips the spaces, which serve only to group the fields. Every payload must use the
    // bytes the encoder itself would write: 14 as a speed limit, 9 as a work mode or 0x81 as the
    // speed meter byte would decode but come back changed.
    QTest::addColumn<QByteArray>("payload");

    // low bat, current, 10 assist currents, 10 assist speeds, wheel, speed meter
    QTest::newRow("basicWheel26Internal")
        << int(bcBasic) << QByteArray::fromHex("2A 19 00010203040506070809 64636261605F5E5D5C5B 34 64");
    // 0x37 is 55, the code for 700C and the one odd wheel code that survives a round trip. 0xC1 is
    // motor phase with one signal.
    QTest::newRow("basic700CMotorPhase")
        << int(bcBasic) << QByteArray::fromHex("12 64 64646464646464646464 00000000000000000000 37 C1");
    QTest::newRow("basicWheel30External")
        << int(bcBasic) << QByteArray::fromHex("37 01 0A141E28323C46505A64 0A0A0A0A0A0A0A0A0A0A 3C 24");
    // FF has two meanings here: in bytes 1, 2 and 6 it selects the first item of a list, while in
    // byte 9 it is the stop decay of 255, the top of that spin's range.
    QTest::newRow("pedalAssistDisplayCommands")
        << int(bcPedalAssist) << QByteArray::fromHex("03 FF FF 32 08 14 FF 00 08 FF 64");
    QTest::newRow("pedalAssistNumbers")
        << int(bcPedalAssist) << QByteArray::fromHex("00 00 0F 01 01 02 0A 0A 01 00 01");
    // 09, 28 and 50 are level 9, 40 km/h and work mode 80, the last items of their lists: 10, 26
    // and 71.
    QTest::newRow("pedalAssistTop") << int(bcPedalAssist) << QByteArray::fromHex("02 09 28 19 05 0B 50 FF 04 7F 32");
    // 0B and 19 are 11 and 25, the lowest start and end voltages.
    QTest::newRow("throttleExample") << int(bcThrottle) << QByteArray::fromHex("0B 19 00 FF FF 01");
    // Every field is at its upper end: 42 for both voltages, the last item of each list, and a
    // start current of 50.
    QTest::newRow("throttleTop") << int(bcThrottle) << QByteArray::fromHex("2A 2A 01 09 28 32");
}

void TestBlockCodec::roundTrip()
{
    QFETCH(int, block);
    QFETCH(QByteArray, payload);

    const BlockSpec &table = blockSpec(BlockCode(block));
    QCOMPARE(payload.size(), table.payloadLength());
    const std::vector<int> values = decodePayload(table, payload);
    // One value per field is expected, which lets the loop below use the same index for values and
    // fields.
    QCOMPARE(values.size(), table.fields.size());

    // Set each field as the editor would; every value here lies in range.
    std::vector<FieldState> states;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const FieldSpec &f = table.fields[i];
        const int v = values[i];
        switch (f.kind) {
        case FieldKind::Spin:
            // A real spin field would clamp an out-of-range value and change the byte on the way
            // back. Checking the range first makes an unsuitable payload fail with the field's
            // name.
            QVERIFY2(v >= f.min && v <= f.max, qPrintable(f.name));
            states.push_back({v, QString::number(v)});
            break;
        case FieldKind::List:
            QVERIFY2(v >= 0 && v < f.items.size(), qPrintable(f.name));
            states.push_back(listState(f, v));
            break;
        // The decoded number goes into the text, since this kind is encoded from its text; the
        // index plays no part.
        case FieldKind::EditableList: states.push_back({-1, QString::number(v)}); break;
        }
    }
    // Comparing hex text makes a failure show the differing bytes in readable form.
    QCOMPARE(encodePayload(table, states).toHex(' '), payload.toHex(' '));
}

// The tests need no window system, so a main function without a GUI application is enough. The moc
// file is included below because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestBlockCodec)
#include "tst_blockcodec.moc"
