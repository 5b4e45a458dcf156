#pragma once

#include "BlockCodec.h"

#include <QObject>
#include <QTimer>
#include <QUndoStack>
#include <array>
#include <vector>

class BlockEditor;
class QAction;
class QMenu;

// Edit > Undo and Redo over the editor's values. Every change, whatever made
// it (typing, a list choice, Load, Apply to Editor, READ, Revert), becomes a
// step once the handler that made it has returned, so a Load or a READ is one
// step and a change handler's own changes to other fields join the step of
// the change that set it off. Typing in one field is one step until the
// cursor leaves it; so is a Read Flash. Undo and redo only put values back into the fields:
// nothing is sent and the active file stays.
class EditorHistory : public QObject {
    Q_OBJECT
public:
    using Snapshot = std::array<std::vector<FieldState>, 3>;

    EditorHistory(const std::array<BlockEditor *, 3> &editors, QObject *parent = nullptr);
    ~EditorHistory() override;

    // Adds Undo (Ctrl+Z) and Redo (Ctrl+Shift+Z, Ctrl+Y) to the menu.
    void buildMenu(QMenu &menu);
    // A field's value changed.
    void valuesChanged(int page, int row);
    // The changes made now belong to one step with the other changes of the
    // same command (a non-zero number; Read Flash reads three blocks).
    void joinStep(int command);

    void undo();
    void redo();
    // Forgets every step: the values shown are where undo stops.
    void reset();
    const QUndoStack &stack() const { return m_stack; }

    // Puts a snapshot's values into the fields; not a step of its own.
    void apply(const Snapshot &snapshot);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Snapshot snapshot() const;
    // Makes the changes since the last step a step; `focus` is the widget
    // that had the cursor while they were made.
    void commit(QWidget *focus);
    void updateActions();

    std::array<BlockEditor *, 3> m_editors;
    QUndoStack m_stack;
    QTimer m_timer;
    Snapshot m_committed;
    bool m_applying = false;
    // The field typed into for the step on top, while the cursor is still in it.
    QWidget *m_typing = nullptr;
    int m_joining = 0;
    QAction *m_undo = nullptr;
    QAction *m_redo = nullptr;
};
