#pragma once

#include "BlockSpec.h"

#include <QString>

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <vector>

// The speed meter's type in bits 7-6 of its byte. The list's items 0, 1 and
// 2 ("By Motor Phase") are type codes 0, 1 and 3; the editor never writes
// code 2, yet reads it as item 2 and no answer code names the type.
namespace SpeedMeterType {
constexpr int Unit = 64;
constexpr int MotorPhaseItem = 2;
constexpr int MotorPhaseCode = 3;
constexpr int UnwrittenCode = 2;
} // namespace SpeedMeterType

// A field's state as the encoder reads it.
struct FieldState {
    int value = 0; // spin: its text as an integer, or its minimum; lists: the item index (-1: none)
    QString text;  // lists: the text shown
};

// The payload of a block's write frame from its fields' states (one per row
// of the table, in table order). Rows are evaluated in payload-byte order, so
// a bad low-battery text is reported before a missing wheel diameter.
// Throws ConversionError.
QByteArray encodePayload(const BlockSpec &block, const std::vector<FieldState> &states);

// A field's contribution to its payload byte before the byte is cut to
// eight bits. Throws ConversionError.
int encodeField(const FieldSpec &field, const FieldState &state);

// What each field is set to from a read reply's payload (reply byte k + 2 is
// payload byte k): a spin value for the field to clamp, an item index (out
// of range: no selection), or the low-battery number to look for.
std::vector<int> decodePayload(const BlockSpec &block, QByteArrayView payload);
int decodeField(const FieldSpec &field, std::uint8_t byte);

// The contributions to its payload byte the controller takes from a field:
// its spin range, what its list items encode to, or the cut-offs its nominal
// voltage ("48-52V", as the information reply names it) allows.
std::vector<int> acceptedContributions(const FieldSpec &field, const QString &nominalVoltage);

// The rows of a block the controller would refuse (only fields an answer
// code names), known before anything is sent: a value its table or the
// controller's nominal voltage does not allow.
std::vector<int> refusedRows(const BlockSpec &block, const std::vector<FieldState> &states,
                             const QString &nominalVoltage);
