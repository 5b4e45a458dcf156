// The main window as the user finds it after start, and the whole program
// path against the built-in demo controller.
#include "BlockEditor.h"
#include "EditableListField.h"
#include "ListField.h"
#include "PortList.h"
#include "ProgramOptions.h"
#include "RecordingComm.h"
#include "Replies.h"
#include "SpinField.h"
#include "TestWindow.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// Object names of the two buttons on each of the three settings pages and the two for the whole
// flash. The tests loop over this list to check that they turn on and off together, so a button
// missing here is not checked for that.
const QStringList BlockButtons{"btnBasRead", "btnBasWrite", "btnPASRead", "btnPASWrite",
                               "btnThrRead", "btnThrWrite", "btnReadFlash", "btnWriteFlash"};

} // namespace

// Each test builds its own TestWindow, so no state passes from one test to the next. Most run on a
// RecordingComm: the test clicks, then plays the controller by injecting replies, and reads the
// widgets and the recorded dialogs. demoControllerEndToEnd uses the real factory instead and has
// to wait for answers. Qt Test runs the private slots in this order and calls a slot ending in
// _data first, to fill the rows for its namesake.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void startState();
    void layout_data();
    void layout();
    void tooltipsAndCaptions_data();
    void tooltipsAndCaptions();
    void menuShortcuts_data();
    void menuShortcuts();
    void wheelList();
    void portListWithOptions();
    void rescanSelectsTheFirstPort();
    void logoWithAndWithoutFile();
    void lowBatteryTyping_data();
    void lowBatteryTyping();
    void lowBatteryDecoding_data();
    void lowBatteryDecoding();
    void disconnectKeepsLabelsAndDisablesButtons();
    void demoControllerEndToEnd();
    void exitClosesTheWindow();
};

void TestMainWindow::startState()
{
    TestWindow w(std::make_unique<RecordingComm>());
    QCOMPARE(w.form->windowTitle(), QString("Torvik Programmer"));
    // This is the sum of the two parts checked in layout(): pages 417 wide plus panel 261 wide
    // make 678, both 586 high.
    QCOMPARE(w.form->centralWidget()->size(), QSize(678, 586));
    QVERIFY(w.find<QPushButton>("btnPortConnect")->isEnabled());
    QVERIFY(!w.find<QPushButton>("btnPortDisconnect")->isEnabled());
    for (const QString &name : BlockButtons)
        QVERIFY2(!w.find<QPushButton>(name)->isEnabled(), qPrintable(name));
    QVERIFY(!w.find<QAction>("mnSave")->isEnabled());
    QVERIFY(!w.find<QAction>("mnBackUp")->isEnabled());
    QVERIFY(!w.find<QAction>("mnVerify")->isEnabled());
    // Starting the program must not begin a connection or leave an operation queued; both wait for
    // the user.
    QVERIFY(!w.form->session().timerConnect().isActive());
    QCOMPARE(w.form->session().nextOp(), NextOp::None);
    QCOMPARE(w.find<QTabWidget>("pctrlProfile")->currentIndex(), 0);
    QVERIFY(w.form->minimumSize() == w.form->maximumSize()); // fixed border
    QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const char *label : {"lbManuf", "lbModel", "lbHWVer", "lbFWVer", "lbNomVolt", "lbMaxCurr"})
        QCOMPARE(w.find<QLabel>(label)->text(), QString());
}

void TestMainWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    // geometry() counts from the widget's parent, not from the window, which is why cbbBasLowBat
    // and speThrStartVolt can both be at (147, 12).
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("pages") << "pctrlProfile" << QRect(0, 0, 417, 586);
    QTest::newRow("panel") << "pGeneral" << QRect(417, 0, 261, 586);
    QTest::newRow("logo") << "imgLogo" << QRect(3, 0, 254, 113);
    QTest::newRow("comm group") << "gbCommIF" << QRect(12, 116, 237, 113);
    QTest::newRow("port list") << "cbbPort" << QRect(81, 30, 120, 21);
    QTest::newRow("rescan") << "imgSearchPorts" << QRect(208, 32, 16, 16);
    QTest::newRow("connect") << "btnPortConnect" << QRect(18, 66, 100, 25);
    QTest::newRow("disconnect") << "btnPortDisconnect" << QRect(124, 66, 100, 25);
    QTest::newRow("info group") << "gbControllerInfo" << QRect(12, 242, 237, 217);
    QTest::newRow("max current") << "lbMaxCurr" << QRect(107, 182, 110, 16);
    QTest::newRow("read flash") << "btnReadFlash" << QRect(20, 538, 100, 25);
    QTest::newRow("write flash") << "btnWriteFlash" << QRect(141, 538, 100, 25);
    QTest::newRow("basic read") << "btnBasRead" << QRect(85, 502, 89, 25);
    QTest::newRow("basic write") << "btnBasWrite" << QRect(235, 502, 89, 25);
    QTest::newRow("low battery") << "cbbBasLowBat" << QRect(147, 12, 100, 21);
    QTest::newRow("assist 9 speed") << "speBasAssist9SpdLim" << QRect(283, 372, 100, 22);
    QTest::newRow("speed meter type") << "cbbBasSpdMtrType" << QRect(147, 402, 150, 21);
    QTest::newRow("wheel") << "cbbBasWheelDiam" << QRect(147, 462, 100, 21);
    QTest::newRow("pas sensor") << "cbbPASPedalSensType" << QRect(245, 12, 148, 21);
    QTest::newRow("pas keep current") << "spePASKeepCurr" << QRect(245, 312, 148, 22);
    QTest::newRow("thr start volt") << "speThrStartVolt" << QRect(147, 12, 148, 22);
    QTest::newRow("thr start current") << "speThrStartCurr" << QRect(147, 162, 148, 22);
}

void TestMainWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    TestWindow w(std::make_unique<RecordingComm>());
    QWidget *widget = w.find(name);
    // A failed QVERIFY2 returns from the test, so a renamed widget is reported by name and never
    // dereferenced as null.
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
}

void TestMainWindow::tooltipsAndCaptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tooltip");
    QTest::newRow("connect") << "btnPortConnect" << "Connect" << "Connect to selected COM port";
    QTest::newRow("disconnect") << "btnPortDisconnect" << "Disconnect" << "";
    QTest::newRow("read flash") << "btnReadFlash" << "Read Flash" << "Read all settings from controller";
    QTest::newRow("write flash") << "btnWriteFlash" << "Write Flash" << "Write all settings to controller";
    QTest::newRow("bas read") << "btnBasRead" << "READ" << "Read Basic settings from controller";
    QTest::newRow("bas write") << "btnBasWrite" << "WRITE" << "Write Basic settings to controller";
    QTest::newRow("pas read") << "btnPASRead" << "READ" << "Read Pedal Assist settings from controller";
    QTest::newRow("pas write") << "btnPASWrite" << "WRITE" << "Write Pedal Assist settings to controller";
    QTest::newRow("thr read") << "btnThrRead" << "READ" << "Read Throttle settings from controller";
    QTest::newRow("thr write") << "btnThrWrite" << "WRITE" << "Write Throttle settings to controller";
}

void TestMainWindow::tooltipsAndCaptions()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, tooltip);
    TestWindow w(std::make_unique<RecordingComm>());
    auto *button = w.find<QPushButton>(name);
    QVERIFY2(button, qPrintable(name));
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->toolTip(), tooltip);
    QVERIFY(button->font().bold());
}

