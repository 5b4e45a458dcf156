// The three tabs as the user sees them: what a read reply shows in each
// field (spins clamp, lists select or show nothing), what the fields send,
// the numbers under any locale and the keyboard focus order.
#include "BlockEditor.h"
#include "EditableListField.h"
#include "ListField.h"
#include "ProfileTesting.h"
#include "RecordingComm.h"
#include "Replies.h"
#include "SpinField.h"
#include "TestWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace Replies;

namespace {

// Drives the main form without a real controller: replies are injected into a recording port, the
// fields are read, set or tabbed through, and the bytes a WRITE button sends are compared.
// Connected carries this: read() fills a tab from a payload, shown() gives a field back as text
// and sent() clicks a button and unwraps the frame. Each data row builds its own Connected, so no
// field value carries over to the next. The tests that call tabThrough() must first make the form
// the active window, because it follows the keyboard focus.
struct Connected : ConnectedWindow {
    // Shows what a read reply with `payload` puts in the fields.
    void read(int block, const QByteArray &payload)
    {
        // No READ button is clicked here, so the session has to be told that a block read is
        // pending before the reply arrives.
        window->form->session().setNextOp(NextOp::ReadBlock);
        const BlockSpec &table = blockSpec(BlockCode(block));
        // Registered ahead of the reply, since the box comes up while inject() runs and
        // allExpectedShown() is asked straight after it, without waiting.
        window->dialogs.expectBoxes({table.displayName() + QStringLiteral(" flash read successful")});
        comm->inject(Replies::read(block, payload));
        QVERIFY(window->dialogs.allExpectedShown());
    }

    QString shown(const QString &name) const
    {
        // The lookups are tried in turn. A spin gives its number through QString::number, which
        // writes plain digits under any locale; a list gives its text, empty when nothing is
        // selected.
        if (auto *spin = window->spin(name))
            return QString::number(spin->fieldValue());
        if (auto *list = window->list(name))
            return list->text();
        // Any name that is neither a spin nor a list ends up here and gets the low battery text.
        return window->lowBattery()->text();
    }

    // The payload the WRITE button of `block` sends.
    QByteArray sent(const QString &writeButton)
    {
        // Drops the traffic recorded so far, the earlier read included, so a write found below can
        // only come from this click.
        comm->events.clear();
        window->click(writeButton);
        const QList<QByteArray> writes = comm->writes();
        // The payload sits behind three leading bytes and before one closing byte: a throttle
        // payload of 6 bytes travels in a frame of 10, and mid(3, 6) cuts it out. If the click
        // sent nothing, the result is empty.
        return writes.isEmpty() ? QByteArray() : writes.last().mid(3, writes.last().size() - 4);
    }
};

// Takes the payload by value, so the caller's copy stays as it was and calls can be nested to
// change two bytes. The index must lie inside the payload; of the value only the low eight bits
// are kept.
QByteArray withByte(QByteArray payload, int index, int value)
{
    payload[index] = char(value);
    return payload;
}

// Clicks the tab of `page`, gives `first` the focus as Tab would and presses
// Tab on the focused widget until the focus leaves the page or comes round:
// the page's controls in the order they had the focus.
QStringList tabThrough(TMainForm &form, int page, const QString &first)
{
    auto *pages = form.findChild<QTabWidget *>(QStringLiteral("pctrlProfile"));
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QWidget *pageWidget = pages->widget(page);
    // The text comes back as the only entry, so a caller that compares or counts the list fails
    // and shows why.
    if (pages->currentWidget() != pageWidget)
        return {QStringLiteral("<the tab was not shown>")};
    // The page must have a child called `first`. Focus is only reported while the window is
    // active, so otherwise the walk would end with an empty list.
    pageWidget->findChild<QWidget *>(first)->setFocus(Qt::TabFocusReason);
    // The page's own control that holds the focus, or null outside the page.
    const auto control = [pageWidget]() -> QWidget * {
        // The focus may sit on an inner widget, such as the line edit of a spin. Climbing until
        // the parent is the page gives the control whose name the tests know; focus elsewhere
        // climbs to null and ends the walk.
        QWidget *w = QApplication::focusWidget();
        while (w && w->parentWidget() != pageWidget)
            w = w->parentWidget();
        return w;
    };
    QStringList visited;
    // The cap of 64 ends a walk that circles among later controls without meeting the first one
    // again. The longest expected order, the basic page, has 25 stops.
    for (QWidget *w = control(); w && visited.size() < 64; w = control()) {
        if (!visited.isEmpty() && w->objectName() == visited.constFirst())
            break;
        visited << w->objectName();
        // The key goes to the widget that really holds the focus, not to the control found by
        // climbing, as it would for a user.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return visited;
}

} // namespace

// Qt Test runs each private slot once for every row of the slot with the same name and the ending
// _data, or once if there is none. A new column therefore needs a matching QFETCH of the same name
// and type.
class TestBlockFields : public QObject {
    Q_OBJECT

private slots:
    void readReplyShows_data();
    void readReplyShows();
    void writeSends_data();
    void writeSends();
    void readThenWriteRoundTrips_data();
    void readThenWriteRoundTrips();
    void typedOutOfRangeIsSentAsLowEightBits();
    void numbersIgnoreTheLocale_data();
    void numbersIgnoreTheLocale();
    void focusOrder_data();
    void focusOrder();
};

// Each row puts one byte into an otherwise ordinary payload and names the field that must show it.
// The rows sit on both sides of a limit: a spin goes to its nearest bound (current 255 shows 100),
// while a list without a matching item shows nothing.
void TestBlockFields::readReplyShows_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");

