#pragma once

#include <QComboBox>

// A drop-down list of fixed items. Its item index is -1 when nothing is
// selected; selecting by program an index outside the items leaves nothing
// selected and an empty text. Only the user's picking emits userChanged;
// fieldChanged follows every change of the selection, the program's too.
class ListField : public QComboBox {
    Q_OBJECT
public:
    explicit ListField(QWidget *parent = nullptr);

    // Replaces the items; nothing is selected afterwards.
    void setItems(const QStringList &items);
    int itemIndex() const { return currentIndex(); }
    void setItemIndex(int index);
    QString text() const { return currentText(); }
    QStringList items() const;

    void showPopup() override;

signals:
    void userChanged();
    // The list is about to open: what its items show may be made now.
    void popupOpening();
    void fieldChanged();
};
