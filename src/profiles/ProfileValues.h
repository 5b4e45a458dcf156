#pragma once

#include "BlockCodec.h"
#include "ProfileStore.h"

#include <QString>
#include <map>
#include <vector>

// What loading a profile changed about one key's value.
struct LoadNote {
    BlockCode block = bcBasic;
    int row = 0;
    QString message; // e.g. "20 is outside 1 to 8, loaded as 8"
};

// The 42 editor fields as plain values, by the editor's rules: setting a spin
// value clamps it to the field's range, an item index outside the list
// selects nothing (-1), and the low-battery cut-off keeps any number. Tools
// without a window load, save, encode and compare profiles through it.
class ProfileValues : public ProfileFields {
public:
    // Every field as a new window shows it.
    ProfileValues();

    int profileValue(BlockCode block, int row) const override;
    void setProfileValue(BlockCode block, int row, int value) override;

    // Sets a block's fields from a read reply's decoded values.
    void setBlock(BlockCode block, const std::vector<int> &decoded);
    // A block's fields as its encoder reads them.
    std::vector<FieldState> states(BlockCode block) const;

    // Loads the file as the window does and tells every value that loading
    // changed: a missing or unreadable key (its default), a spin value outside
    // its range (clamped), a list index that is no item (nothing selected).
    // A file too large to be a profile throws FileError and changes nothing.
    std::vector<LoadNote> load(const QString &path);

private:
    std::map<BlockCode, std::vector<int>> m_values;
};

// What a field shows for a value: the number, or a list item's text.
QString fieldValueText(const FieldSpec &field, int value);
