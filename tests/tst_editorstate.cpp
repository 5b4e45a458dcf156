// What the editor tells of its values, driven as a user does: the checks
// after every way a value changes, the one hint line and its priorities, the
// markers of values the controller does not hold yet with Revert to
// Controller, and Edit > Undo / Redo.

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "CompareWindow.h"
#include "Checks.h"
#include "EditableListField.h"
#include "EditorHistory.h"
#include "HintLine.h"
#include "ListField.h"
#include "RecordingComm.h"
#include "Replies.h"
#include "SettingsCheck.h"
#include "SpinField.h"
#include "TestWindow.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString ShippedProfile = QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el");

QString hint(const TestWindow &w) { return w.find<QLabel>("lbHint")->text(); }

// The check frame's severity around a field, or "" when it has none.
QString checkMark(const TestWindow &w, const QString &field)
{
    auto *frame = w.form->findChild<QFrame *>(QStringLiteral("mrk") + field);
    return frame && !frame->isHidden() ? frame->property("severity").toString() : QString();
}

// Whether the field carries the marker of a value the controller does not hold.
bool unsent(const TestWindow &w, const QString &field)
{
    auto *marker = w.form->findChild<QLabel *>(QStringLiteral("chg") + field);
    return marker && !marker->isHidden();
}

// Puts the cursor in a field of a tab, as a user clicking into it.
QWidget *focusField(TestWindow &w, int page, const QString &field)
{
    w.form->activateWindow();
    if (!QTest::qWaitForWindowActive(w.form.get()))
        return nullptr;
    w.find<QTabWidget>("pctrlProfile")->setCurrentIndex(page);
    QWidget *f = w.find(field);
    f->setFocus(Qt::MouseFocusReason);
    return QApplication::focusWidget();
}

// Types `text` over a field's contents.
void typeInto(TestWindow &w, int page, const QString &field, const QString &text)
{
    QWidget *focused = focusField(w, page, field);
    QVERIFY(focused);
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, text);
}

// A reply of a block as the editor's fields would be written, with one
// field's value changed (decoded form, as read replies give it).
QByteArray replyWith(const TestWindow &w, BlockCode block, const QString &field, int value)
{
    const BlockSpec &table = blockSpec(block);
    std::vector<FieldState> states = w.form->editor(block).states();
    FieldState &changed = states.at(std::size_t(table.indexOf(field)));
    changed.value = value;
    if (table.fields.at(std::size_t(table.indexOf(field))).kind != FieldKind::Spin)
        changed.text = static_cast<QComboBox *>(w.find(field))->itemText(value);
    return Replies::read(block, encodePayload(table, states));
}

// A copy of the shipped profile in `dir` with some of its lines replaced.
QString shippedWith(const QTemporaryDir &dir, const QList<std::pair<QByteArray, QByteArray>> &lines)
{
    QFile shipped(ShippedProfile);
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = shipped.readAll();
    for (const auto &[from, to] : lines)
        text.replace(from, to);
    const QString path = dir.filePath("changed.el");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

// The shipped profile in the editor, free of check findings, as a session starts.
void loadShipped(TestWindow &w)
{
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    QTRY_COMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QTRY_COMPARE(w.find<QLabel>("lbHint")->text(), QString());
}

// Reads a block from the recorded controller: READ, then its reply.
void readBlock(ConnectedWindow &c, BlockCode block, const QByteArray &reply)
{
    const QString button = block == bcBasic ? "btnBasRead" : block == bcPedalAssist ? "btnPASRead" : "btnThrRead";
    c.window->click(button);
    c.comm->inject(reply);
    QTRY_COMPARE(c.window->dialogs.texts().size(), 1);
    c.window->dialogs.clearBoxes();
}

// The context menu a user opens on a field (with the menu key, or the right
// mouse button the platform turns into the same event).
QMenu *openContextMenu(QWidget *field)
{
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, inside, field->mapToGlobal(inside));
    QCoreApplication::sendEvent(field, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

class TestEditorState : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void checksFollowListFieldsChangedByTheProgram_data();
    void checksFollowListFieldsChangedByTheProgram();
    void hintLineShowsTheMostUrgent_data();
    void hintLineShowsTheMostUrgent();
    void markersShowWhatTheControllerDoesNotHold();
    void writeAnswersDecideTheMarkers_data();
    void writeAnswersDecideTheMarkers();
    void revertPutsTheControllersValuesBack();
    void undoAndRedoStepThroughEveryChange();
    void undoWhileTypingTakesTheWholeEdit();
    void applyToEditorIsOneStep();
    void readFlashIsOneStep();
};

void TestEditorState::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QFileInfo::exists(ShippedProfile));
}

