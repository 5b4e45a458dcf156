#include "EditableListField.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

EditableListField::EditableListField(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // Enter must not add the typed text as an item
    setCompleter(nullptr);                // nothing is completed while typing
    connect(lineEdit(), &QLineEdit::textEdited, this, &EditableListField::userChanged);
    connect(this, &QComboBox::activated, this, &EditableListField::userChanged);
    connect(this, &QComboBox::currentIndexChanged, this, &EditableListField::fieldChanged);
    connect(this, &QComboBox::editTextChanged, this, &EditableListField::fieldChanged);
}

template <typename Change>
void EditableListField::quietly(Change change)
{
    const QString text = currentText();
    const int index = currentIndex();
    {
        const QSignalBlocker blocker(this);
        change();
    }
    if (currentText() != text || currentIndex() != index)
        emit fieldChanged();
}

void EditableListField::setText(const QString &text)
{
    quietly([&] {
        setCurrentIndex(-1);
        setEditText(text);
    });
}

void EditableListField::setItemIndex(int index)
{
    quietly([&] {
        if (index >= 0 && index < count())
            setCurrentIndex(index);
        else if (currentIndex() != -1)
            setCurrentIndex(-1);
    });
}

void EditableListField::setItems(const QStringList &items)
{
    quietly([&] {
        const QString kept = currentText();
        clear();
        addItems(items);
        setCurrentIndex(-1);
        setEditText(kept);
    });
}

QStringList EditableListField::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void EditableListField::keyPressEvent(QKeyEvent *event)
{
    // The field, not its line edit, has the focus: typed keys arrive here
    // and are handed to the line edit directly, past any event filter.
    const QString typed = event->text();
    // Only keys that type a character are filtered; editing keys pass.
    if (m_keyFilter && typed.size() == 1 && (typed.front().isPrint() || typed.front() == QChar(8)) &&
        !m_keyFilter(typed.front())) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
