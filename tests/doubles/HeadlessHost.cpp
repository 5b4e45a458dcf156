/*
 * Keeps the field states in one vector per block, picked by the block's page and indexed by the
 * field's row in its table. The constructor fills them, and later reads overwrite entries in
 * place. Boxes and rejections are recorded first and then run the optional callback, so nested
 * work already sees the entry.
 */
#include "HeadlessHost.h"

#include "BlockSpec.h"

#include <algorithm>

namespace {

std::size_t page(BlockCode block) { return std::size_t(blockSpec(block).page); }

} // namespace

HeadlessHost::HeadlessHost()
{
    // Pushing in table order is what makes a row number valid as an index later.
    for (const BlockSpec *table : allBlocks())
        for (const FieldSpec &field : table->fields)
            m_states[page(table->code)].push_back(stateFor(field, field.initial));
    // A new window's low-battery text.
    setState(bcBasic, basicBlock().indexOf(QStringLiteral("cbbBasLowBat")), FieldState{-1, QStringLiteral("42")});
}

// Spin values are clamped and list values outside the items select nothing. An editable list keeps
// only text, so 42 gives index -1 and "42".
FieldState HeadlessHost::stateFor(const FieldSpec &field, int value)
{
    switch (field.kind) {
    case FieldKind::Spin:
        return {std::clamp(value, field.min, field.max), {}};
    case FieldKind::List:
        if (value < 0 || value >= field.items.size())
            return {-1, {}};
        return {value, field.items[value]};
    case FieldKind::EditableList:
        return {-1, QString::number(value)};
    }
    return {};
}

void HeadlessHost::setState(BlockCode block, int row, const FieldState &state)
{
    m_states[page(block)][std::size_t(row)] = state;
}

void HeadlessHost::showControllerInfo(const ControllerInfo &, const QStringList &) {}

void HeadlessHost::showBlockValues(BlockCode block, const std::vector<int> &values, const QStringList &)
{
    const BlockSpec &table = blockSpec(block);
    // Needs no more values than the block has fields; rows beyond a shorter list keep their state.
    for (std::size_t i = 0; i < values.size(); ++i)
        m_states[page(block)][i] = stateFor(table.fields[i], values[i]);
}

std::vector<FieldState> HeadlessHost::fieldStates(BlockCode block) const
{
    return m_states[page(block)];
}

void HeadlessHost::showRejection(BlockCode block, const FieldSpec &field)
{
    rejections << std::pair{block, field.rejectCode};
    if (whileOpen)
        whileOpen();
}

void HeadlessHost::showMessage(Message kind, const QString &text)
{
    boxes << (kind == Message::Success ? QStringLiteral("success ") : QStringLiteral("error ")) + text;
    if (whileOpen)
        whileOpen();
}
