/*
 * Converts between the editor's field states and the payload bytes of a block, and predicts which
 * fields the controller would refuse. Each field has a wire rule that says how its value or text
 * becomes a number; encoding adds these numbers into the field's byte, and decoding takes them out
 * again. The refusal check uses the same encoding for the user's entry and for the acceptable
 * choices, so the two can be compared directly.
 */
#include "BlockCodec.h"

#include "ControllerInfo.h"
#include "Errors.h"

#include <QtGlobal>
#include <algorithm>
#include <numeric>

namespace {

constexpr int DisplayCommandValue = 255;
constexpr int WheelItem700C = 12;
constexpr int Wheel700CCode = 55;

} // namespace

// Gives what the field adds to its byte, not yet cut to eight bits. Rules that read the text throw
// ConversionError when it is no number.
int encodeField(const FieldSpec &field, const FieldState &state)
{
    switch (field.rule) {
    case WireRule::Value:
    case WireRule::ItemIndex:
    case WireRule::SpeedMeterSignals:
        return state.value;
    case WireRule::ItemIndexPlus:
        return state.value + field.offset;
    case WireRule::DisplayCommand:
        // The first item has a code of its own, 255; the others are their index plus the offset.
        return state.value == 0 ? DisplayCommandValue : state.value + field.offset;
    case WireRule::WheelCode:
        // Other wheel sizes are taken from the text, not the index: "26" gives 52, the diameter in
        // half inches.
        return state.value == WheelItem700C ? Wheel700CCode : StrToInt(state.text) * 2;
    case WireRule::SpeedMeterType:
        // Type codes 0, 1 and 3; nothing selected (-1) also gives type 3.
        return state.value == SpeedMeterType::MotorPhaseItem ? SpeedMeterType::MotorPhaseCode * SpeedMeterType::Unit
                                                             : state.value * SpeedMeterType::Unit;
    case WireRule::LowBatText:
        return StrToInt(state.text);
    }
    return 0;
}

QByteArray encodePayload(const BlockSpec &block, const std::vector<FieldState> &states)
{
    Q_ASSERT(states.size() == block.fields.size());
    std::vector<std::size_t> order(block.fields.size());
    std::iota(order.begin(), order.end(), 0);
    // The order does not change the sums, but encodeField can throw, and so the first bad field in
    // payload order is the one reported.
    std::stable_sort(order.begin(), order.end(), [&block](std::size_t a, std::size_t b) {
        return block.fields[a].payloadByte < block.fields[b].payloadByte;
    });

    // Fields that share a byte are added together, so this has to start at zero. The sums are cut
    // to eight bits only at the end: 260 becomes 4 and -1 becomes 255.
    std::vector<int> bytes(static_cast<std::size_t>(block.payloadLength()), 0);
    for (std::size_t i : order)
        bytes[static_cast<std::size_t>(block.fields[i].payloadByte)] += encodeField(block.fields[i], states[i]);

    QByteArray payload;
    payload.reserve(block.payloadLength());
    for (int b : bytes)
        payload += char(b & 0xFF);
    return payload;
}

// The result is not checked against the field's items. With an offset of 1, the byte 0 gives index
// -1, so callers must expect an index outside the list.
int decodeField(const FieldSpec &field, std::uint8_t byte)
{
    const int b = byte;
    switch (field.rule) {
    case WireRule::Value:
    case WireRule::ItemIndex:
    case WireRule::LowBatText:
        return b;
    case WireRule::ItemIndexPlus:
        return b - field.offset;
    case WireRule::DisplayCommand:
        return b == DisplayCommandValue ? 0 : b - field.offset;
    case WireRule::WheelCode: {
        // Diameter in half inches; odd codes round up, except 55 ("700C").
        const int n = b / 2 + (b % 2);
        // "700C" sits between 27 and 28 inches in the list, so sizes above it are one place
        // further on. Code 52 gives n = 26 and item 10, 54 gives item 11, 55 gives item 12 and 56
        // gives n = 28 and item 13.
        if (n <= 27)
            return n - 16;
        if (n == 28 && b % 2 == 1)
            return WheelItem700C;
        return n - 15;
    }
    case WireRule::SpeedMeterType: {
        // Type and signals share one byte: the quotient is the type, the remainder the signals.
        const int type = b / SpeedMeterType::Unit;
        return type == SpeedMeterType::MotorPhaseCode ? SpeedMeterType::MotorPhaseItem : type;
    }
    case WireRule::SpeedMeterSignals:
        return b % SpeedMeterType::Unit;
    }
    return 0;
}

std::vector<int> decodePayload(const BlockSpec &block, QByteArrayView payload)
{
    // A longer payload is fine; bytes that no field names are ignored.
    Q_ASSERT(payload.size() >= block.payloadLength());
    std::vector<int> values;
    values.reserve(block.fields.size());
    for (const FieldSpec &field : block.fields)
        values.push_back(decodeField(field, static_cast<std::uint8_t>(payload[field.payloadByte])));
    return values;
}

std::vector<int> acceptedContributions(const FieldSpec &field, const QString &nominalVoltage)
{
    std::vector<int> values;
    switch (field.kind) {
    case FieldKind::Spin:
        for (int v = field.min; v <= field.max; ++v)
            values.push_back(v);
        break;
    case FieldKind::List:
        // Both index and text are passed, because the wheel rule reads the text of each item but
        // one.
        for (int i = 0; i < field.items.size(); ++i)
            values.push_back(encodeField(field, {i, field.items[i]}));
        // The editor never writes type code 2, yet it reads it as "By Motor
        // Phase"; no answer code names the type, so the controller takes it.
        if (field.rule == WireRule::SpeedMeterType)
            values.push_back(SpeedMeterType::UnwrittenCode * SpeedMeterType::Unit);
        break;
    case FieldKind::EditableList:
        // There is no index for a typed entry, so -1 is passed and the text alone decides.
        for (const QString &item : lowBatteryItems(nominalVoltage))
            values.push_back(encodeField(field, {-1, item}));
        break;
    }
    return values;
}

// Gives the rows, in table order, whose entry is not among the accepted ones. Fields without a
// reject code are left out.
std::vector<int> refusedRows(const BlockSpec &block, const std::vector<FieldState> &states,
                             const QString &nominalVoltage)
{
    std::vector<int> rows;
    for (std::size_t row = 0; row < block.fields.size(); ++row) {
        const FieldSpec &field = block.fields[row];
        // A nominal voltage without a list of cut-offs: the program cannot
        // know which the controller takes.
        if (field.rejectCode < 0 ||
            (field.kind == FieldKind::EditableList && lowBatteryItems(nominalVoltage).isEmpty()))
            continue;
        int contribution = 0;
        try {
            contribution = encodeField(field, states.at(row));
        } catch (const ConversionError &) {
            // Text that cannot be converted counts as refused, and the remaining rows are still
            // checked.
            rows.push_back(int(row));
            continue;
        }
        // Compared before the cut to eight bits: in a field that takes 0 to 50, an entry of 300 is
        // listed even though its byte would be 44.
        const std::vector<int> accepted = acceptedContributions(field, nominalVoltage);
        if (std::find(accepted.begin(), accepted.end(), contribution) == accepted.end())
            rows.push_back(int(row));
    }
    return rows;
}
