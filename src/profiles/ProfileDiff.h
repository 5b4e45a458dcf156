#pragma once

#include "BlockSpec.h"
#include "ProfileStore.h"

#include <QString>
#include <vector>

// One field whose value differs between two sets of the 42 fields, in the
// editor's terms: the tab, the field's caption, its profile key and both
// values as the field shows them (list items by their text).
struct FieldDifference {
    BlockCode block = bcBasic;
    int row = 0;
    QString blockName; // the tab's caption: "Basic", "Pedal Assist", "Throttle"
    QString caption;   // "Current Limit [Amps]", "Assist 3 Speed Limit [%]"
    QString section;   // profile section: "Basic", "Pedal Assist", "Throttle Handle"
    QString key;       // profile key: "LC", "ALBP3"
    int leftValue = 0;
    int rightValue = 0;
    QString left;
    QString right;
};

// The caption a user knows a field by: its label without the trailing colon,
// or, for a field that shares its row with others (the assist levels' two
// columns), the row's label followed by the column's title.
QString fieldCaption(const BlockSpec &block, int row);

// Every field whose profile values differ, in profile order. Reading a value
// may throw as the fields' profileValue does (ConversionError).
std::vector<FieldDifference> compareProfiles(const ProfileFields &left, const ProfileFields &right);