void TestEditorState::init()
{
    userSettings()->clear();
}

// A Load or a READ that changes only list fields: the findings are those of
// the values shown, at once (the journal takes them when a write starts).
void TestEditorState::checksFollowListFieldsChangedByTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Load") << "Load";
    QTest::newRow("READ") << "READ";
}

void TestEditorState::checksFollowListFieldsChangedByTheProgram()
{
    QFETCH(QString, how);
    CheckPreferences preferences;
    preferences.pack = Pack{14, Chemistry::LiIon};
    preferences.region = Region::EU;
    preferences.save();

    ConnectedWindow c;
    TestWindow &w = *c.window;
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    QTRY_COMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QTRY_COMPARE(checkMark(w, "cbbPASSpdLim"), QString());
    const int before = int(w.form->checks().findings().size());

    if (how == "Load") {
        // The shipped profile with a 30 V cut-off: 2.14 V a cell on 14 Li-ion cells.
        QTemporaryDir dir;
        const QString path = shippedWith(dir, {{"LBP=42", "LBP=30"}});
        QVERIFY(!path.isEmpty());
        w.dialogs.answerFileDialog(path);
        w.find<QAction>("mnLoad")->trigger();
        QCOMPARE(w.lowBattery()->text(), QString("30"));
        QVERIFY(!w.form->checks().findings().empty());
        QVERIFY(int(w.form->checks().findings().size()) != before);
        QTRY_COMPARE(checkMark(w, "cbbBasLowBat"), QString("error"));
        QVERIFY2(hint(w).startsWith("Settings check: "), qPrintable(hint(w)));
    } else {
        // The controller holds 40 km/h: above the EU's 25.
        const int fortyKmh = w.list("cbbPASSpdLim")->findText("40 km/h", Qt::MatchStartsWith);
        QVERIFY(fortyKmh >= 0);
        readBlock(c, bcPedalAssist, replyWith(w, bcPedalAssist, "cbbPASSpdLim", fortyKmh));
        QCOMPARE(w.list("cbbPASSpdLim")->itemIndex(), fortyKmh);
        QTRY_COMPARE(checkMark(w, "cbbPASSpdLim"), QString("error"));
        QVERIFY2(hint(w).startsWith("Settings check: 1 error"), qPrintable(hint(w)));
    }
}

void TestEditorState::hintLineShowsTheMostUrgent_data()
{
    QTest::addColumn<QStringList>("posts"); // source:priority:text, or source:- to withdraw
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << QStringList{} << "";
    QTest::newRow("one") << QStringList{"changes:notice:2 settings differ"} << "2 settings differ";
    QTest::newRow("problem before check")
        << QStringList{"connection:problem:no answer", "checks:check:1 error"} << "no answer";
    QTest::newRow("check before notice")
        << QStringList{"changes:notice:2 settings differ", "checks:check:1 error"} << "1 error";
    QTest::newRow("withdrawn: the next shows")
        << QStringList{"checks:check:1 error", "connection:problem:no answer", "connection:-"} << "1 error";
    QTest::newRow("a source's newer message replaces its older")
        << QStringList{"checks:check:1 error", "checks:check:2 errors"} << "2 errors";
    QTest::newRow("empty text withdraws") << QStringList{"checks:check:1 error", "checks:check:"} << "";
}

