/*
 * Keeps one integer per table row for each block, filled at construction with the fields' initial
 * values so that later lookups find each block of the tables. Decoded replies and profile files
 * both enter through setProfileValue, which applies the field's own rule before storing. Loading
 * relies on this: LoadProfile writes into the object, and load then compares what each field kept
 * with what the file said.
 */
#include "ProfileValues.h"

#include "BlockSpec.h"
#include "Errors.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const FieldSpec &fieldAt(BlockCode block, int row)
{
    return blockSpec(block).fields.at(static_cast<std::size_t>(row));
}

// The value a field holds after being set to `value`.
int fieldValueFor(const FieldSpec &field, int value)
{
    switch (field.kind) {
    case FieldKind::Spin:
        // Equal limits mean the spin has no range, so the value passes unchanged. With a range of
        // 1 to 8, 20 becomes 8 and 0 becomes 1.
        return field.min == field.max ? value : std::clamp(value, field.min, field.max);
    case FieldKind::List:
        return value >= 0 && value < field.items.size() ? value : -1;
    case FieldKind::EditableList:
        return value;
    }
    return value;
}

QString changeMessage(const FieldSpec &field, const LoadedKey &key, int loaded)
{
    const QString shown = fieldValueText(field, loaded);
    // Missing text must be handled first, because the next case dereferences key.text. A default
    // of 0 for a spin of 1 to 8 reads "missing, default 0 loaded as 1".
    if (!key.text)
        return loaded == key.value ? QCoreApplication::translate("Profiles", "missing, default %1 used").arg(shown)
                                   : QCoreApplication::translate("Profiles", "missing, default %1 loaded as %2").arg(key.value).arg(shown);
    if (!key.isNumber)
        return QCoreApplication::translate("Profiles", "'%1' is not a whole number, default %2 used").arg(*key.text, shown);
    // From here on the file held a number that the field did not keep. An editable list keeps
    // every number, so only spins and plain lists get this far.
    if (field.kind == FieldKind::Spin)
        return QCoreApplication::translate("Profiles", "%1 is outside %2 to %3, loaded as %4")
            .arg(key.value)
            .arg(field.min)
            .arg(field.max)
            .arg(shown);
    return QCoreApplication::translate("Profiles", "%1 is no item of the list (0 to %2), loaded as %3")
        .arg(key.value)
        .arg(field.items.size() - 1)
        .arg(shown);
}

} // namespace

QString fieldValueText(const FieldSpec &field, int value)
{
    if (field.kind != FieldKind::List)
        return QString::number(value);
    return value >= 0 && value < field.items.size() ? field.items.at(value) : QCoreApplication::translate("Profiles", "(nothing selected)");
}

ProfileValues::ProfileValues()
{
    for (const BlockSpec *block : allBlocks()) {
        std::vector<int> &values = m_values[block->code];
        for (const FieldSpec &field : block->fields)
            values.push_back(field.initial);
    }
}

int ProfileValues::profileValue(BlockCode block, int row) const
{
    return m_values.at(block).at(static_cast<std::size_t>(row));
}

void ProfileValues::setProfileValue(BlockCode block, int row, int value)
{
    m_values.at(block).at(static_cast<std::size_t>(row)) = fieldValueFor(fieldAt(block, row), value);
}

void ProfileValues::setBlock(BlockCode block, const std::vector<int> &decoded)
{
    // Fewer values than rows leave the remaining fields as they were; a row beyond the table
    // throws after the earlier ones are already set.
    for (std::size_t row = 0; row < decoded.size(); ++row)
        setProfileValue(block, static_cast<int>(row), decoded[row]);
}

std::vector<FieldState> ProfileValues::states(BlockCode block) const
{
    const BlockSpec &table = blockSpec(block);
    std::vector<FieldState> states;
    for (std::size_t row = 0; row < table.fields.size(); ++row) {
        const FieldSpec &field = table.fields[row];
        const int value = m_values.at(block)[row];
        // A list with nothing selected shows an empty text.
        const QString text = field.kind == FieldKind::List && (value < 0 || value >= field.items.size())
                                 ? QString()
                                 : fieldValueText(field, value);
        states.push_back({value, text});
    }
    return states;
}

std::vector<LoadNote> ProfileValues::load(const QString &path)
{
    std::vector<LoadNote> notes;
    std::vector<LoadedKey> loaded;
    if (!LoadProfile(path, *this, &loaded))
        throw FileError(profileTooLargeText(path));
    for (const LoadedKey &key : loaded) {
        const int loaded = profileValue(key.block, key.row);
        // A missing or unreadable key is noted even when its default was kept. An index of -1 in
        // the file stays -1 in a list, so it gives no note.
        if (key.text && key.isNumber && loaded == key.value)
            continue;
        notes.push_back({key.block, key.row, changeMessage(fieldAt(key.block, key.row), key, loaded)});
    }
    return notes;
}