void TestMainWindow::menuShortcuts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // An empty QKeySequence is a check too: the command must have no shortcut, so adding one means
    // changing its row.
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("save") << "mnSave" << "&Save" << QKeySequence(Qt::CTRL | Qt::Key_S);
    QTest::newRow("save as") << "mnSaveAs" << "Save &As..." << QKeySequence();
    QTest::newRow("load") << "mnLoad" << "&Load" << QKeySequence(Qt::CTRL | Qt::Key_L);
    QTest::newRow("compare with file") << "mnCompareFile" << "Compare with &File..." << QKeySequence();
    QTest::newRow("open backups folder") << "mnOpenBackupsFolder" << "Open &Backups Folder" << QKeySequence();
    QTest::newRow("exit") << "mnExit" << "E&xit" << QKeySequence(Qt::ALT | Qt::Key_X);
    QTest::newRow("back up") << "mnBackUp" << "&Back Up..." << QKeySequence();
    QTest::newRow("verify") << "mnVerify" << "&Verify" << QKeySequence();
    QTest::newRow("help file") << "mnHelpFile" << "&Help File" << QKeySequence(Qt::Key_F1);
    QTest::newRow("about") << "mnAbout" << "&About" << QKeySequence();
    QTest::newRow("support file") << "mnSaveSupportFile" << "Save &Support File..." << QKeySequence();
}

void TestMainWindow::menuShortcuts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    TestWindow w(std::make_unique<RecordingComm>());
    auto *action = w.find<QAction>(name);
    QVERIFY2(action, qPrintable(name));
    // text() still holds the ampersand, so this also pins the letter that opens the command from
    // the keyboard.
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut(), shortcut);
}

void TestMainWindow::wheelList()
{
    TestWindow w(std::make_unique<RecordingComm>());
    ListField *wheel = w.list("cbbBasWheelDiam");
    QStringList items;
    for (int i = 0; i < wheel->count(); ++i)
        items << wheel->itemText(i);
    // The order counts as well as the contents. "700C" sits between 27 and 28, so an index is not
    // simply the size minus 16: "27" is at index 11, but "28" is at 13.
    QCOMPARE(items, (QStringList{"16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "700C",
                                 "28", "29", "30"}));
}

void TestMainWindow::portListWithOptions()
{
    // The options are filled by position: extra port names first, then whether the demo port is
    // offered.
    TestWindow w(std::make_unique<RecordingComm>(), ProgramOptions{{"/dev/rfcomm0", "ttyX9"}, true});
    ListField *ports = w.list("cbbPort");
    // Just a lower bound, as more ports may follow the three whose places are checked below.
    QVERIFY(ports->count() >= 3);
    QCOMPARE(ports->itemText(0), demoPortName());
    QCOMPARE(ports->itemText(1), QString("/dev/rfcomm0"));
    QCOMPARE(ports->itemText(2), QString("ttyX9"));
    QCOMPARE(ports->itemIndex(), 0);

    TestWindow plain(std::make_unique<RecordingComm>());
    // Without the demo option the demo port must not be listed at all; findText() gives -1 for
    // that.
    QCOMPARE(plain.list("cbbPort")->findText(demoPortName()), -1);
}

void TestMainWindow::rescanSelectsTheFirstPort()
{
    TestWindow w(std::make_unique<RecordingComm>(), ProgramOptions{{"ttyA", "ttyB"}, false});
    ListField *ports = w.list("cbbPort");
    // Move away from the first entry, or the check below would pass even if the click did nothing.
    ports->setItemIndex(1);
    QTest::mouseClick(w.find("imgSearchPorts"), Qt::LeftButton);
    QCOMPARE(ports->itemIndex(), 0);
    QCOMPARE(ports->text(), QString("ttyA"));
}

