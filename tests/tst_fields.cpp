// The spin and list fields close the gaps between Qt's widgets and the
// field rules the editor relies on.
#include "EditableListField.h"
#include "ListField.h"
#include "SpinField.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The first line edit found among the field's descendants, or null if there is none. The tests
// type into it and read what is displayed, which can differ from the value the field reports.
QLineEdit *edit(QWidget *field) { return field->findChild<QLineEdit *>(); }
} // namespace

// Each test builds its own field, so no state passes from one to the next. A slot ending in _data
// fills the table for the slot of the same name, which Qt Test then runs once per row.
class TestFields : public QObject {
    Q_OBJECT

private slots:
    void spinValueReadsTheText_data();
    void spinValueReadsTheText();
    void spinSettingClamps_data();
    void spinSettingClamps();
    void spinLeavingClamps_data();
    void spinLeavingClamps();
    void spinWithEqualBoundsDoesNotClamp();

    void listRebuildSelectsNothing();
    void listIndexOutsideSelectsNothing_data();
    void listIndexOutsideSelectsNothing();
    void listOnlyTheUserRunsTheChangeHandler();

    void editableRebuildKeepsText();
    void editableSelectionRules();
    void editableKeyFilterAndChangeSignal();
};

void TestFields::spinValueReadsTheText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::newRow("in range") << "42" << 42;
    QTest::newRow("above range, not clamped") << "500" << 500;
    QTest::newRow("empty gives minimum") << "" << 1;
    QTest::newRow("minus alone gives minimum") << "-" << 1;
}

// Types over a starting value of 10 and checks that text and value may disagree while typing: 500
// reads as 500 despite the upper bound of 100, and text without a number reads as the minimum, 1.
void TestFields::spinValueReadsTheText()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    SpinField field;
    field.setFieldRange(1, 100);
    field.setFieldValue(10);
    // With the 10 selected, the first key replaces it; otherwise the typed digits would join it.
    edit(&field)->selectAll();
    QTest::keyClicks(edit(&field), typed);
    // An empty row sends no keys, so Backspace has to delete the selected 10. In the other rows it
    // would eat the last typed character.
    if (typed.isEmpty())
        QTest::keyClick(edit(&field), Qt::Key_Backspace);
    QCOMPARE(edit(&field)->text(), typed);
    QCOMPARE(field.fieldValue(), value);
}

void TestFields::spinSettingClamps_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("shown");
    QTest::newRow("below") << -5 << 1;
    QTest::newRow("inside") << 7 << 7;
    QTest::newRow("above") << 255 << 100;
}

// A value set by the program is clamped at once, in the text as well as in the value: 255 becomes
// 100 and -5 becomes 1.
void TestFields::spinSettingClamps()
{
    QFETCH(int, set);
    QFETCH(int, shown);
    SpinField field;
    field.setFieldRange(1, 100);
    field.setFieldValue(set);
    QCOMPARE(field.fieldValue(), shown);
    QCOMPARE(edit(&field)->text(), QString::number(shown));
}

void TestFields::spinLeavingClamps_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("afterLeaving");
    QTest::newRow("above") << "500" << 100;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("inside") << "55" << 55;
}

// Typed text is clamped when the focus leaves. Starting at 100 makes the clamped result of 500
// equal to the value set before, so a field that redraws only on a changed value would fail by
// still showing 500.
void TestFields::spinLeavingClamps()
{
    QFETCH(QString, typed);
    QFETCH(int, afterLeaving);
    QWidget window;
    auto *field = new SpinField(&window);
    field->setFieldRange(1, 100);
    field->setFieldValue(100); // a typed 500 must still show 100 afterwards
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->setFocus();
    edit(field)->selectAll();
    QTest::keyClick(edit(field), Qt::Key_Backspace);
    QTest::keyClicks(edit(field), typed);
    other->setFocus();
    // The clamping hangs on the focus change, so the text is read only once the other widget
    // really has the focus.
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(edit(field)->text(), QString::number(afterLeaving));
    QCOMPARE(field->fieldValue(), afterLeaving);
}

// Equal bounds mean no limits: 1234 stays, where an ordinary clamp to 5..5 would give 5.
void TestFields::spinWithEqualBoundsDoesNotClamp()
{
    SpinField field;
    field.setFieldRange(5, 5);
    field.setFieldValue(1234);
    QCOMPARE(field.fieldValue(), 1234);
}

