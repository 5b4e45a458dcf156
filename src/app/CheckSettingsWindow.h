#pragma once

#include <QWidget>

class AssistChart;
class CheckMarkers;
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
    CheckSettingsWindow(CheckMarkers &checks, QWidget *parent);

    QTreeWidget *list() const { return m_list; }

    void btnChkGoToClick();

private:
    void refresh();
    void preferencesChanged();

    CheckMarkers &m_checks;
    QLabel *m_heading = nullptr;
    QSpinBox *m_cells = nullptr;
    QComboBox *m_chemistry = nullptr;
    QComboBox *m_region = nullptr;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_goTo = nullptr;
    AssistChart *m_chart = nullptr;
};