void TestMainWindow::logoWithAndWithoutFile()
{
    TestWindow builtIn(std::make_unique<RecordingComm>());
    auto *logo = builtIn.find<QLabel>("imgLogo");
    QCOMPARE(logo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(logo, Qt::LeftButton);
    // The click ends up in the dialogs' list of opened addresses, where the test can count it.
    QCOMPARE(builtIn.dialogs.openedUrls.size(), 1);
    QVERIFY(builtIn.dialogs.openedUrls.first().scheme().startsWith("http"));

    // With false the test shows the window itself, further down. That leaves time to put a picture
    // into the window's own folder first.
    TestWindow custom(std::make_unique<RecordingComm>(), {}, false);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // save() creates no folders, so a missing bin folder fails here and not later as a wrong logo.
    QVERIFY(picture.save(custom.dir.filePath("bin/logo.png")));
    custom.form->show();
    logo = custom.find<QLabel>("imgLogo");
    QCOMPARE(logo->cursor().shape(), Qt::ArrowCursor);
    // The picture keeps its own 40 by 20 pixels although the label is 254 by 113. A custom logo is
    // also no link: plain arrow cursor, and a click opens nothing.
    QCOMPARE(logo->pixmap().size(), QSize(40, 20));
    QTest::mouseClick(logo, Qt::LeftButton);
    QVERIFY(custom.dialogs.openedUrls.isEmpty());
}

void TestMainWindow::lowBatteryTyping_data()
{
    // "start" is set by code, "keys" are then typed at its end; "text" and "errors" are the
    // field's content and the message boxes expected afterwards.
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("errors");
    // The allowed range is 38 to 45. A typed 4 lies below it and becomes 38 at once; in the next
    // row 45 followed by 0 makes 450, which is cut to 45.
    QTest::newRow("4 becomes first item") << "" << "4" << "38" << QStringList{};
    QTest::newRow("450 becomes last item") << "45" << "0" << "45" << QStringList{};
    // A "4" set by code stays as it is, unlike a typed one. The x is dropped without a message,
    // and the 1 then makes 41, which is in range.
    QTest::newRow("letters discarded") << "4" << "x1" << "41" << QStringList{};
    // "4" turns into "38" at once, so "1" then makes "381", cut to "45".
    QTest::newRow("41 typed from empty") << "" << "41" << "45" << QStringList{};
    // An emptied field is not filled with a replacement value: it stays empty and a message box
    // appears.
    QTest::newRow("deleting the last digit")
        << "4" << "\b" << "" << QStringList{"'' is not a valid integer value."};
}

void TestMainWindow::lowBatteryTyping()
{
    QFETCH(QString, start);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, errors);
    auto owned = std::make_unique<RecordingComm>();
    // The window takes over ownership below, so keep a plain pointer for injecting replies. It is
    // valid only as long as w lives.
    RecordingComm *comm = owned.get();
    TestWindow w(std::move(owned));
    w.click("btnPortConnect");
    comm->inject(Replies::info("TRVK", "M350", "10", "2103", 2, 25)); // "48-52V": 38 to 45
    EditableListField *field = w.lowBattery();
    field->setText(start);
    // Key events go to the focused widget, and there is none until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    // Click into the text and type where the keys go: the focused widget.
    QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
    QVERIFY(field->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == field);
    // The click puts the cursor wherever it hits. End moves it behind the text, so that "45" and a
    // typed 0 give 450.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    // Send one key at a time, since the field may correct its text after each of them.
    for (QChar c : keys) {
        if (c == QChar(8))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        else
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(w.dialogs.texts(), errors);
}

void TestMainWindow::lowBatteryDecoding_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // The items run from 38 to 45, so 42 is at index 42 - 38 = 4.
    QTest::newRow("42 is an item") << 42 << "42" << 4;
    // 30 is not in the list, so the field keeps the "10" it had before the read and no item is
    // selected.
    QTest::newRow("30 keeps the text") << 30 << "10" << -1;
}

void TestMainWindow::lowBatteryDecoding()
{
    QFETCH(int, byte);
    QFETCH(QString, text);
    QFETCH(int, index);
    auto owned = std::make_unique<RecordingComm>();
    RecordingComm *comm = owned.get();
    TestWindow w(std::move(owned));
    w.click("btnPortConnect");
    comm->inject(Replies::info("TRVK", "M350", "10", "2103", 2, 25));
    // A text that neither row sends: it shows whether the reply replaced the field's content or
    // left it alone.
    w.lowBattery()->setText("10");
    w.click("btnBasRead");
    QByteArray payload = Replies::basicPayload();
    // The first payload byte carries the low battery value; the rest stays as the standard reply
    // has it.
    payload[0] = char(byte);
    // Announce the box before injecting the reply, because handling the reply is what shows it.
    w.dialogs.expectBoxes({QStringLiteral("Basic flash read successful")});
    comm->inject(Replies::read(0x52, payload));
    QVERIFY(w.dialogs.allExpectedShown());
    QCOMPARE(w.lowBattery()->text(), text);
    QCOMPARE(w.lowBattery()->itemIndex(), index);
    // 38 to 45 are eight items; a value outside the list must not be added to it.
    QCOMPARE(w.lowBattery()->count(), 8);
}