    QTest::newRow("basic current 0") << 0x52 << 1 << 0 << "speBasCurrLim" << "1";
    QTest::newRow("basic current 255") << 0x52 << 1 << 255 << "speBasCurrLim" << "100";
    QTest::newRow("assist current 0") << 0x52 << 2 << 0 << "speBasAssist0CurrLim" << "0";
    QTest::newRow("assist speed 101") << 0x52 << 21 << 101 << "speBasAssist9SpdLim" << "100";
    // A wheel code is twice the size in inches, and an odd code shows the next size up: 31 gives
    // (31 + 1) / 2 = 16. Code 55 stands apart as 700C. 30 and 61 lie just outside the list.
    QTest::newRow("wheel 31") << 0x52 << 22 << 31 << "cbbBasWheelDiam" << "16";
    QTest::newRow("wheel 55") << 0x52 << 22 << 55 << "cbbBasWheelDiam" << "700C";
    QTest::newRow("wheel 57") << 0x52 << 22 << 57 << "cbbBasWheelDiam" << "29";
    QTest::newRow("wheel 30") << 0x52 << 22 << 30 << "cbbBasWheelDiam" << "";
    QTest::newRow("wheel 61") << 0x52 << 22 << 61 << "cbbBasWheelDiam" << "";
    // One byte feeds two fields: the top two bits are the meter type, the low six the signal
    // count. 0x64 is 01 100100, so type 1 and 36 signals; 0x3F holds 63 signals, which the spin
    // clamps to 36.
    QTest::newRow("meter 0x64 type") << 0x52 << 23 << 0x64 << "cbbBasSpdMtrType" << "Internal, Motor Sensor";
    QTest::newRow("meter 0x64 signals") << 0x52 << 23 << 0x64 << "speBasSpdMtrSig" << "36";
    QTest::newRow("meter 0x81 type 2") << 0x52 << 23 << 0x81 << "cbbBasSpdMtrType" << "By Motor Phase";
    QTest::newRow("meter signals 0") << 0x52 << 23 << 0x40 << "speBasSpdMtrSig" << "1";
    QTest::newRow("meter signals 63") << 0x52 << 23 << 0x3F << "speBasSpdMtrSig" << "36";

    QTest::newRow("pas sensor 3") << 0x53 << 0 << 3 << "cbbPASPedalSensType" << "Double Signal 24";
    QTest::newRow("pas sensor 4") << 0x53 << 0 << 4 << "cbbPASPedalSensType" << "";
    QTest::newRow("pas assist 255") << 0x53 << 1 << 255 << "cbbPASDesigAssist" << "By Display's Command";
    QTest::newRow("pas assist 9") << 0x53 << 1 << 9 << "cbbPASDesigAssist" << "9";
    QTest::newRow("pas assist 10") << 0x53 << 1 << 10 << "cbbPASDesigAssist" << "";
    // Speed codes run from 14, the display's choice, to 40; 41 is the first one without an item.
    QTest::newRow("pas speed 14") << 0x53 << 2 << 14 << "cbbPASSpdLim" << "By Display's Command";
    QTest::newRow("pas speed 40") << 0x53 << 2 << 40 << "cbbPASSpdLim" << "40 km/h | 24.9 mph";
    QTest::newRow("pas speed 41") << 0x53 << 2 << 41 << "cbbPASSpdLim" << "";
    QTest::newRow("pas start current 51") << 0x53 << 3 << 51 << "spePASStartCurr" << "50";
    QTest::newRow("pas slow start 0") << 0x53 << 4 << 0 << "cbbPASSlowStartMode" << "";
    QTest::newRow("pas slow start 8") << 0x53 << 4 << 8 << "cbbPASSlowStartMode" << "8";
    QTest::newRow("pas pulses 1") << 0x53 << 5 << 1 << "spePASStartDeg" << "2";
    QTest::newRow("pas work mode 9") << 0x53 << 6 << 9 << "cbbPASWorkMode" << "Undeterminated";
    QTest::newRow("pas work mode 81") << 0x53 << 6 << 81 << "cbbPASWorkMode" << "";
    QTest::newRow("pas stop delay 255") << 0x53 << 7 << 255 << "spePASStopDelay" << "255";
    QTest::newRow("pas current decay 9") << 0x53 << 8 << 9 << "spePASCurrDecay" << "8";
    QTest::newRow("pas keep current 0") << 0x53 << 10 << 0 << "spePASKeepCurr" << "1";

