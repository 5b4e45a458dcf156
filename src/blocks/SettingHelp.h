#pragma once

#include "BlockSpec.h"

#include <QString>

// Texts that explain a setting, built from its table row, so that the
// window, the manual and the command line say the same.
namespace SettingHelp {

// "Stop Delay", "Assist 3 Current Limit": the row's title, or its caption
// without the controller unit in brackets, the range in parentheses and the
// colon.
QString title(const FieldSpec &field);
// The title and the unit in words: "Stop Delay, hundredths of a second".
QString accessibleName(const FieldSpec &field);
// "1 to 100 amperes", "None, DH Sensor 12, BB Sensor 32, Double Signal 24".
QString range(const FieldSpec &field);
// The shipped default as the field shows it: "42", "26", "By Display's Command".
QString defaultText(const FieldSpec &field);
// A value in controller units in a person's units: "25 = 0.25 s",
// "13 = 1.3 V"; empty for a field whose values need no conversion.
QString converted(const FieldSpec &field, int value);
// What the value means: the number or the list item's text; for a list with
// nothing selected, "nothing selected".
QString valueText(const FieldSpec &field, int value);
// The explanation, the range, the default and, for controller units, an
// example conversion of the default, as plain text lines.
QString plainText(const FieldSpec &field);

// The row of a block by profile key or by title/caption, compared without
// regard to case; null when none.
struct Found {
    const BlockSpec *block = nullptr;
    int row = -1;
};
std::vector<Found> find(const QString &keyOrCaption);

} // namespace SettingHelp