void TestMainWindow::disconnectKeepsLabelsAndDisablesButtons()
{
    auto owned = std::make_unique<RecordingComm>();
    RecordingComm *comm = owned.get();
    TestWindow w(std::move(owned));
    w.click("btnPortConnect");
    QVERIFY(!w.find<QPushButton>("btnPortConnect")->isEnabled());
    // An open port is not enough: the block buttons stay off until the controller's info reply
    // arrives.
    for (const QString &name : BlockButtons)
        QVERIFY(!w.find<QPushButton>(name)->isEnabled());
    comm->inject(Replies::info());
    QVERIFY(w.find<QPushButton>("btnPortDisconnect")->isEnabled());
    for (const QString &name : BlockButtons)
        QVERIFY2(w.find<QPushButton>(name)->isEnabled(), qPrintable(name));
    QCOMPARE(w.find<QLabel>("lbMaxCurr")->text(), QString("25Amps"));

    w.click("btnPortDisconnect");
    QVERIFY(!comm->isOpen());
    QVERIFY(w.find<QPushButton>("btnPortConnect")->isEnabled());
    QVERIFY(!w.find<QPushButton>("btnPortDisconnect")->isEnabled());
    for (const QString &name : BlockButtons)
        QVERIFY(!w.find<QPushButton>(name)->isEnabled());
    // The labels still describe the last controller after disconnecting; only the buttons go back
    // to their state at start.
    QCOMPARE(w.find<QLabel>("lbMaxCurr")->text(), QString("25Amps"));
    QCOMPARE(w.find<QLabel>("lbNomVolt")->text(), QString("48-52V"));

    // A new connection leaves the block buttons off until the reply.
    w.click("btnPortConnect");
    for (const QString &name : BlockButtons)
        QVERIFY(!w.find<QPushButton>(name)->isEnabled());
}

void TestMainWindow::demoControllerEndToEnd()
{
    const ProgramOptions options{{}, true};
    // The factory and the window get the same options, so the demo port is both offered in the
    // list and answered.
    TestWindow w(createSerialComm(options), options);
    QCOMPARE(w.list("cbbPort")->text(), demoPortName());
    w.click("btnPortConnect");
    // The demo controller does not answer within the click, so keep the event loop running until
    // the label changes or the time is up.
    QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("lbManuf")->text(), QString("TRVK"), 5000);
    QTRY_VERIFY(w.find<QPushButton>("btnReadFlash")->isEnabled());

    w.click("btnReadFlash");
    // texts() collects every box since the window was built, so the later steps wait for a count
    // of 2 and then 3.
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts(), QStringList{"Flash read successful"}, 10000);
    QCOMPARE(w.form->session().nextOp(), NextOp::None);

    // What is written is read back.
    w.spin("speThrStartCurr")->setFieldValue(33);
    w.click("btnThrWrite");
    // Wait for the count before looking at last(), which until then is still the message of the
    // flash read.
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts().size(), 2, 5000);
    QCOMPARE(w.dialogs.texts().last(), QString("Throttle Handle flash write successful"));
    // Overwrite the field, so that the 33 found at the end can only have come back from the
    // controller.
    w.spin("speThrStartCurr")->setFieldValue(1);
    w.click("btnThrRead");
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts().size(), 3, 5000);
    QCOMPARE(w.spin("speThrStartCurr")->fieldValue(), 33);
}

void TestMainWindow::exitClosesTheWindow()
{
    TestWindow w(std::make_unique<RecordingComm>());
    QVERIFY(w.form->isVisible());
    w.find<QAction>("mnExit")->trigger();
    // Checked without waiting, so the command has to close the window before trigger() returns.
    QVERIFY(!w.form->isVisible());
}

// Supplies main() with an application object and runs the class. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