    QTest::newRow("thr start volt 10") << 0x54 << 0 << 10 << "speThrStartVolt" << "11";
    QTest::newRow("thr end volt 43") << 0x54 << 1 << 43 << "speThrEndVolt" << "42";
    QTest::newRow("thr mode 1") << 0x54 << 2 << 1 << "cbbThrMode" << "Current";
    QTest::newRow("thr mode 2") << 0x54 << 2 << 2 << "cbbThrMode" << "";
    QTest::newRow("thr speed 15") << 0x54 << 4 << 15 << "edThrSpeedLim" << "15 km/h | 9.3 mph";
    QTest::newRow("thr start current 0") << 0x54 << 5 << 0 << "speThrStartCurr" << "1";
}

void TestBlockFields::readReplyShows()
{
    QFETCH(int, block);
    QFETCH(int, index);
    QFETCH(int, byte);
    QFETCH(QString, field);
    QFETCH(QString, shown);
    Connected c;
    // The block code picks the base payload, and any code other than 0x52 and 0x53 takes the
    // throttle one. A new block needs its own branch here.
    const QByteArray base = block == 0x52 ? basicPayload() : block == 0x53 ? pedalAssistPayload() : throttlePayload();
    c.read(block, withByte(base, index, byte));
    QCOMPARE(c.shown(field), shown);
}

void TestBlockFields::writeSends_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("index"); // item index to select; -1 selects nothing
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("payloadByte");
    QTest::addColumn<int>("sent");

    // Item 12 is 700C, so from there on the sizes are one place further down: item 15 is 30 inches
    // and sends 2 * 30 = 60.
    QTest::newRow("wheel 700C") << "cbbBasWheelDiam" << 12 << "btnBasWrite" << 22 << 55;
    QTest::newRow("wheel 30") << "cbbBasWheelDiam" << 15 << "btnBasWrite" << 22 << 60;
    // Nothing selected sends the same type bits as item 2: 0xC1 is type 3 in the top two bits and
    // 1 signal in the low six.
    QTest::newRow("meter none") << "cbbBasSpdMtrType" << -1 << "btnBasWrite" << 23 << 0xC1;
    QTest::newRow("meter phase") << "cbbBasSpdMtrType" << 2 << "btnBasWrite" << 23 << 0xC1;
    QTest::newRow("pas sensor none") << "cbbPASPedalSensType" << -1 << "btnPASWrite" << 0 << 255;
    QTest::newRow("pas assist none") << "cbbPASDesigAssist" << -1 << "btnPASWrite" << 1 << 254;
    QTest::newRow("pas assist display") << "cbbPASDesigAssist" << 0 << "btnPASWrite" << 1 << 255;
    // A speed item sends its index plus 14: item 1 gives 15, and -1 for no selection gives 13. The
    // work mode below adds 9 in the same way, so -1 gives 8 and item 71 gives 80.
    QTest::newRow("pas speed none") << "cbbPASSpdLim" << -1 << "btnPASWrite" << 2 << 13;
    QTest::newRow("pas speed 15") << "cbbPASSpdLim" << 1 << "btnPASWrite" << 2 << 15;
    QTest::newRow("pas slow start none") << "cbbPASSlowStartMode" << -1 << "btnPASWrite" << 4 << 0;
    QTest::newRow("pas work mode none") << "cbbPASWorkMode" << -1 << "btnPASWrite" << 6 << 8;
    QTest::newRow("pas work mode 80") << "cbbPASWorkMode" << 71 << "btnPASWrite" << 6 << 80;
    QTest::newRow("thr mode none") << "cbbThrMode" << -1 << "btnThrWrite" << 2 << 255;
    QTest::newRow("thr assist none") << "cbbThrAssistLvl" << -1 << "btnThrWrite" << 3 << 254;
    QTest::newRow("thr speed none") << "edThrSpeedLim" << -1 << "btnThrWrite" << 4 << 13;
    QTest::newRow("thr speed 40") << "edThrSpeedLim" << 26 << "btnThrWrite" << 4 << 40;
}

