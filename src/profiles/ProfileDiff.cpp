/*
 * Walks the shared block tables once, reads both sides by the same block code and row, and turns
 * each unequal pair into a record with captions, profile key and display texts.
 */
#include "ProfileDiff.h"

#include "ProfileValues.h"

namespace {

QString withoutColon(QString caption)
{
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    // Trimmed again because cutting the colon can expose a blank before it: "Limit :" becomes
    // "Limit ", then "Limit".
    return caption.trimmed();
}

} // namespace

QString fieldCaption(const BlockSpec &block, int row)
{
    const FieldSpec &field = block.fields.at(static_cast<std::size_t>(row));
    return field.listCaption.isEmpty() ? withoutColon(field.caption) : field.listCaption;
}

std::vector<FieldDifference> compareProfiles(const ProfileFields &left, const ProfileFields &right)
{
    std::vector<FieldDifference> differences;
    for (const BlockSpec *block : allBlocks()) {
        for (std::size_t i = 0; i < block->fields.size(); ++i) {
            const int row = static_cast<int>(i);
            const FieldSpec &field = block->fields[i];
            const int a = left.profileValue(block->code, row);
            const int b = right.profileValue(block->code, row);
            // The numbers decide, not the display texts, so two different values that happen to
            // show the same text are still listed.
            if (a == b)
                continue;
            differences.push_back({.block = block->code, .row = row, .blockName = block->tabCaption,
                                   .caption = fieldCaption(*block, row), .section = block->profileSection,
                                   .key = field.profileKey, .leftValue = a, .rightValue = b,
                                   .left = fieldValueText(field, a), .right = fieldValueText(field, b)});
        }
    }
    return differences;
}
