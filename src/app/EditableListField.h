#pragma once

#include <QComboBox>
#include <functional>

// A list whose text the user can also type (the low-battery field). The
// text need not be one of the items. Rebuilding the items keeps the text and
// selects nothing; program changes never emit userChanged, the user's
// typing and picking do. fieldChanged follows every change of the text or
// the selection, the program's too. Typed characters pass keyFilter first.
class EditableListField : public QComboBox {
    Q_OBJECT
public:
    explicit EditableListField(QWidget *parent = nullptr);

    QString text() const { return currentText(); }
    void setText(const QString &text);
    int itemIndex() const { return currentIndex(); }
    // An index outside the items selects nothing; while nothing is selected
    // that leaves the text alone.
    void setItemIndex(int index);
    void setItems(const QStringList &items);
    QStringList items() const;

    // Decides for each typed character whether it reaches the field.
    void setKeyFilter(std::function<bool(QChar)> filter) { m_keyFilter = std::move(filter); }

signals:
    void userChanged();
    void fieldChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Runs a change made by the program without its signals, then says
    // fieldChanged if the text or the selection differs.
    template <typename Change>
    void quietly(Change change);

    std::function<bool(QChar)> m_keyFilter;
};
