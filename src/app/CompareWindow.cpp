/*
 * Fills a table with the settings that differ between the editor and another set of values, and
 * hands the ticked rows on through a callback. showDifferences() stores the list, the mode and the
 * callback, then builds one row per list entry in the same order. checkedDifferences() relies on
 * that order to turn ticked rows back into entries, and both the Apply button's state and
 * applyClicked() build on it. The window can be filled again, since a new call replaces the
 * earlier contents.
 */
#include "CompareWindow.h"

#include "ProfileValues.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The values are the table's column numbers and must keep the order of the headers in
// showDifferences(). NoteColumn is 4 and exists only when there are notes; without them the table
// has columns 0 to 3.
enum Column { BlockColumn, SettingColumn, EditorColumn, OtherColumn, NoteColumn };

QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Leaves out the editable and checkable flags; showDifferences() adds the check box to the
    // first cell where it is wanted.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

QString CompareWindow::allMatch(const QString &where)
{
    return tr("All %1 settings %2 match the editor.").arg(settingsCount()).arg(where);
}

CompareWindow::CompareWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowModality(Qt::WindowModal);
    setSizeGripEnabled(true);
    resize(660, 380);

    m_intro = new QLabel(this);
    m_intro->setObjectName(QStringLiteral("lbCompareIntro"));
    m_intro->setWordWrap(true);
    m_intro->setTextFormat(Qt::PlainText);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("tblDifferences"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setHighlightSections(false);
    connect(m_table, &QTableWidget::itemChanged, this, &CompareWindow::updateApplyButton);

    m_apply = new QPushButton(tr("&Apply to Editor"), this);
    m_apply->setObjectName(QStringLiteral("btnApplyToEditor"));
    // In a dialog a push button is auto-default unless told otherwise, and Enter pressed in the
    // table could click it.
    m_apply->setAutoDefault(false);
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setObjectName(QStringLiteral("btnCompareClose"));
    m_close->setAutoDefault(false);
    connect(m_apply, &QPushButton::clicked, this, &CompareWindow::applyClicked);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_apply);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_intro);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
}

void CompareWindow::showDifferences(const QString &title, const QString &intro, const QString &otherColumn,
                                    std::vector<FieldDifference> differences, Mode mode, const Notes &notes,
                                    ApplyAction apply)
{
    m_differences = std::move(differences);
    m_mode = mode;
    m_applyAction = std::move(apply);
    setWindowTitle(title);
    m_intro->setText(intro);

    QStringList headers{tr("Block"), tr("Setting"), tr("Editor"), otherColumn};
    if (!notes.empty())
        headers << tr("Note");
    // Filling emits itemChanged, and updateApplyButton() would then read the first cells of rows
    // that are not filled yet, where item() returns null. The block lasts until the function
    // returns, hence the explicit update further down.
    const QSignalBlocker quiet(m_table);
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(static_cast<int>(m_differences.size()));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const FieldDifference &d = m_differences[static_cast<std::size_t>(row)];
        QTableWidgetItem *block = cell(settingText(d.blockName));
        if (mode == Mode::Apply) {
            block->setFlags(block->flags() | Qt::ItemIsUserCheckable);
            block->setCheckState(Qt::Unchecked);
        }
        m_table->setItem(row, BlockColumn, block);
        // The difference carries the table's English caption, as the journal
        // and torvik-cli keep it.
        m_table->setItem(row, SettingColumn, cell(shownCaption(blockSpec(d.block).fields.at(std::size_t(d.row)))));
        // List fields show their items' texts; numbers stay as they are.
        m_table->setItem(row, EditorColumn, cell(settingText(d.left)));
        m_table->setItem(row, OtherColumn, cell(settingText(d.right)));
        if (!notes.empty()) {
            const auto note = notes.find({d.block, d.row});
            m_table->setItem(row, NoteColumn, cell(note == notes.end() ? QString() : note->second));
        }
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    if (m_table->rowCount() > 0)
        m_table->setCurrentCell(0, BlockColumn);
    m_apply->setVisible(mode == Mode::Apply);
    updateApplyButton();
    open();
    m_table->setFocus();
}

std::vector<FieldDifference> CompareWindow::checkedDifferences() const
{
    std::vector<FieldDifference> checked;
    // Review rows have no check box, so the result is empty whatever the table holds.
    if (m_mode != Mode::Apply)
        return checked;
    // Row n shows m_differences[n]: with rows 0 and 2 of three ticked, entries 0 and 2 are
    // returned, in that order. Sorting the table would break this match.
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->item(row, BlockColumn)->checkState() == Qt::Checked)
            checked.push_back(m_differences[static_cast<std::size_t>(row)]);
    return checked;
}

void CompareWindow::updateApplyButton()
{
    m_apply->setEnabled(!checkedDifferences().empty());
}

void CompareWindow::applyClicked()
{
    const std::vector<FieldDifference> checked = checkedDifferences();
    if (checked.empty())
        return;
    // The window closes only after the action has returned.
    if (m_applyAction)
        m_applyAction(checked);
    accept();
}