void TestBlockFields::writeSends()
{
    QFETCH(QString, field);
    QFETCH(int, index);
    QFETCH(QString, button);
    QFETCH(int, payloadByte);
    QFETCH(int, sent);
    Connected c;
    // Only the basic block is read, also for the pedal assist and throttle rows, so just the byte
    // of the list set below is compared.
    c.read(0x52, basicPayload());
    c.window->list(field)->setItemIndex(index);
    const QByteArray payload = c.sent(button);
    QVERIFY(!payload.isEmpty());
    // Both sides are cut to quint8, because a plain char may be signed and 0xC1 would then compare
    // as a negative number.
    QCOMPARE(quint8(payload.at(payloadByte)), quint8(sent));
}

void TestBlockFields::readThenWriteRoundTrips_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("button");
    QTest::newRow("basic") << 0x52 << basicPayload() << basicPayload() << "btnBasWrite";
    // An odd wheel code shows the next inch and goes back one higher; type
    // code 2 goes back as 3.
    QTest::newRow("basic odd wheel, meter type 2")
        << 0x52 << withByte(withByte(basicPayload(), 22, 41), 23, 0x81)
        << withByte(withByte(basicPayload(), 22, 42), 23, 0xC1) << "btnBasWrite";
    QTest::newRow("pas") << 0x53 << pedalAssistPayload() << pedalAssistPayload() << "btnPASWrite";
    QTest::newRow("pas speed 14 goes back as 255")
        << 0x53 << withByte(pedalAssistPayload(), 2, 14) << withByte(pedalAssistPayload(), 2, 255) << "btnPASWrite";
    QTest::newRow("thr") << 0x54 << throttlePayload() << throttlePayload() << "btnThrWrite";
    // A start voltage above the end voltage passes through the fields as it is: each spin is held
    // to its own range, not to the other's value.
    QTest::newRow("thr start 42 end 25 unchanged")
        << 0x54 << bytes({42, 25, 1, 3, 20, 50}) << bytes({42, 25, 1, 3, 20, 50}) << "btnThrWrite";
}

void TestBlockFields::readThenWriteRoundTrips()
{
    QFETCH(int, block);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, written);
    QFETCH(QString, button);
    Connected c;
    c.read(block, payload);
    // Compared as spaced hex, so a failure shows which byte differs.
    QCOMPARE(c.sent(button).toHex(' '), written.toHex(' '));
}

void TestBlockFields::typedOutOfRangeIsSentAsLowEightBits()
{
    Connected c;
    c.read(0x54, throttlePayload());
    auto *volt = c.window->spin("speThrStartVolt");
    auto *edit = volt->findChild<QLineEdit *>();
    // Without the selection the typed digits would be added to the value already there.
    edit->selectAll();
    QTest::keyClicks(edit, "300"); // not yet left, so not yet clamped
    const QByteArray sent = c.sent("btnThrWrite");
    // 300 is 0x12C, so the byte sent is 0x2C, or 44.
    QCOMPARE(quint8(sent.at(0)), quint8(300 & 0xFF));
}

void TestBlockFields::numbersIgnoreTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("Arabic, Egypt") << "ar_EG";
    QTest::newRow("Persian, Iran") << "fa_IR";
}

