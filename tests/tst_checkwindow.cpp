// The settings check in the window: frames and tooltips on the fields a
// finding concerns, after a Load, a connection to torvik-sim and a READ from
// it, and typing; the count on the hint line; Controller > Check
// Settings... with its go-to-field, its pack and region remembered.

#include "CheckMarkers.h"
#include "CheckSettingsWindow.h"
#include "FileTesting.h"
#include "Language.h"
#include "ListField.h"
#include "QtSerialComm.h"
#include "RecordingComm.h"
#include "SimProcess.h"
#include "SpinField.h"
#include "TestWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

namespace {

const QString ShippedProfile = QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el");

// The frame's severity around a field, or "" when it has none.
QString marker(const TestWindow &w, const QString &field)
{
    auto *frame = w.form->findChild<QFrame *>(QStringLiteral("mrk") + field);
    return frame && !frame->isHidden() ? frame->property("severity").toString() : QString();
}

QString hint(const TestWindow &w) { return w.find<QLabel>("lbHint")->text(); }

// Types `text` over the contents of a field, as a user who comes back to the
// main window and selects all first.
void typeInto(TestWindow &w, int page, const QString &field, const QString &text)
{
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.find<QTabWidget>("pctrlProfile")->setCurrentIndex(page);
    QWidget *f = w.find(field);
    f->setFocus(Qt::TabFocusReason);
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused == f || f->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, text);
}

CheckSettingsWindow *openCheckWindow(TestWindow &w)
{
    w.find<QAction>("mnCheckSettings")->trigger();
    CheckSettingsWindow *window = w.form->checkWindow();
    if (window && !QTest::qWaitForWindowExposed(window, 10000))
        return nullptr;
    return window;
}

// The finding rows of the list by group: "Errors (1)/<message>".
QStringList rows(const QTreeWidget *list)
{
    QStringList result;
    for (int g = 0; g < list->topLevelItemCount(); ++g)
        for (int i = 0; i < list->topLevelItem(g)->childCount(); ++i)
            result << list->topLevelItem(g)->text(0) + u'/' + list->topLevelItem(g)->child(i)->text(0);
    return result;
}

} // namespace

class TestCheckWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void markersFollowLoadConnectReadAndTyping();
    void checkWindowGoesToTheField();
    void packAndRegionAreRemembered();
    void noBoxOnTheWayToTheController();
};

void TestCheckWindow::initTestCase()
{
    Language::install(QStringLiteral("en")); // as the program starts: "1 error", "2 errors"
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(QFileInfo::exists(ShippedProfile));
    QVERIFY2(QFileInfo(SimProcess::program()).isExecutable(), "torvik-sim is not built");
}

void TestCheckWindow::init()
{
    userSettings()->clear();
}

void TestCheckWindow::markersFollowLoadConnectReadAndTyping()
{
    // A 36 V controller for 20 A at most; it holds 20 A and a cut-off it allows.
    SimProcess sim;
    const QString device = sim.start({"--no-pacing", "--nominal-voltage", "1", "--max-current", "20"});
    QVERIFY(!device.isEmpty());
    TestWindow w(std::make_unique<QtSerialComm>(), ProgramOptions{{device}, false});
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));

    // The shipped 48 V profile (25 A, cut-off 42 V) loads without a finding:
    // no controller is known yet.
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    QTRY_COMPARE(w.spin("speBasCurrLim")->fieldValue(), 25);
    QTRY_COMPARE(marker(w, "speBasCurrLim"), QString());
    QCOMPARE(marker(w, "cbbBasLowBat"), QString());
    QCOMPARE(hint(w), QString());

    // Connected: both are errors at once, named in the tooltips and counted.
    w.click("btnPortConnect");
    QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("lbMaxCurr")->text(), QString("20Amps"), 10000);
    QTRY_COMPARE(marker(w, "speBasCurrLim"), QString("error"));
    QCOMPARE(marker(w, "cbbBasLowBat"), QString("error"));
    QVERIFY2(w.find("speBasCurrLim")->toolTip().contains("Current Limit 25 A is above the controller&#x27;s maximum current 20 A")
                 || w.find("speBasCurrLim")->toolTip().contains("Current Limit 25 A is above the controller's maximum current 20 A"),
             qPrintable(w.find("speBasCurrLim")->toolTip()));
    QVERIFY2(w.find("cbbBasLowBat")->toolTip().contains("36V controller allows (28 to 32 V)"),
             qPrintable(w.find("cbbBasLowBat")->toolTip()));
    QCOMPARE(hint(w), QString("Settings check: 2 errors (Controller > Check Settings...)."));

    // READ brings the controller's own values: both errors go.
    w.click("btnBasRead");
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts(), QStringList{"Basic flash read successful"}, 10000);
    QTRY_COMPARE(w.spin("speBasCurrLim")->fieldValue(), 20);
    QTRY_COMPARE(marker(w, "speBasCurrLim"), QString());
    QVERIFY(!w.find("speBasCurrLim")->toolTip().contains("above the controller"));
    QCOMPARE(marker(w, "cbbBasLowBat"), QString());
    QCOMPARE(hint(w), QString());

    // Typing a start voltage above the end voltage marks both at once; a
    // falling assist level is amber.
    typeInto(w, 2, "speThrStartVolt", "40");
    QTRY_COMPARE(marker(w, "speThrStartVolt"), QString("error"));
    QCOMPARE(marker(w, "speThrEndVolt"), QString("error"));
    QVERIFY2(w.find("speThrEndVolt")->toolTip().contains("Start Voltage 4.0 V is not below End Voltage 3.5 V"),
             qPrintable(w.find("speThrEndVolt")->toolTip()));
    typeInto(w, 0, "speBasAssist6CurrLim", "5");
    QTRY_COMPARE(marker(w, "speBasAssist6CurrLim"), QString("warning"));
    QCOMPARE(hint(w), QString("Settings check: 1 error, 1 warning (Controller > Check Settings...)."));
    typeInto(w, 2, "speThrStartVolt", "12");
    QTRY_COMPARE(marker(w, "speThrStartVolt"), QString());
    QCOMPARE(marker(w, "speThrEndVolt"), QString());

    // Loading the 48 V profile while the 36 V controller is connected marks
    // its cut-off and current at once, before anything is written.
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    QTRY_COMPARE(marker(w, "cbbBasLowBat"), QString("error"));
    QCOMPARE(marker(w, "speBasCurrLim"), QString("error"));
    QCOMPARE(marker(w, "speBasAssist6CurrLim"), QString());
}