void TestEditorState::hintLineShowsTheMostUrgent()
{
    QFETCH(QStringList, posts);
    QFETCH(QString, shown);
    const QMap<QString, HintSource> sources{
        {"connection", HintSource::Connection}, {"checks", HintSource::Checks}, {"changes", HintSource::Changes}};
    const QMap<QString, HintPriority> priorities{
        {"problem", HintPriority::Problem}, {"check", HintPriority::Check}, {"notice", HintPriority::Notice}};
    QLabel label;
    HintLine line(label);
    for (const QString &post : posts) {
        const QStringList parts = post.split(u':');
        if (parts.at(1) == "-")
            line.withdraw(sources.value(parts.at(0)));
        else
            line.post(sources.value(parts.at(0)), priorities.value(parts.at(1)), parts.at(2));
    }
    QCOMPARE(label.text(), shown);
    QCOMPARE(label.toolTip(), shown);
}

void TestEditorState::markersShowWhatTheControllerDoesNotHold()
{
    ConnectedWindow c;
    TestWindow &w = *c.window;
    loadShipped(w);
    // Nothing is known of the controller's values yet: no markers.
    typeInto(w, 0, "speBasCurrLim", "7");
    QTRY_COMPARE(w.spin("speBasCurrLim")->fieldValue(), 7);
    QVERIFY(!unsent(w, "speBasCurrLim"));

    readBlock(c, bcBasic, replyWith(w, bcBasic, "speBasCurrLim", 20));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    QVERIFY(!unsent(w, "speBasCurrLim"));
    QCOMPARE(hint(w), QString());

    typeInto(w, 0, "speBasCurrLim", "25");
    QTRY_VERIFY(unsent(w, "speBasCurrLim"));
    QVERIFY2(w.find("speBasCurrLim")->toolTip().contains("Not on the controller yet: it holds 20"),
             qPrintable(w.find("speBasCurrLim")->toolTip()));
    QCOMPARE(hint(w), QString("1 setting differs from the controller, not written."));
    // A list field names the item the controller holds.
    w.find<QTabWidget>("pctrlProfile")->setCurrentIndex(0);
    ListField *wheel = w.list("cbbBasWheelDiam");
    const QString heldWheel = wheel->text();
    QWidget *focused = focusField(w, 0, "cbbBasWheelDiam");
    QVERIFY(focused);
    QTest::keyClick(focused, wheel->itemIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    QTRY_VERIFY(unsent(w, "cbbBasWheelDiam"));
    QVERIFY(w.find("cbbBasWheelDiam")->toolTip().contains("Not on the controller yet: it holds " + heldWheel));
    QTRY_COMPARE(hint(w), QString("2 settings differ from the controller, not written."));
    // Typed back to what the controller holds: the marker goes.
    typeInto(w, 0, "speBasCurrLim", "20");
    QTRY_VERIFY(!unsent(w, "speBasCurrLim"));

    // A block never read shows none, whatever is typed there.
    typeInto(w, 2, "speThrStartVolt", "12");
    QTRY_COMPARE(w.spin("speThrStartVolt")->fieldValue(), 12);
    QVERIFY(!unsent(w, "speThrStartVolt"));

    // A check error stands before the count; the count comes back after it.
    typeInto(w, 0, "speBasCurrLim", "26");
    QTRY_VERIFY2(hint(w).startsWith("Settings check: 1 error"), qPrintable(hint(w)));
    typeInto(w, 0, "speBasCurrLim", "20");
    QTRY_COMPARE(hint(w), QString("1 setting differs from the controller, not written."));

    // Disconnect forgets what the controller holds.
    w.click("btnPortDisconnect");
    QTRY_VERIFY(!unsent(w, "cbbBasWheelDiam"));
    QCOMPARE(hint(w), QString());
}

void TestEditorState::writeAnswersDecideTheMarkers_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted: the controller holds it") << true;
    QTest::newRow("rejected: the controller holds what it held") << false;
}

