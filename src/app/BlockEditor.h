#pragma once

#include "BlockCodec.h"
#include "BlockSpec.h"

#include <QWidget>
#include <vector>

class EditableListField;
class FieldHelp;
class ListField;
class QPushButton;
class SpinField;

// A tab page built from its block's table: labels, fields, READ and WRITE.
// It moves values between the fields and the codec and the profile store.
class BlockEditor : public QWidget {
    Q_OBJECT
public:
    explicit BlockEditor(const BlockSpec &table, QWidget *parent = nullptr);

    const BlockSpec &table() const { return m_table; }
    QPushButton *readButton() const { return m_read; }
    QPushButton *writeButton() const { return m_write; }
    // The widget of a table row.
    QWidget *field(int row) const { return m_fields.at(static_cast<std::size_t>(row)); }
    QWidget *field(const QString &name) const;
    EditableListField *lowBatteryField() const { return m_lowBattery; }
    // The fields' tooltips, What's This and screen-reader texts.
    FieldHelp *help() const { return m_help; }

    std::vector<FieldState> states() const;
    // Sets every field from a read reply: spins clamp, lists select (an index
    // outside the items selects nothing), the low-battery field selects the
    // item of that number if there is one and is left alone otherwise.
    void applyDecoded(const std::vector<int> &values);
    // One field of applyDecoded; `typed` sets the low-battery text to the
    // number even where no item has it.
    void applyDecodedField(int row, int value, bool typed = false);
    // A decoded value as the row's field shows it: the number, or the item's text.
    QString shownValue(int row, int value) const;

    // A field as the profile store sees it: a spin value, an item index, or
    // the low-battery number (reading that one throws ConversionError).
    int profileValue(int row) const;
    void setProfileValue(int row, int value);

    // The field an answer code names, or null.
    QWidget *rejectedField(int answerCode) const;

signals:
    // A field's value changed, by the user or the program.
    void fieldChanged(int row);

private:
    const BlockSpec &m_table;
    std::vector<QWidget *> m_fields;
    EditableListField *m_lowBattery = nullptr;
    QPushButton *m_read = nullptr;
    QPushButton *m_write = nullptr;
    FieldHelp *m_help = nullptr;
};
