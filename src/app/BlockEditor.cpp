#include "BlockEditor.h"

#include "ControllerInfo.h"
#include "Controls.h"

#include "EditableListField.h"
#include "FieldHelp.h"
#include "Errors.h"
#include "ListField.h"
#include "SpinField.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>

namespace {

const QRect ReadGeometry(85, 502, 89, 25);
const QRect WriteGeometry(235, 502, 89, 25);

} // namespace

BlockEditor::BlockEditor(const BlockSpec &table, QWidget *parent) : QWidget(parent), m_table(table)
{
    setObjectName(table.tabName);

    for (const TitleLabel &title : table.titles) {
        QLabel *label = makeLabel(this, title.name, settingText(title.caption), title.pos);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("font-weight: bold"));
        label->adjustSize();
    }

    for (const FieldSpec &f : table.fields) {
        if (!f.labelName.isEmpty())
            makeLabel(this, f.labelName, settingText(f.caption), f.labelPos);
        QWidget *widget = nullptr;
        switch (f.kind) {
        case FieldKind::Spin: {
            auto *spin = new SpinField(this);
            spin->setFieldRange(f.min, f.max);
            spin->setFieldValue(f.initial);
            widget = spin;
            break;
        }
        case FieldKind::List: {
            auto *list = new ListField(this);
            list->setItems(settingItems(f.items));
            list->setItemIndex(f.initial);
            list->setMaxVisibleItems(std::max<int>(1, static_cast<int>(f.items.size())));
            widget = list;
            break;
        }
        case FieldKind::EditableList: {
            m_lowBattery = new EditableListField(this);
            m_lowBattery->setItems(initialLowBatteryItems());
            m_lowBattery->setMaxVisibleItems(43);
            widget = m_lowBattery;
            break;
        }
        }
        widget->setObjectName(f.name);
        widget->setGeometry(f.geometry);
        const int row = static_cast<int>(m_fields.size());
        auto changed = [this, row] { emit fieldChanged(row); };
        if (auto *spin = qobject_cast<SpinField *>(widget))
            connect(spin, &QSpinBox::textChanged, this, changed);
        else if (auto *list = qobject_cast<ListField *>(widget))
            connect(list, &ListField::fieldChanged, this, changed);
        else if (auto *edit = qobject_cast<EditableListField *>(widget))
            connect(edit, &EditableListField::fieldChanged, this, changed);
        m_fields.push_back(widget);
    }

    m_read = makeButton(this, table.readButton, tr("READ"), ReadGeometry, settingText(table.readTip));
    m_write = makeButton(this, table.writeButton, tr("WRITE"), WriteGeometry, settingText(table.writeTip));

    // Keyboard focus order from the table; READ and WRITE take their place
    // in it or, where they are no focus stops, are reached by clicking only.
    std::map<int, QWidget *> chain;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        chain[table.fields[i].focusOrder] = m_fields[i];
    if (table.buttonsFocus >= 0) {
        chain[table.buttonsFocus] = m_read;
        chain[table.buttonsFocus + 1] = m_write;
    } else {
        m_read->setFocusPolicy(Qt::ClickFocus);
        m_write->setFocusPolicy(Qt::ClickFocus);
    }
    QWidget *previous = nullptr;
    for (const auto &[order, widget] : chain) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }

    m_help = new FieldHelp(this);
}

QWidget *BlockEditor::field(const QString &name) const
{
    const int row = m_table.indexOf(name);
    // An unknown name gives null, whereas the overload taking a row throws std::out_of_range for a
    // row that does not exist.
    return row < 0 ? nullptr : field(row);
}

std::vector<FieldState> BlockEditor::states() const
{
    std::vector<FieldState> result;
    result.reserve(m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        QWidget *w = m_fields[i];
        switch (m_table.fields[i].kind) {
        case FieldKind::Spin:
            // A spin field is described by its number alone and leaves the text empty; both list
            // kinds give the index together with the text.
            result.push_back({static_cast<SpinField *>(w)->fieldValue(), {}});
            break;
        case FieldKind::List: {
            auto *list = static_cast<ListField *>(w);
            result.push_back({list->itemIndex(), list->text()});
            break;
        }
        case FieldKind::EditableList: {
            auto *edit = static_cast<EditableListField *>(w);
            result.push_back({edit->itemIndex(), edit->text()});
            break;
        }
        }
    }
    return result;
}

void BlockEditor::applyDecoded(const std::vector<int> &values)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        applyDecodedField(static_cast<int>(i), values.at(i));
}

void BlockEditor::applyDecodedField(int row, int value, bool typed)
{
    QWidget *w = field(row);
    switch (m_table.fields.at(static_cast<std::size_t>(row)).kind) {
    case FieldKind::Spin:
        static_cast<SpinField *>(w)->setFieldValue(value);
        break;
    case FieldKind::List:
        static_cast<ListField *>(w)->setItemIndex(value);
        break;
    case FieldKind::EditableList: {
        auto *edit = static_cast<EditableListField *>(w);
        const int item = edit->findText(QString::number(value), Qt::MatchExactly);
        if (item >= 0)
            edit->setItemIndex(item);
        else if (typed)
            edit->setText(QString::number(value));
        break;
    }
    }
}

QString BlockEditor::shownValue(int row, int value) const
{
    if (m_table.fields.at(static_cast<std::size_t>(row)).kind == FieldKind::List) {
        const auto *list = static_cast<const ListField *>(field(row));
        return value >= 0 && value < list->count() ? list->itemText(value) : tr("nothing selected");
    }
    return QString::number(value);
}

int BlockEditor::profileValue(int row) const
{
    QWidget *w = field(row);
    switch (m_table.fields.at(static_cast<std::size_t>(row)).kind) {
    case FieldKind::Spin: return static_cast<SpinField *>(w)->fieldValue();
    case FieldKind::List: return static_cast<ListField *>(w)->itemIndex();
    case FieldKind::EditableList: return StrToInt(static_cast<EditableListField *>(w)->text());
    }
    return 0;
}

void BlockEditor::setProfileValue(int row, int value)
{
    QWidget *w = field(row);
    switch (m_table.fields.at(static_cast<std::size_t>(row)).kind) {
    case FieldKind::Spin: static_cast<SpinField *>(w)->setFieldValue(value); break;
    case FieldKind::List: static_cast<ListField *>(w)->setItemIndex(value); break;
    // Unlike applyDecoded, this puts the number in as text without looking for a matching item.
    case FieldKind::EditableList: static_cast<EditableListField *>(w)->setText(QString::number(value)); break;
    }
}

QWidget *BlockEditor::rejectedField(int answerCode) const
{
    // The code leads to a table row and the row's name to the widget; a code that belongs to no
    // field ends in null.
    const FieldSpec *f = m_table.rejectedField(answerCode);
    return f ? field(f->name) : nullptr;
}