// Holds for the first fill and for a refill after "c" was selected. A plain QComboBox would make
// the first item inserted into an empty list current.
void TestFields::listRebuildSelectsNothing()
{
    ListField field;
    field.setItems({"a", "b", "c"});
    QCOMPARE(field.itemIndex(), -1);
    QCOMPARE(field.text(), QString());
    field.setItemIndex(2);
    field.setItems({"x", "y"});
    QCOMPARE(field.itemIndex(), -1);
    QCOMPARE(field.text(), QString());
}

void TestFields::listIndexOutsideSelectsNothing_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << 0 << "a";
    QTest::newRow("last") << 2 << 2 << "c";
    QTest::newRow("count") << 3 << -1 << "";
    QTest::newRow("minus one") << -1 << -1 << "";
    QTest::newRow("negative") << -14 << -1 << "";
    QTest::newRow("far above") << 240 << -1 << "";
}

void TestFields::listIndexOutsideSelectsNothing()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(QString, text);
    ListField field;
    field.setItems({"a", "b", "c"});
    // Starting from a valid selection shows that a bad index clears it, rather than leaving it as
    // it was.
    field.setItemIndex(1);
    field.setItemIndex(index);
    QCOMPARE(field.itemIndex(), expected);
    QCOMPARE(field.text(), text);
}

void TestFields::listOnlyTheUserRunsTheChangeHandler()
{
    ListField field;
    QSignalSpy changed(&field, &ListField::userChanged);
    field.setItems({"a", "b", "c"});
    field.setItemIndex(1);
    field.setItemIndex(7);
    // Checked before any key is sent, so the single signal counted at the end belongs to the key
    // press alone.
    QCOMPARE(changed.count(), 0);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_Down); // the user picks the next item
    QCOMPARE(changed.count(), 1);
}

// Unlike ListField, a refill drops the selection but keeps the text, whether typed ("10") or taken
// from an item ("39"), even when the new list doesn't contain it.
void TestFields::editableRebuildKeepsText()
{
    EditableListField field;
    field.setItems({"18", "19"});
    QCOMPARE(field.itemIndex(), -1);
    QCOMPARE(field.text(), QString());
    field.setText("10");
    field.setItems({"38", "39", "40"});
    QCOMPARE(field.text(), QString("10"));
    QCOMPARE(field.itemIndex(), -1);
    field.setItemIndex(1);
    field.setItems({"18", "19"});
    QCOMPARE(field.text(), QString("39"));
    QCOMPARE(field.itemIndex(), -1);
}

void TestFields::editableSelectionRules()
{
    EditableListField field;
    field.setItems({"38", "39", "40"});
    field.setText("77");
    field.setItemIndex(-1); // no selection asked while none: the text stays
    QCOMPARE(field.text(), QString("77"));
    // A valid index does replace typed text: 77 gives way to item 2, "40".
    field.setItemIndex(2);
    QCOMPARE(field.text(), QString("40"));
    QCOMPARE(field.itemIndex(), 2);
}

void TestFields::editableKeyFilterAndChangeSignal()
{
    EditableListField field;
    field.setItems({"38", "39"});
    // Character 8 is Backspace; the filter accepts it beside the digits.
    field.setKeyFilter([](QChar c) { return c.isDigit() || c == QChar(8); });
    QSignalSpy changed(&field, &EditableListField::userChanged);
    field.setText("4");
    field.setItemIndex(0);
    QCOMPARE(changed.count(), 0);
    field.show();
    // Waits for an active window, not just an exposed one, because without one the application has
    // no focus widget to type into.
    QVERIFY(QTest::qWaitForWindowActive(&field));
    // Click into the text and type where the keys go: the focused widget.
    QTest::mouseClick(edit(&field), Qt::LeftButton);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused == &field || field.isAncestorOf(focused));
    // The click may have put the cursor anywhere in "38"; End makes the 5 land after it. Of "a5.-"
    // only the 5 passes, giving "385" and one signal, so refused keys don't signal.
    QTest::keyClick(focused, Qt::Key_End);
    QTest::keyClicks(focused, "a5.-");
    QCOMPARE(field.text(), QString("385"));
    QCOMPARE(changed.count(), 1);
    QTest::keyClick(focused, Qt::Key_Backspace);
    QCOMPARE(field.text(), QString("38"));
    QCOMPARE(changed.count(), 2);
    QTest::keyClick(focused, Qt::Key_Left); // editing keys type nothing and pass
    QTest::keyClicks(focused, "7");
    QCOMPARE(field.text(), QString("378"));
    QTest::keyClick(focused, Qt::Key_Return); // Enter adds no item
    QCOMPARE(field.count(), 2);
}

QTEST_MAIN(TestFields)
#include "tst_fields.moc"
