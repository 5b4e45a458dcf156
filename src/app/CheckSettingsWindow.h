#pragma once

#include "Checks.h"

#include <QWidget>
#include <functional>

class AssistChart;
class SettingsCheck;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;

// Controller > Check Settings...: the findings by severity with a button
// that puts the cursor on the field concerned, the battery pack and region
// they were checked against (remembered), and a chart of the assist levels.
// Not modal; it follows the editor as it changes.
class CheckSettingsWindow : public QWidget {
    Q_OBJECT
public:
    // `goTo` shows a field's tab and puts the cursor on it.
    CheckSettingsWindow(SettingsCheck &checks, std::function<void(const FieldRef &)> goTo, QWidget *parent);

    QTreeWidget *list() const { return m_list; }

    void btnChkGoToClick();

private:
    void refresh();
    void preferencesChanged();

    SettingsCheck &m_checks;
    std::function<void(const FieldRef &)> m_goToField;
    QLabel *m_heading = nullptr;
    QSpinBox *m_cells = nullptr;
    QComboBox *m_chemistry = nullptr;
    QComboBox *m_region = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_goTo = nullptr;
    AssistChart *m_chart = nullptr;
};
