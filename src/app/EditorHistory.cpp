/*
 * Records edits in three block editors as undo steps by comparing whole snapshots of their fields.
 * valuesChanged starts a zero-delay timer; when it fires, commit compares a fresh snapshot with
 * m_committed and pushes an EditStep holding both. undo and redo first commit a pending change,
 * then the stack calls back into apply, which writes a snapshot to the fields and takes the result
 * as the new m_committed. m_applying keeps those writes from starting another step, while m_typing
 * and m_joining decide whether a step merges with the one below.
 */
#include "EditorHistory.h"

#include "BlockEditor.h"
#include "EditableListField.h"
#include "ListField.h"
#include "SettingHelp.h"
#include "SpinField.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

#include <utility>

namespace {

bool operator==(const FieldState &a, const FieldState &b)
{
    return a.value == b.value && a.text == b.text;
}

// One step: the values before and after it.
class EditStep : public QUndoCommand {
public:
    EditStep(EditorHistory &history, EditorHistory::Snapshot before, EditorHistory::Snapshot after,
             const QString &text, QWidget *typedInto, int command)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)), m_after(std::move(after)),
          m_typedInto(typedInto), m_command(command)
    {
    }

    void undo() override { m_history.apply(m_before); }
    void redo() override
    {
        // Pushed after the change was made: the fields already hold it.
        if (m_done)
            m_history.apply(m_after);
        m_done = true;
    }
    // The stack offers a step to the one below for merging when both have the same id other than
    // -1, so the decision is left to mergeWith.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *next = static_cast<const EditStep *>(other);
        // Both steps must name the same field, and commit must have marked the later one as
        // continuing; coming back to a field after leaving it therefore starts a new step.
        const bool typing = m_typedInto && next->m_typedInto == m_typedInto && next->m_continues;
        const bool command = m_command != 0 && next->m_command == m_command;
        if (!typing && !command)
            return false;
        // m_before stays, so one undo goes back over both: 10 to 12 merged with 12 to 15 becomes
        // 10 to 15.
        m_after = next->m_after;
        // Counted over the merged range: blocks with 4, 3 and 5 changed fields end as "12
        // settings". With exactly one difference the text stays as it was.
        if (command && changedCount() != 1)
            setText(QCoreApplication::translate("EditorHistory", "%1 settings").arg(changedCount()));
        return true;
    }
    // Typing in the field of the step below, with the cursor still in it.
    void setContinues() { m_continues = true; }

private:
    int changedCount() const
    {
        int count = 0;
        for (std::size_t page = 0; page < m_after.size(); ++page)
            for (std::size_t row = 0; row < m_after[page].size(); ++row)
                count += m_after[page][row] == m_before[page][row] ? 0 : 1;
        return count;
    }


private:
    EditorHistory &m_history;
    EditorHistory::Snapshot m_before;
    EditorHistory::Snapshot m_after;
    QWidget *m_typedInto;
    int m_command;
    bool m_continues = false;
    bool m_done = false;
};

} // namespace

EditorHistory::EditorHistory(const std::array<BlockEditor *, 3> &editors, QObject *parent)
    : QObject(parent), m_editors(editors)
{
    // Qt accepts a limit only while the stack is empty. Past 200 steps the oldest are dropped.
    m_stack.setUndoLimit(200);
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, [this] { commit(QApplication::focusWidget()); });
    connect(&m_stack, &QUndoStack::indexChanged, this, &EditorHistory::updateActions);
    // Leaving a field ends its typing step, with the clamping that leaving did.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old) {
        // The pending change belongs to the field being left, so it is committed with the old
        // widget before m_typing is cleared; by the timeout, focusWidget could name another one.
        if (m_timer.isActive())
            commit(old);
        m_typing = nullptr;
    });
    for (BlockEditor *e : m_editors)
        for (std::size_t row = 0; row < e->table().fields.size(); ++row)
            e->field(static_cast<int>(row))->installEventFilter(this);
    m_committed = snapshot();
}

EditorHistory::~EditorHistory()
{
    // The stack says its index is gone while it goes; nothing is left to update.
    m_stack.disconnect(this);
}

void EditorHistory::buildMenu(QMenu &menu)
{
    m_undo = menu.addAction(tr("&Undo"));
    m_undo->setObjectName(QStringLiteral("mnUndo"));
    m_undo->setShortcut(QKeySequence::Undo);
    m_redo = menu.addAction(tr("&Redo"));
    m_redo->setObjectName(QStringLiteral("mnRedo"));
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(m_undo, &QAction::triggered, this, &EditorHistory::undo);
    connect(m_redo, &QAction::triggered, this, &EditorHistory::redo);
    updateActions();
}