void TestCheckWindow::checkWindowGoesToTheField()
{
    TestWindow w(std::make_unique<RecordingComm>());
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    typeInto(w, 0, "speBasAssist7SpdLim", "20");
    w.find<QTabWidget>("pctrlProfile")->setCurrentIndex(2);

    CheckSettingsWindow *check = openCheckWindow(w);
    QVERIFY(check);
    QTRY_COMPARE(rows(check->list()), QStringList{"Warnings (1)/Assist 7 Speed Limit 20% is below Assist 6's 90%: the "
                                                  "help falls as the level rises."});
    auto *goTo = check->findChild<QPushButton *>("btnChkGoTo");
    QVERIFY(!goTo->isEnabled());

    // The user moves down the list to the finding and presses the button.
    check->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(check));
    check->list()->setFocus();
    QTest::keyClick(check->list(), Qt::Key_Home);
    QTest::keyClick(check->list(), Qt::Key_Down);
    QVERIFY(goTo->isEnabled());
    QTest::mouseClick(goTo, Qt::LeftButton);
    QCOMPARE(w.find<QTabWidget>("pctrlProfile")->currentIndex(), 0);
    QCOMPARE(w.form->focusWidget(), w.find("speBasAssist7SpdLim"));

    // The user types at once where the cursor went; the list follows.
    QWidget *focused = w.form->focusWidget();
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused, "95");
    QTRY_COMPARE(rows(check->list()), QStringList());
    QVERIFY(!goTo->isEnabled());
}

void TestCheckWindow::packAndRegionAreRemembered()
{
    {
        TestWindow w(std::make_unique<RecordingComm>());
        w.dialogs.answerFileDialog(ShippedProfile);
        w.find<QAction>("mnLoad")->trigger();
        w.list("cbbPASSpdLim")->setItemIndex(16); // 30 km/h
        CheckSettingsWindow *check = openCheckWindow(w);
        QVERIFY(check);
        check->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(check));

        auto *cells = check->findChild<QSpinBox *>("speChkCells");
        cells->setFocus();
        QTest::keyClick(cells, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cells, "15");
        auto *region = check->findChild<QComboBox *>("cbbChkRegion");
        region->setFocus();
        QTest::keyClick(region, Qt::Key_Down); // no region -> EU

        QTRY_COMPARE(userSettings()->value("checks/pack").toString(), QString("15S-li-ion"));
        QCOMPARE(userSettings()->value("checks/region").toString(), QString("eu"));
        const QString heading = check->findChild<QLabel *>("lbChkHeading")->text();
        QVERIFY2(heading.contains("15 cells in series, Li-ion") && heading.contains("Region: EU"), qPrintable(heading));
        // 42 V on 15 Li-ion cells is 2.80 V a cell; 30 km/h breaks the EU's 25.
        QCOMPARE(marker(w, "cbbBasLowBat"), QString("warning"));
        QCOMPARE(marker(w, "cbbPASSpdLim"), QString("error"));
        QVERIFY(rows(check->list()).first().startsWith("Errors (1)/Pedal assist Speed Limit 30 km/h is above 25 km/h"));
    }

    // A new window checks against what was chosen, and shows it.
    TestWindow w(std::make_unique<RecordingComm>());
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    w.list("cbbPASSpdLim")->setItemIndex(16);
    QTRY_COMPARE(marker(w, "cbbPASSpdLim"), QString("error"));
    CheckSettingsWindow *check = openCheckWindow(w);
    QVERIFY(check);
    QCOMPARE(check->findChild<QSpinBox *>("speChkCells")->value(), 15);
    QCOMPARE(check->findChild<QComboBox *>("cbbChkRegion")->currentText(), QString("EU"));
}

// Findings never raise a box or stop a command: with an error in the
// editor, WRITE sends as before.
void TestCheckWindow::noBoxOnTheWayToTheController()
{
    ConnectedWindow c;
    TestWindow &w = *c.window;
    w.dialogs.answerFileDialog(ShippedProfile);
    w.find<QAction>("mnLoad")->trigger();
    typeInto(w, 2, "speThrStartVolt", "40");
    QTRY_COMPARE(marker(w, "speThrStartVolt"), QString("error"));
    c.comm->events.clear();
    w.click("btnThrWrite");
    QTRY_VERIFY(!c.comm->writes().isEmpty());
    QCOMPARE(c.comm->writes().last().mid(3, 2), QByteArray::fromHex("2823"));
    QCOMPARE(w.dialogs.texts(), QStringList());
}

QTEST_MAIN(TestCheckWindow)
#include "tst_checkwindow.moc"
