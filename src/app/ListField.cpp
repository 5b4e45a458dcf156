#include "ListField.h"

#include <QSignalBlocker>

ListField::ListField(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &ListField::userChanged);
    connect(this, &QComboBox::currentIndexChanged, this, &ListField::fieldChanged);
}

void ListField::setItems(const QStringList &items)
{
    const int before = currentIndex();
    {
        const QSignalBlocker blocker(this);
        clear();
        addItems(items);
        setCurrentIndex(-1); // addItems selects item 0 in an empty box
    }
    if (before != -1)
        emit fieldChanged();
}

void ListField::setItemIndex(int index)
{
    const int before = currentIndex();
    {
        const QSignalBlocker blocker(this);
        setCurrentIndex(index >= 0 && index < count() ? index : -1);
    }
    if (currentIndex() != before)
        emit fieldChanged();
}

QStringList ListField::items() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << itemText(i);
    return result;
}

void ListField::showPopup()
{
    emit popupOpening();
    QComboBox::showPopup();
}
