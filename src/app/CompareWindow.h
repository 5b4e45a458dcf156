#pragma once

#include "ProfileDiff.h"

#include <QDialog>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

// The settings that differ between the editor and another set of the 42
// values (the controller's, or a profile file's): one row per setting with
// its tab, caption, the editor's value and the other value as the fields
// show them. Compared with a file, each row has a check box and "Apply to
// Editor" hands the checked rows on; nothing else is changed.
class CompareWindow : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Review, Apply };
    // Notes on single settings, shown beside their row (how a file's key was
    // read, for instance), by block and table row.
    using Notes = std::map<std::pair<BlockCode, int>, QString>;
    using ApplyAction = std::function<void(const std::vector<FieldDifference> &checked)>;

    explicit CompareWindow(QWidget *parent = nullptr);

    // Fills the window and shows it, modal to its parent window, without
    // waiting for it to close. `otherColumn` heads the other values.
    void showDifferences(const QString &title, const QString &intro, const QString &otherColumn,
                         std::vector<FieldDifference> differences, Mode mode, const Notes &notes = {},
                         ApplyAction apply = {});

    // "All 42 settings in the file match the editor.": `where` says where.
    static QString allMatch(const QString &where);

    QTableWidget *table() const { return m_table; }
    std::vector<FieldDifference> checkedDifferences() const;

private:
    void updateApplyButton();
    void applyClicked();

    QLabel *m_intro = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_apply = nullptr;
    QPushButton *m_close = nullptr;
    std::vector<FieldDifference> m_differences;
    ApplyAction m_applyAction;
    Mode m_mode = Mode::Review;
};
