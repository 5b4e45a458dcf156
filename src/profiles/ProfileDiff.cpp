#include "ProfileDiff.h"

#include "ProfileValues.h"

namespace {

QString withoutColon(QString caption)
{
    caption = caption.trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

} // namespace

QString fieldCaption(const BlockSpec &block, int row)
{
    const FieldSpec &field = block.fields.at(static_cast<std::size_t>(row));
    const FieldSpec *rowLabel = nullptr;
    int fieldsInRow = 0;
    for (const FieldSpec &other : block.fields) {
        if (other.labelPos.y() != field.labelPos.y())
            continue;
        ++fieldsInRow;
        if (!other.labelName.isEmpty())
            rowLabel = &other;
    }
    if (fieldsInRow == 1 || !rowLabel)
        return withoutColon(field.caption);

    // The column's title stands above the field's left edge.
    for (const TitleLabel &title : block.titles)
        if (title.pos.x() == field.geometry.x())
            return withoutColon(rowLabel->caption) + u' ' + withoutColon(title.caption);
    return withoutColon(rowLabel->caption);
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