void TestEditorState::writeAnswersDecideTheMarkers()
{
    QFETCH(bool, accepted);
    ConnectedWindow c;
    TestWindow &w = *c.window;
    loadShipped(w);
    readBlock(c, bcBasic, replyWith(w, bcBasic, "speBasCurrLim", 20));
    typeInto(w, 0, "speBasCurrLim", "25");
    QTRY_VERIFY(unsent(w, "speBasCurrLim"));

    w.click("btnBasWrite");
    QTRY_VERIFY(!c.comm->writes().isEmpty());
    const BlockSpec &basic = blockSpec(bcBasic);
    c.comm->inject(Replies::answer(bcBasic, accepted ? basic.acceptCode()
                                                     : basic.fields.at(std::size_t(basic.indexOf("speBasCurrLim"))).rejectCode));
    QTRY_COMPARE(w.dialogs.texts().size(), 1);
    w.dialogs.clearBoxes();
    QTRY_COMPARE(unsent(w, "speBasCurrLim"), !accepted);
    QCOMPARE(hint(w), accepted ? QString() : QString("1 setting differs from the controller, not written."));
}

void TestEditorState::revertPutsTheControllersValuesBack()
{
    ConnectedWindow c;
    TestWindow &w = *c.window;
    loadShipped(w);
    readBlock(c, bcBasic, replyWith(w, bcBasic, "speBasCurrLim", 20));
    readBlock(c, bcThrottle, replyWith(w, bcThrottle, "speThrStartVolt", 12));
    auto *revertField = w.find<QAction>("mnRevertField");
    auto *revertTab = w.find<QAction>("mnRevertTab");
    auto *revertAll = w.find<QAction>("mnRevertAll");
    QVERIFY(!revertAll->isEnabled());

    typeInto(w, 0, "speBasCurrLim", "25");
    typeInto(w, 0, "speBasAssist3CurrLim", "33");
    typeInto(w, 2, "speThrStartVolt", "14");
    QTRY_VERIFY(unsent(w, "speThrStartVolt"));
    QVERIFY(unsent(w, "speBasCurrLim") && unsent(w, "speBasAssist3CurrLim"));
    c.comm->events.clear();

    // The field's own context menu, the cursor in the field.
    QWidget *field = focusField(w, 0, "speBasCurrLim");
    QVERIFY(field);
    QVERIFY(revertField->isEnabled());
    QMenu *menu = openContextMenu(w.find("speBasCurrLim"));
    QVERIFY(menu);
    auto *here = menu->findChild<QAction *>("mnFieldRevert");
    QVERIFY(here && here->isEnabled());
    here->trigger();
    menu->close();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    QVERIFY(!unsent(w, "speBasCurrLim"));
    QCOMPARE(w.spin("speBasAssist3CurrLim")->fieldValue(), 33);
    // The same field has nothing more to revert.
    menu = openContextMenu(w.find("speBasCurrLim"));
    QVERIFY(menu);
    QVERIFY(!menu->findChild<QAction *>("mnFieldRevert")->isEnabled());
    menu->close();

    // Controller > Revert Tab: the Basic tab only.
    QTRY_VERIFY(revertTab->isEnabled());
    revertTab->trigger();
    QVERIFY(w.spin("speBasAssist3CurrLim")->fieldValue() != 33);
    QVERIFY(!unsent(w, "speBasAssist3CurrLim"));
    QCOMPARE(w.spin("speThrStartVolt")->fieldValue(), 14);
    QVERIFY(!revertTab->isEnabled());

    // Revert All, from the Throttle tab.
    w.find<QTabWidget>("pctrlProfile")->setCurrentIndex(2);
    QVERIFY(revertAll->isEnabled());
    revertAll->trigger();
    QCOMPARE(w.spin("speThrStartVolt")->fieldValue(), 12);
    QTRY_COMPARE(hint(w), QString());
    QVERIFY(!revertAll->isEnabled());
    // Nothing of it went to the controller.
    QCOMPARE(c.comm->writes(), QList<QByteArray>());
}

