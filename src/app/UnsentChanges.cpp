/*
 * Tells which editor values a write would change on the controller, and puts the controller's
 * values back on request. Session signals fill m_held with values read and m_writing with values
 * sent but not yet answered; refresh() compares m_held with the editors, stores the result in
 * m_differs and updates dots, tooltips, hint and menu actions. The menus and the revert methods
 * work from m_differs. These arrays and m_editors share one index, the block's page, which must
 * also be its tab's index.
 */
#include "UnsentChanges.h"

#include "BlockCodec.h"
#include "BlockEditor.h"
#include "ControllerSession.h"
#include "Errors.h"
#include "FieldHelp.h"
#include "HintLine.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <algorithm>
#include <limits>

namespace {

// What the controller would hold after a write of the fields' states: the
// payload decoded again. A low-battery text that is no number cannot be
// written; that field then differs and the others are compared as shown.
std::vector<int> editorValues(const BlockEditor &editor)
{
    const BlockSpec &table = editor.table();
    const std::vector<FieldState> states = editor.states();
    try {
        // The round trip drops whatever the payload cannot carry, so a field counts as differing
        // only if writing it would give another value.
        return decodePayload(table, encodePayload(table, states));
    } catch (const ConversionError &) {
        std::vector<int> values;
        // Index i is the same row in the states and in the table's fields, so the result lines up
        // with the held values.
        for (std::size_t i = 0; i < states.size(); ++i)
            values.push_back(table.fields[i].kind == FieldKind::EditableList ? std::numeric_limits<int>::min()
                                                                            : states[i].value);
        return values;
    }
}

constexpr int MarkerSize = 6;

} // namespace

UnsentChanges::UnsentChanges(ControllerSession &session, const std::array<BlockEditor *, 3> &editors,
                             QTabWidget &pages, HintLine &hint, QObject *parent)
    : QObject(parent), m_session(session), m_editors(editors), m_pages(pages), m_hint(hint)
{
    // A single shot of zero milliseconds runs refresh() once the event loop is reached, so a burst
    // of valuesChanged() calls costs one comparison.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &UnsentChanges::refresh);
    connect(&session, &ControllerSession::blockRead, this, [this](BlockCode block, const std::vector<int> &values) {
        held(block) = values;
        refresh();
    });
    connect(&session, &ControllerSession::blockWriting, this,
            [this](BlockCode block, const std::vector<int> &values) {
                // Sent values wait here, apart from m_held, because the controller may still
                // reject them.
                m_writing.at(static_cast<std::size_t>(blockSpec(block).page)) = values;
            });
    connect(&session, &ControllerSession::writeAnswered, this, [this](BlockCode block, int code) {
        std::optional<std::vector<int>> &sent = m_writing.at(static_cast<std::size_t>(blockSpec(block).page));
        // Only the block's accept code turns the sent values into held ones; after another code
        // the earlier held values stay. Without a remembered write there is nothing to take over.
        if (code == blockSpec(block).acceptCode() && sent)
            held(block) = *sent;
        // Cleared after either outcome, so that a later answer cannot bring these values in again.
        sent.reset();
        refresh();
    });
    for (BlockEditor *e : m_editors)
        for (std::size_t row = 0; row < e->table().fields.size(); ++row) {
            QWidget *field = e->field(static_cast<int>(row));
            // In a composite field the inner line edit gets the context menu event first, so both
            // are watched.
            field->installEventFilter(this);
            if (auto *edit = field->findChild<QLineEdit *>())
                edit->installEventFilter(this);
        }
    // Revert Field depends on the focus and Revert Tab on the current page, and either can change
    // without a refresh().
    connect(qApp, &QApplication::focusChanged, this, &UnsentChanges::updateActions);
    connect(&pages, &QTabWidget::currentChanged, this, &UnsentChanges::updateActions);
}