EditorHistory::Snapshot EditorHistory::snapshot() const
{
    Snapshot values;
    for (std::size_t page = 0; page < m_editors.size(); ++page) {
        values.at(page) = m_editors.at(page)->states();
        // The cut-off is its text; its list is rebuilt for each controller.
        const std::vector<FieldSpec> &fields = m_editors.at(page)->table().fields;
        for (std::size_t row = 0; row < fields.size(); ++row)
            if (fields[row].kind == FieldKind::EditableList)
                values[page][row].value = 0;
    }
    return values;
}

void EditorHistory::valuesChanged(int, int)
{
    if (m_applying)
        return;
    m_timer.start();
    updateActions();
}

void EditorHistory::commit(QWidget *focus)
{
    // A caller may come before the timeout; stopping here prevents a second commit and ends the
    // pending state that updateActions reads.
    m_timer.stop();
    // Taken and cleared even if nothing changed, so the number cannot spill over to a later step.
    const int joining = std::exchange(m_joining, 0);
    Snapshot now = snapshot();
    QWidget *changed = nullptr;
    int count = 0;
    QString text;
    for (std::size_t page = 0; page < now.size(); ++page)
        for (std::size_t row = 0; row < now[page].size(); ++row)
            if (!(now[page][row] == m_committed[page][row])) {
                // Field and title are those of the last difference found, and are used only when
                // it is the sole one.
                ++count;
                changed = m_editors.at(page)->field(static_cast<int>(row));
                text = SettingHelp::title(m_editors.at(page)->table().fields.at(row));
            }
    if (count == 0) {
        updateActions();
        return;
    }
    // Typing goes on in the field that has the cursor.
    QWidget *typedInto = count == 1 && focus && (focus == changed || changed->isAncestorOf(focus)) ? changed : nullptr;
    auto *step = new EditStep(*this, m_committed, now, count == 1 ? text : tr("%1 settings").arg(count), typedInto,
                              joining);
    // The first key in a field finds m_typing different and starts a step; the second finds it
    // equal, so its step merges.
    if (typedInto && typedInto == m_typing)
        step->setContinues();
    m_typing = typedInto;
    m_committed = std::move(now);
    // The stack owns the step and may delete it on merging, so it must not be touched after this.
    m_stack.push(step);
    updateActions();
}

void EditorHistory::apply(const Snapshot &snapshot)
{
    m_applying = true;
    for (std::size_t page = 0; page < m_editors.size(); ++page) {
        BlockEditor *e = m_editors.at(page);
        for (std::size_t row = 0; row < snapshot.at(page).size(); ++row) {
            const FieldState &state = snapshot[page][row];
            QWidget *w = e->field(static_cast<int>(row));
            switch (e->table().fields.at(row).kind) {
            case FieldKind::Spin:
                static_cast<SpinField *>(w)->setFieldValue(state.value);
                break;
            case FieldKind::List:
                static_cast<ListField *>(w)->setItemIndex(state.value);
                break;
            case FieldKind::EditableList: {
                auto *edit = static_cast<EditableListField *>(w);
                const int item = edit->findText(state.text, Qt::MatchExactly);
                if (item >= 0)
                    edit->setItemIndex(item);
                else
                    edit->setText(state.text);
                break;
            }
            }
        }
    }
    m_applying = false;
    // Read back from the fields, not copied from the argument, so that a value a field altered on
    // setting is not seen as a later change.
    m_committed = this->snapshot();
    m_typing = nullptr;
}

void EditorHistory::joinStep(int command)
{
    m_joining = command;
}

void EditorHistory::reset()
{
    // A pending change is dropped here, not made a step.
    m_timer.stop();
    m_stack.clear();
    m_joining = 0;
    m_committed = snapshot();
    m_typing = nullptr;
    updateActions();
}

void EditorHistory::undo()
{
    // Without this, undo would take back the step before the newest change, and that change would
    // be lost with no redo for it.
    if (m_timer.isActive())
        commit(QApplication::focusWidget());
    m_typing = nullptr;
    m_stack.undo();
}

void EditorHistory::redo()
{
    // A pending change that becomes a step removes the undone steps above it, leaving nothing to
    // redo.
    if (m_timer.isActive())
        commit(QApplication::focusWidget());
    m_typing = nullptr;
    m_stack.redo();
}

void EditorHistory::updateActions()
{
    if (!m_undo)
        return;
    // A change not yet made a step can be undone all the same.
    const bool pending = m_timer.isActive();
    m_undo->setEnabled(pending || m_stack.canUndo());
    m_redo->setEnabled(!pending && m_stack.canRedo());
    const QString undoText = pending ? QString() : m_stack.undoText();
    const QString redoText = pending ? QString() : m_stack.redoText();
    m_undo->setText(undoText.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undoText));
    m_redo->setText(redoText.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redoText));
}

bool EditorHistory::eventFilter(QObject *watched, QEvent *event)
{
    // The fields' line edits keep an undo of their own for Ctrl+Z; the
    // window's undo takes these keys, so that one history holds every change.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The platform's Redo keys may not include Ctrl+Y, so it is tested separately.
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            (key->key() == Qt::Key_Y && key->modifiers() == Qt::ControlModifier))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