void TestEditorState::undoAndRedoStepThroughEveryChange()
{
    ConnectedWindow c;
    TestWindow &w = *c.window;
    auto *undo = w.find<QAction>("mnUndo");
    auto *redo = w.find<QAction>("mnRedo");
    QVERIFY(!undo->isEnabled());
    const int initialCurrent = w.spin("speBasCurrLim")->fieldValue();
    const QString initialCutOff = w.lowBattery()->text();

    // Each of the user's actions comes in an event of its own.
    const QUndoStack &steps = w.form->history().stack();
    // A Load is one step; the title names the file and keeps it through undo.
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QTRY_COMPARE(steps.count(), 1);
    const QString loadedTitle = w.form->windowTitle();
    // A READ is one step.
    readBlock(c, bcBasic, replyWith(w, bcBasic, "speBasCurrLim", 20));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    QTRY_COMPARE(steps.count(), 2);
    // Connecting again rebuilds the cut-off's list, keeping its text: no step.
    w.click("btnPortDisconnect");
    w.click("btnPortConnect");
    c.comm->inject(Replies::info());
    QTRY_VERIFY(w.find("btnBasRead")->isEnabled());
    QTest::qWait(50);
    QCOMPARE(steps.count(), 2);
    // Typing in one field is one step, whatever its length.
    const int assistBefore = w.spin("speBasAssist3CurrLim")->fieldValue();
    typeInto(w, 0, "speBasAssist3CurrLim", "37");
    QTRY_COMPARE(steps.count(), 3);
    // A list choice by keyboard is one step.
    ListField *wheel = w.list("cbbBasWheelDiam");
    const int wheelBefore = wheel->itemIndex();
    QWidget *focused = focusField(w, 0, "cbbBasWheelDiam");
    QVERIFY(focused);
    QTest::keyClick(focused, wheelBefore > 0 ? Qt::Key_Up : Qt::Key_Down);
    const int wheelAfter = wheel->itemIndex();
    QVERIFY(wheelAfter != wheelBefore);
    QTRY_COMPARE(steps.count(), 4);
    QCOMPARE(w.find<QAction>("mnUndo")->text(), QString("&Undo Wheel Diameter"));
    c.comm->events.clear();

    QTRY_VERIFY(undo->isEnabled());
    QTest::keySequence(focused, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(wheel->itemIndex(), wheelBefore);
    QCOMPARE(w.spin("speBasAssist3CurrLim")->fieldValue(), 37);
    undo->trigger();
    QCOMPARE(w.spin("speBasAssist3CurrLim")->fieldValue(), assistBefore);
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    undo->trigger();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    undo->trigger();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), initialCurrent);
    QCOMPARE(w.lowBattery()->text(), initialCutOff);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(w.form->windowTitle(), loadedTitle);

    // Redo with either key, back to the last step.
    QVERIFY(redo->isEnabled());
    QTest::keySequence(w.form.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QTest::keySequence(w.form.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    redo->trigger();
    redo->trigger();
    QCOMPARE(w.spin("speBasAssist3CurrLim")->fieldValue(), 37);
    QCOMPARE(wheel->itemIndex(), wheelAfter);
    QVERIFY(!redo->isEnabled());

    // Undo sends nothing and raises no box.
    QCOMPARE(c.comm->writes(), QList<QByteArray>());
    QCOMPARE(w.dialogs.texts(), QStringList());
}

// Ctrl+Z in a field undoes the whole edit of the field, not the line edit's
// last keystroke, and a new edit after an undo is a step of its own.
void TestEditorState::undoWhileTypingTakesTheWholeEdit()
{
    TestWindow w(std::make_unique<RecordingComm>());
    const int before = w.spin("speBasCurrLim")->fieldValue();
    typeInto(w, 0, "speBasCurrLim", "42");
    QWidget *focused = QApplication::focusWidget();
    QTest::keySequence(focused, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), before);
    QVERIFY(checkMark(w, "speBasCurrLim").isEmpty());
    QTest::keySequence(focused, QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 42);

    // Leaving the field clamps what was typed: the clamping is part of the edit.
    typeInto(w, 0, "speBasCurrLim", "300");
    QWidget *next = focusField(w, 0, "speBasAssist3CurrLim");
    QVERIFY(next);
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 100);
    QTest::keySequence(next, QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 42);
    QCOMPARE(w.form->history().stack().count(), 2);
}