void UnsentChanges::buildMenu(QMenu &menu)
{
    menu.addSeparator();
    auto add = [&](const char *name, const QString &text, auto handler) {
        QAction *action = menu.addAction(text);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    // The focused field is looked up when the action is triggered, since the focus moves after the
    // menu is built.
    m_revertField = add("mnRevertField", tr("Revert &Field to Controller"), [this] {
        if (const auto focused = focusedField())
            revertField(focused->first, focused->second);
    });
    m_revertTab = add("mnRevertTab", tr("Revert &Tab to Controller"), [this] {
        revertBlock(m_editors.at(static_cast<std::size_t>(m_pages.currentIndex()))->table().code);
    });
    m_revertAll = add("mnRevertAll", tr("Revert &All to Controller"), [this] { revertAll(); });
    updateActions();
}

BlockEditor &UnsentChanges::editor(BlockCode block) const
{
    return *m_editors.at(static_cast<std::size_t>(blockSpec(block).page));
}

std::optional<std::vector<int>> &UnsentChanges::held(BlockCode block)
{
    return m_held.at(static_cast<std::size_t>(blockSpec(block).page));
}

void UnsentChanges::valuesChanged()
{
    // Starting a running timer again only restarts it. differing() and eventFilter() do not wait
    // for it: they refresh first when it is pending.
    m_timer.start();
}

void UnsentChanges::forget()
{
    // Values in flight go too, so an answer arriving afterwards finds nothing to take over. With
    // nothing held, refresh() hides the dots and empties the tooltips.
    m_held = {};
    m_writing = {};
    refresh();
}

bool UnsentChanges::known(BlockCode block) const
{
    return m_held.at(static_cast<std::size_t>(blockSpec(block).page)).has_value();
}

// Returns a list of its own, so revertBlock() can walk it while each revertField() rebuilds
// m_differs.
std::vector<int> UnsentChanges::differing(BlockCode block)
{
    if (m_timer.isActive())
        refresh();
    std::vector<int> rows;
    const std::vector<bool> &differs = m_differs.at(static_cast<std::size_t>(blockSpec(block).page));
    for (std::size_t row = 0; row < differs.size(); ++row)
        if (differs[row])
            rows.push_back(static_cast<int>(row));
    return rows;
}

void UnsentChanges::refresh()
{
    // A direct call also settles a pending one, which would otherwise compare the same values
    // again.
    m_timer.stop();
    int count = 0;
    for (BlockEditor *e : m_editors) {
        const BlockSpec &table = e->table();
        const std::optional<std::vector<int>> &controller = held(table.code);
        // For a block with nothing held this stays empty; the test of `controller` below comes
        // first, so neither list is then indexed.
        const std::vector<int> shown = controller ? editorValues(*e) : std::vector<int>();
        std::vector<bool> &differs = m_differs.at(static_cast<std::size_t>(table.page));
        differs.assign(table.fields.size(), false);
        for (std::size_t i = 0; i < table.fields.size(); ++i) {
            const int row = static_cast<int>(i);
            differs[i] = controller && shown.at(i) != controller->at(i);
            count += differs[i] ? 1 : 0;
            e->help()->setUnsent(row, differs[i] ? tr("Not on the controller yet: it holds %1")
                                                       .arg(e->shownValue(row, controller->at(i)))
                                                 : QString());
            QWidget *field = e->field(row);
            // The reference into the map starts as null and keeps the label once made: a dot is
            // created at the field's first difference, then hidden and shown again.
            QLabel *&marker = m_markers[field];
            if (!differs[i]) {
                if (marker)
                    marker->hide();
                continue;
            }
            if (!marker) {
                marker = new QLabel(e);
                marker->setObjectName(QStringLiteral("chg") + field->objectName());
                // The dot overlaps the field's corner, so clicks on it must reach the field below.
                marker->setAttribute(Qt::WA_TransparentForMouseEvents);
                marker->setFocusPolicy(Qt::NoFocus);
                marker->setStyleSheet(QStringLiteral("QLabel { background: #1a62d6; border: 1px solid white; "
                                                     "border-radius: 3px; }"));
            }
            // geometry() is relative to the field's parent while the dot is a child of the editor,
            // so the two agree for fields placed directly on the editor.
            const QRect g = field->geometry();
            // Half the size is taken off to centre the dot on the corner: a field at (40, 20) gets
            // a dot from (37, 17), 6 pixels wide and high.
            marker->setGeometry(g.left() - MarkerSize / 2, g.top() - MarkerSize / 2, MarkerSize, MarkerSize);
            marker->raise();
            marker->show();
        }
    }
    m_hint.post(HintSource::Changes, HintPriority::Notice,
                count == 0   ? QString()
                : count == 1 ? tr("1 setting differs from the controller, not written.")
                             : tr("%1 settings differ from the controller, not written.").arg(count));
    updateActions();
}

std::optional<std::pair<BlockCode, int>> UnsentChanges::focusedField() const
{
    QWidget *focus = QApplication::focusWidget();
    for (BlockEditor *e : m_editors)
        for (std::size_t row = 0; row < e->table().fields.size(); ++row) {
            QWidget *field = e->field(static_cast<int>(row));
            // The focus may sit on a child, such as the line edit inside a field, and still count
            // as that field's.
            if (focus && (focus == field || field->isAncestorOf(focus)))
                return std::pair{e->table().code, static_cast<int>(row)};
        }
    return std::nullopt;
}

void UnsentChanges::updateActions()
{
    // buildMenu() sets m_revertAll last, so once it is there the other two actions are too; before
    // that there is nothing to enable.
    if (!m_revertAll)
        return;
    bool any = false;
    for (const std::vector<bool> &block : m_differs)
        for (bool differs : block)
            any = any || differs;
    m_revertAll->setEnabled(any);
    const auto focused = focusedField();
    m_revertField->setEnabled(focused &&
                              m_differs.at(static_cast<std::size_t>(blockSpec(focused->first).page))
                                  .at(static_cast<std::size_t>(focused->second)));
    bool tab = false;
    // The tab index serves directly as the page index here, so the tabs must stand in the order of
    // the blocks' pages.
    for (bool differs : m_differs.at(static_cast<std::size_t>(m_pages.currentIndex())))
        tab = tab || differs;
    m_revertTab->setEnabled(tab);
}

void UnsentChanges::revertField(BlockCode block, int row)
{
    // A block with nothing held has no value to go back to and its field stays as it is.
    if (const std::optional<std::vector<int>> &controller = held(block))
        editor(block).applyDecodedField(row, controller->at(static_cast<std::size_t>(row)), true);
    // Refreshed at once and not through the timer, so dots and actions are up to date on return.
    refresh();
}

void UnsentChanges::revertBlock(BlockCode block)
{
    for (int row : differing(block))
        revertField(block, row);
}

void UnsentChanges::revertAll()
{
    // A block with nothing held has no differing rows and is passed over.
    for (BlockEditor *e : m_editors)
        revertBlock(e->table().code);
}

QMenu *UnsentChanges::contextMenu(BlockCode block, int row, QWidget *field)
{
    auto *lineEdit = field->findChild<QLineEdit *>();
    // A field without an inner line edit starts with an empty menu, and then needs no separator.
    QMenu *menu = lineEdit ? lineEdit->createStandardContextMenu() : new QMenu;
    menu->setObjectName(QStringLiteral("mnFieldContext"));
    // The menu has no parent and popup() does not wait for it, so it deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!menu->isEmpty())
        menu->addSeparator();
    // differing() comes before the enabled states are set: it may refresh, and that also updates
    // m_revertAll, which is read below.
    const std::vector<int> rows = differing(block);
    QAction *one = menu->addAction(tr("Revert to Controller"), this, [this, block, row] { revertField(block, row); });
    one->setObjectName(QStringLiteral("mnFieldRevert"));
    one->setEnabled(std::find(rows.begin(), rows.end(), row) != rows.end());
    QAction *tab = menu->addAction(tr("Revert Tab to Controller"), this, [this, block] { revertBlock(block); });
    tab->setObjectName(QStringLiteral("mnFieldRevertTab"));
    tab->setEnabled(!rows.empty());
    QAction *all = menu->addAction(tr("Revert All to Controller"), this, [this] { revertAll(); });
    all->setObjectName(QStringLiteral("mnFieldRevertAll"));
    // Before buildMenu() has run there is no overall state to read, so this block's rows decide.
    all->setEnabled(m_revertAll ? m_revertAll->isEnabled() : !rows.empty());
    return menu;
}

bool UnsentChanges::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    for (BlockEditor *e : m_editors)
        for (std::size_t row = 0; row < e->table().fields.size(); ++row) {
            QWidget *field = e->field(static_cast<int>(row));
            // The event may come from the field itself or from a line edit directly inside it.
            if (watched != field && watched->parent() != field)
                continue;
            if (m_timer.isActive())
                refresh();
            QMenu *menu = contextMenu(e->table().code, static_cast<int>(row), field);
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            // Handled here, so the widget does not open its own context menu as well.
            return true;
        }
    return QObject::eventFilter(watched, event);
}
