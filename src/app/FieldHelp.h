#pragma once

#include <QObject>
#include <QString>
#include <vector>

class BlockEditor;
class QLabel;
class QWidget;

// Explains each field of a block editor from its table row: the tooltip and
// What's This of the field and its label (explanation, range, default and,
// for controller units, the current value converted), the screen reader's
// name and description, and the label's buddy. A check finding on a field
// and a value the controller does not hold are added to its tooltip. Nothing is moved and no caption changes.
class FieldHelp : public QObject {
    Q_OBJECT
public:
    explicit FieldHelp(BlockEditor *editor);

    // Names a finding in the row's tooltip; an empty text removes it.
    void setFinding(int row, const QString &text);
    // Says in the row's tooltip what the controller holds in place of the
    // value shown; an empty text removes it.
    void setUnsent(int row, const QString &text);

private:
    void refresh(int row);
    int currentValue(int row) const;

    BlockEditor *m_editor;
    std::vector<QLabel *> m_labels;
    std::vector<QString> m_findings;
    std::vector<QString> m_unsent;
};