// Under a locale with digits of its own the fields still show, read and
// write the controller's numbers: what a READ brought is sent back and
// saved unchanged, also after the user has left every field.
void TestBlockFields::numbersIgnoreTheLocale()
{
    QFETCH(QString, locale);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    // QVERIFY and QCOMPARE return from the test when they fail; the guard puts the old default
    // back on those paths too, so later tests do not run under the foreign locale.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    // Guards the test itself: with a locale that writes 35 in Latin digits everything below would
    // pass without proving anything.
    QVERIFY(QLocale().toString(35) != QLatin1String("35")); // the locale writes its own digits

    // Built after the locale is set, so the form and its fields are created under it.
    Connected c;
    TMainForm &form = *c.window->form;
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const struct {
        int code;
        QByteArray payload;
        const char *firstField;
        const char *writeButton;
    } blocks[] = {{0x52, basicPayload(), "cbbBasLowBat", "btnBasWrite"},
                  {0x53, pedalAssistPayload(), "cbbPASPedalSensType", "btnPASWrite"},
                  {0x54, throttlePayload(), "cbbThrMode", "btnThrWrite"}};
    // The array order has to match the tab order, as the index serves for both.
    for (int page = 0; page < 3; ++page) {
        const auto &block = blocks[page];
        c.read(block.code, block.payload);
        // Tabbing on makes each field finish its editing and format its text again. More than five
        // stops shows that the walk really took place, as the list for a tab that was not shown
        // has one entry.
        QVERIFY(tabThrough(form, page, QLatin1String(block.firstField)).size() > 5);
        QCOMPARE(c.sent(QLatin1String(block.writeButton)).toHex(' '), block.payload.toHex(' '));
    }
    QCOMPARE(c.window->spin("speThrEndVolt")->text(), QString("35"));
    // The speed code 25 is item 11 of the list, and the saved file below holds that item number,
    // SL=11, not the code.
    QCOMPARE(c.window->list("edThrSpeedLim")->text(), QString("25 km/h | 15.5 mph"));
    QCOMPARE(c.window->find<QLabel>("lbMaxCurr")->text(), QString("25Amps"));

    const QString path = c.window->dir.filePath("road.el");
    c.window->dialogs.clearBoxes(); // the reads' success messages
    // The answer has to be ready before the action is triggered, because the action asks for the
    // path while it runs.
    c.window->dialogs.answerFileDialog(path);
    c.window->find<QAction>("mnSaveAs")->trigger();
    const QStringList lines = contentLines(readFile(path));
    QCOMPARE(lines.mid(0, 5), (QStringList{"[Basic]", "LBP=42", "LC=20", "ALC0=0", "ALC1=20"}));
    QVERIFY(lines.contains("TS=10") && lines.contains("KC=40"));
    // Runs from the section header to the end of the file, so a line too many after the last key
    // fails as well.
    QCOMPARE(lines.mid(lines.indexOf("[Throttle Handle]")),
             (QStringList{"[Throttle Handle]", "SV=11", "EV=35", "MODE=0", "DA=0", "SL=11", "SC=10"}));
    QCOMPARE(c.window->dialogs.texts(), QStringList());
}

void TestBlockFields::focusOrder_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("order");
    QStringList basic{"cbbBasLowBat", "speBasCurrLim"};
    // Current and speed limit alternate level by level, so Tab goes across each pair before it
    // goes down.
    for (int k = 0; k <= 9; ++k)
        basic << QString("speBasAssist%1CurrLim").arg(k) << QString("speBasAssist%1SpdLim").arg(k);
    basic << "cbbBasSpdMtrType" << "speBasSpdMtrSig" << "cbbBasWheelDiam";
    QTest::newRow("basic") << 0 << "cbbBasLowBat" << basic;
    // Unlike on the basic page, READ and WRITE are tab stops here and on the throttle page,
    // between the lists and the spins.
    QTest::newRow("pedal assist") << 1 << "cbbPASPedalSensType"
                                  << QStringList{"cbbPASPedalSensType", "cbbPASDesigAssist", "cbbPASSpdLim",
                                                 "cbbPASSlowStartMode", "cbbPASWorkMode", "btnPASRead",
                                                 "btnPASWrite", "spePASStartCurr", "spePASStartDeg",
                                                 "spePASStopDelay", "spePASCurrDecay", "spePASStopDecay",
                                                 "spePASKeepCurr"};
    QTest::newRow("throttle") << 2 << "cbbThrMode"
                              << QStringList{"cbbThrMode", "cbbThrAssistLvl", "edThrSpeedLim", "btnThrRead",
                                             "btnThrWrite", "speThrStartVolt", "speThrEndVolt", "speThrStartCurr"};
}

// Tab goes through each page's tab stops exactly in this order: a missing,
// an extra (a READ or WRITE button that takes the focus) or a misplaced
// stop fails. The block buttons are enabled, as after connecting.
void TestBlockFields::focusOrder()
{
    QFETCH(int, page);
    QFETCH(QString, first);
    QFETCH(QStringList, order);
    Connected c;
    c.window->form->activateWindow();
    // Until the window is active no widget reports the focus, and the walk would come back empty.
    QVERIFY(QTest::qWaitForWindowActive(c.window->form.get()));
    QCOMPARE(tabThrough(*c.window->form, page, first), order);
}

// The class with Q_OBJECT is declared in this source file, so its generated code has to be
// included below or the test would not link.
QTEST_MAIN(TestBlockFields)
#include "tst_blockfields.moc"
