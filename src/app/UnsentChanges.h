#pragma once

#include "BlockSpec.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <map>
#include <optional>
#include <vector>

class BlockEditor;
class ControllerSession;
class HintLine;
class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QWidget;

// What the controller holds, and which of the editor's values it does not
// hold yet. A block's values are known once it has been read into the
// editor (READ, Read Flash) or written and accepted; a rejected write leaves
// them, a closed link forgets them. Every field whose value would change the
// controller's carries a blue dot at its corner, with the controller's value
// in its tooltip, and the hint line counts them while nothing more urgent
// stands there. Revert to Controller puts the controller's values back into
// a field, a tab or all three. Nothing of it goes on the wire.
class UnsentChanges : public QObject {
    Q_OBJECT
public:
    UnsentChanges(ControllerSession &session, const std::array<BlockEditor *, 3> &editors, QTabWidget &pages,
                  HintLine &hint, QObject *parent = nullptr);

    // Adds Revert Field, Revert Tab and Revert All to the Controller menu.
    void buildMenu(QMenu &menu);
    // The editor's values changed.
    void valuesChanged();
    // The link closed: the controller's values are no longer known.
    void forget();

    bool known(BlockCode block) const;
    // The rows of the block whose values the controller does not hold.
    std::vector<int> differing(BlockCode block);

    void revertField(BlockCode block, int row);
    void revertBlock(BlockCode block);
    void revertAll();

    // The context menu of a field: the line edit's own commands, if any,
    // then Revert to Controller for the field, its tab and all.
    QMenu *contextMenu(BlockCode block, int row, QWidget *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BlockEditor &editor(BlockCode block) const;
    std::optional<std::vector<int>> &held(BlockCode block);
    void refresh();
    void updateActions();
    // The block and row of the focused field, if a field has the focus.
    std::optional<std::pair<BlockCode, int>> focusedField() const;

    ControllerSession &m_session;
    std::array<BlockEditor *, 3> m_editors;
    QTabWidget &m_pages;
    HintLine &m_hint;
    QTimer m_timer;
    std::array<std::optional<std::vector<int>>, 3> m_held;
    std::array<std::optional<std::vector<int>>, 3> m_writing;
    std::array<std::vector<bool>, 3> m_differs;
    std::map<QWidget *, QLabel *> m_markers;
    QAction *m_revertField = nullptr;
    QAction *m_revertTab = nullptr;
    QAction *m_revertAll = nullptr;
};