// Compare with File, two rows checked, Apply to Editor: one step back.
void TestEditorState::applyToEditorIsOneStep()
{
    TestWindow w(std::make_unique<RecordingComm>());
    loadShipped(w);
    w.form->history().reset();
    QTemporaryDir dir;
    const QString path = shippedWith(dir, {{"LC=25", "LC=30"}, {"LBP=42", "LBP=40"}});
    QVERIFY(!path.isEmpty());
    w.dialogs.answerFileDialog(path);
    w.find<QAction>("mnCompareFile")->trigger();
    QTableWidget *table = w.form->compareWindow() ? w.form->compareWindow()->table() : nullptr;
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QTRY_VERIFY(table->hasFocus());
    QTest::keyClick(table, Qt::Key_Space);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    QTest::mouseClick(w.form->compareWindow()->findChild<QPushButton *>("btnApplyToEditor"), Qt::LeftButton);
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 30);
    QCOMPARE(w.lowBattery()->text(), QString("40"));
    QTRY_COMPARE(w.form->history().stack().count(), 1);
    w.find<QAction>("mnUndo")->trigger();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QCOMPARE(w.lowBattery()->text(), QString("42"));
}

// Read Flash brings three blocks in three replies: one step takes them back.
void TestEditorState::readFlashIsOneStep()
{
    ConnectedWindow c;
    TestWindow &w = *c.window;
    loadShipped(w);
    w.form->history().reset();
    const QByteArray basic = replyWith(w, bcBasic, "speBasCurrLim", 20);
    const QByteArray throttle = replyWith(w, bcThrottle, "speThrStartVolt", 14);
    const int fortyKmh = w.list("cbbPASSpdLim")->findText("40 km/h", Qt::MatchStartsWith);
    const QByteArray pedalAssist = replyWith(w, bcPedalAssist, "cbbPASSpdLim", fortyKmh);
    const int speed = w.list("cbbPASSpdLim")->itemIndex();
    const int startVoltage = w.spin("speThrStartVolt")->fieldValue();
    w.click("btnReadFlash");
    for (const QByteArray &reply : {basic, pedalAssist, throttle}) {
        c.comm->inject(reply);
        QTest::qWait(20); // the user's event loop between the replies
    }
    QTRY_COMPARE(w.dialogs.texts(), QStringList{"Flash read successful"});
    w.dialogs.clearBoxes();
    QCOMPARE(w.spin("speThrStartVolt")->fieldValue(), 14);
    QTRY_COMPARE(w.form->history().stack().count(), 1);
    QCOMPARE(w.find<QAction>("mnUndo")->text(), QString("&Undo 3 settings"));

    w.find<QAction>("mnUndo")->trigger();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QCOMPARE(w.list("cbbPASSpdLim")->itemIndex(), speed);
    QCOMPARE(w.spin("speThrStartVolt")->fieldValue(), startVoltage);
    // The Read Flash again, then an edit: a step of its own.
    w.find<QAction>("mnRedo")->trigger();
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    const int assist = w.spin("speBasAssist3CurrLim")->fieldValue();
    typeInto(w, 0, "speBasAssist3CurrLim", "37");
    QTRY_COMPARE(w.form->history().stack().count(), 2);
    w.find<QAction>("mnUndo")->trigger();
    QCOMPARE(w.spin("speBasAssist3CurrLim")->fieldValue(), assist);
    QCOMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
}

QTEST_MAIN(TestEditorState)
#include "tst_editorstate.moc"
