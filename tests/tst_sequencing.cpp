// The pending operation: what each reply does for each pending value, in
// order (restarts, sends and boxes), including replies that arrive while a
// box is still open.
#include "RecordingComm.h"
#include "Replies.h"
#include "TestWindow.h"

#include "EditableListField.h"
#include "ListField.h"
#include "SpinField.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>

using namespace Replies;

namespace {

// A window connected to a recording serial component: the information reply
// has arrived and every button is enabled.
// Every box is logged among the serial events; `nested` is delivered while
// the next box is open.
struct Connected : ConnectedWindow {
    // Replaces the box hook with one that captures this object's address, so a Connected has to
    // stay where it was built for as long as its window can open boxes.
    Connected()
    {
        window->dialogs.whileOpenAccounts = true; // the tests match the logged boxes
        window->dialogs.whileOpen = [this](const RecordedBox &box) {
            comm->events << QStringLiteral("box ") + box.text;
            // The box is logged before the chunk goes in, so events caused by the nested reply
            // follow their box in the log. Emptying `nested` before the inject matters: a box
            // opened by that reply runs this hook again, finds nothing to deliver and doesn't
            // recurse.
            if (!nested.isEmpty()) {
                const QByteArray chunk = std::exchange(nested, {});
                comm->inject(chunk);
            }
        };
    }

    // Raw bytes for one delivery. Left empty, boxes are only logged.
    QByteArray nested;
};

// An expected event matches when equal, or when it ends in "*" and the event
// starts with the rest.
bool matches(const QStringList &actual, const QStringList &expected)
{
    // The lists must have the same length, so an unexpected extra event fails just like a missing
    // one, and the index below stays valid for both lists.
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const QString &e = expected[i];
        // The star form is for frames whose later bytes depend on field contents: "write 16 53
        // 0b*" accepts whatever follows "write 16 53 0b".
        if (e.endsWith(u'*') ? !actual[i].startsWith(e.chopped(1)) : actual[i] != e)
            return false;
    }
    return true;
}

// Two events in one string. It is joined into expected lists with commas, and events() splits it
// again, so it counts as two in the size check of matches().
const QString Restart = QStringLiteral("stop,start");

// Turns a row's text into the list matches() takes. For example "box Current Limit out of range,
// please reset!,stop,start" gives three events, because the comma before " please" is followed by
// a space and doesn't split.
QStringList events(const QString &list)
{
    QStringList result;
    // Messages hold ", "; events are separated by a bare comma.
    static const QRegularExpression separator(QStringLiteral(",(?! )"));
    // Skipping empty parts makes "" an empty list, which is how a row says that nothing at all may
    // happen.
    for (const QString &e : list.split(separator, Qt::SkipEmptyParts))
        result << e.trimmed();
    return result;
}

} // namespace

// Qt Test runs the private slots in order and calls a test once per row of the slot with the same
// name plus "_data". Each test builds its own window, so no pending value or log carries over from
// one to the next.
class TestSequencing : public QObject {
    Q_OBJECT

private slots:
    void handshake_data();
    void handshake();
    void replies_data();
    void replies();
    void repliesWhileABoxIsOpen_data();
    void repliesWhileABoxIsOpen();
    void commandsSetTheValueAndSend_data();
    void commandsSetTheValueAndSend();
    void readFlashFillsTheTabsInOrderAndReportsOnce();
    void writeFlashStopsAtARejection();
    void refusedSendsAreReported_data();
    void refusedSendsAreReported();
    void conversionFailureSendsNothing();
    void failedRestartStopsTheCompletion();
    void rejectionFocusesTheField_data();
    void rejectionFocusesTheField();
    void lateReplyIsTakenByTheNewValue();
    void observersSeeTheConversation();
};

void TestSequencing::handshake_data()
{
    // Column names and types have to agree with the QFETCH lines of the test, which look them up
    // by name at run time.
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("queued") << false << "start,pause 80,write 11 51 04 b0 05,pause 80" << QStringList();
    // No second pause and no retry; the port stays open, still connecting.
    QTest::newRow("refused") << true << "start,pause 80" << QStringList{"Cannot connect to controller!"};
}

void TestSequencing::handshake()
{
    QFETCH(bool, refused);
    QFETCH(QString, expected);
    QFETCH(QStringList, boxes);
    // The window takes ownership of the component; the plain reference keeps access to its log and
    // stays usable only while the window lives.
    auto owned = std::make_unique<RecordingComm>();
    RecordingComm &comm = *owned;
    // Set before the click, because the connect button writes the request during the click itself.
    comm.refuseWrites = refused;
    TestWindow w(std::move(owned));
    w.click("btnPortConnect");
    QVERIFY2(matches(comm.events, events(expected)), qPrintable(comm.events.join(" | ")));
    QCOMPARE(w.dialogs.texts(), boxes);
    for (const RecordedBox &box : std::as_const(w.dialogs.boxes())) {
        QCOMPARE(box.title, QString("ERROR"));
        QCOMPARE(box.icon, BoxIcon::Error);
    }
    // Both rows end with the connection still pending: a refused request neither clears the value
    // nor gives the port back, as the two button checks below confirm.
    QCOMPARE(w.form->session().nextOp(), NextOp::Connect);
    QVERIFY(!w.find<QPushButton>("btnPortConnect")->isEnabled());
    QVERIFY(w.find<QPushButton>("btnPortDisconnect")->isEnabled());
    // The retry timer runs only if the first request was queued, so a refused one isn't repeated.
    QCOMPARE(w.form->session().timerConnect().isActive(), !refused);
    if (!refused) {
        // The retry repeats the request with both pauses, without reopening.
        const QStringList retry = events("pause 80,write 11 51 04 b0 05,pause 80");
        // The first attempt logged 4 events, so the 3 of the retry are at indexes 4 to 6. The
        // macro runs the event loop until the timer has produced them, and ">=" tolerates a
        // further retry that gets in first.
        QTRY_VERIFY(comm.events.size() >= 4 + retry.size());
        QCOMPARE(comm.events.mid(4, retry.size()), retry);
    }
}

// A row gives the pending value, the bytes that arrive, the full list of resulting events and the
// value left behind. An empty event list with an unchanged value means the reply had no effect.
void TestSequencing::replies_data()
{
    QTest::addColumn<NextOp>("pending");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<NextOp>("next");
    using enum NextOp;

    const QString basicOk = "box Basic flash write successful";
    // The information reply counts only while connecting. The next two rows send the same bytes
    // under other values and expect no restart.
    QTest::newRow("connect info") << Connect << info() << Restart << None;
    QTest::newRow("none info dropped") << None << info() << "" << None;
    QTest::newRow("write flash info dropped") << WriteFlash << info() << "" << WriteFlash;
    // The same reply ends differently by pending value. ReadBlock reports and returns to None;
    // ReadFlash requests the following block, 0x52 then 0x53 then 0x54, and keeps its value until
    // the Throttle reply, which gives the single closing box.
    QTest::newRow("read block basic read")
        << ReadBlock << readBasic() << Restart + ",box Basic flash read successful" << None;
    QTest::newRow("read flash basic read")
        << ReadFlash << readBasic() << Restart + ",pause 50,write 11 53" << ReadFlash;
    QTest::newRow("read block pas read") << ReadBlock << readPedalAssist()
                                         << Restart + ",box Pedal Assist flash read successful" << None;
    QTest::newRow("read flash pas read") << ReadFlash << readPedalAssist() << Restart + ",pause 50,write 11 54"
                                         << ReadFlash;
    QTest::newRow("read block thr read") << ReadBlock << readThrottle()
                                         << Restart + ",box Throttle Handle flash read successful" << None;
    QTest::newRow("read flash thr read") << ReadFlash << readThrottle() << Restart + ",box Flash read successful"
                                         << None;
    // A Basic write shows its box before the restart, while the Pedal Assist and Throttle writes
    // below restart first. The order matters for replies that arrive during the box.
    QTest::newRow("write block basic accepted") << WriteBlock << answer(0x52, 24) << basicOk + "," + Restart << None;
    QTest::newRow("write flash basic accepted")
        << WriteFlash << answer(0x52, 24) << Restart + ",pause 50,write 16 53 0b*" << WriteFlash;
    // Codes below the acceptance code name the rejected field. The acceptance code equals the
    // length byte of the written frame: 24 is 0x18 for Basic, 11 is 0x0b for Pedal Assist and 6
    // for Throttle.
    QTest::newRow("write block basic rejected 0")
        << WriteBlock << answer(0x52, 0) << "box Low Battery Protection out of range, please reset!," + Restart << None;
    QTest::newRow("write block basic rejected 23")
        << WriteBlock << answer(0x52, 23) << "box Speed Meter Signals out of range, please reset!," + Restart << None;
    // A rejection during WriteFlash shows the box but neither restarts nor clears the value,
    // unlike the same rejection during WriteBlock.
    QTest::newRow("write flash basic rejected 5")
        << WriteFlash << answer(0x52, 5) << "box Speed Limit for PAS1 out of range, please reset!" << WriteFlash;
    // Codes above the acceptance code show no box. WriteBlock still restarts and finishes, whereas
    // WriteFlash does nothing and stays pending.
    QTest::newRow("write block basic 25") << WriteBlock << answer(0x52, 25) << Restart << None;
    QTest::newRow("write block basic 255") << WriteBlock << answer(0x52, 255) << Restart << None;
    QTest::newRow("write flash basic 25") << WriteFlash << answer(0x52, 25) << "" << WriteFlash;
    QTest::newRow("write block pas accepted")
        << WriteBlock << answer(0x53, 11) << Restart + ",box Pedal Assist flash write successful" << None;
    QTest::newRow("write flash pas accepted")
        << WriteFlash << answer(0x53, 11) << Restart + ",pause 50,write 16 54 06*" << WriteFlash;
    QTest::newRow("write block pas rejected 3")
        << WriteBlock << answer(0x53, 3) << "box Start Current out of range, please reset!," + Restart << None;
    QTest::newRow("write flash pas rejected 10")
        << WriteFlash << answer(0x53, 10) << "box Keep Current out of range, please reset!" << WriteFlash;
    QTest::newRow("write block pas 12") << WriteBlock << answer(0x53, 12) << Restart << None;
    QTest::newRow("write flash pas 200") << WriteFlash << answer(0x53, 200) << "" << WriteFlash;
    QTest::newRow("write block thr accepted")
        << WriteBlock << answer(0x54, 6) << Restart + ",box Throttle Handle flash write successful" << None;
    QTest::newRow("write flash thr accepted")
        << WriteFlash << answer(0x54, 6) << Restart + ",box Flash write successful" << None;
    // Throttle differs from the other two blocks: a rejected block write gives no restart and
    // leaves WriteBlock pending. The same holds for code 7 below, which doesn't even show a box.
    QTest::newRow("write block thr rejected 0")
        << WriteBlock << answer(0x54, 0) << "box Start Voltage out of range, please reset!" << WriteBlock;
    QTest::newRow("write flash thr rejected 5")
        << WriteFlash << answer(0x54, 5) << "box Start Current out of range, please reset!" << WriteFlash;
    QTest::newRow("write block thr 7") << WriteBlock << answer(0x54, 7) << "" << WriteBlock;
    QTest::newRow("none basic read dropped") << None << readBasic() << "" << None;
    QTest::newRow("connect basic read dropped") << Connect << readBasic() << "" << Connect;
    QTest::newRow("read block unknown block dropped") << ReadBlock << bytes({0x55, 1, 2, 3}) << "" << ReadBlock;
    // The next two replies are cut short: 25 bytes are too few for a Basic block, and a lone 0x52
    // has no code byte yet. Neither may complete the operation.
    QTest::newRow("read block short basic read set aside") << ReadBlock << readBasic().first(25) << "" << ReadBlock;
    QTest::newRow("write block one-byte answer set aside") << WriteBlock << bytes({0x52}) << "" << WriteBlock;
}

void TestSequencing::replies()
{
    QFETCH(NextOp, pending);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    QFETCH(NextOp, next);
    Connected c;
    // The value is set directly instead of by a button, so no command frame enters the log and the
    // expected events come from the reply alone.
    c.form().session().setNextOp(pending);
    c.comm->inject(reply);
    QVERIFY2(matches(c.comm->events, events(expected)), qPrintable(c.comm->events.join(" | ")));
    QCOMPARE(c.form().session().nextOp(), next);
}

void TestSequencing::repliesWhileABoxIsOpen_data()
{
    QTest::addColumn<NextOp>("pending");
    QTest::addColumn<QByteArray>("reply");
    // Goes into Connected::nested, so it arrives during the first box only.
    QTest::addColumn<QByteArray>("whileOpen");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<NextOp>("next");
    using enum NextOp;

    // Throttle read: the value is set to 0 only after the box, so a copy of
    // the reply is handled again.
    QTest::newRow("thr read box, value still 1")
        << ReadBlock << readThrottle() << readThrottle()
        << Restart + ",box Throttle Handle flash read successful," + Restart +
               ",box Throttle Handle flash read successful"
        << None;
    // Basic and Pedal Assist reads set 0 before their box: the copy is dropped.
    QTest::newRow("basic read box, value already 0")
        << ReadBlock << readBasic() << readBasic() << Restart + ",box Basic flash read successful" << None;
    // The restart and the change to None come before the box, so the second answer finds nothing
    // pending and adds no events.
    QTest::newRow("pas write box, value already 0") << WriteBlock << answer(0x53, 11) << answer(0x53, 11)
                                                    << Restart + ",box Pedal Assist flash write successful" << None;
    // Basic write: box first, then 0 and the restart.
    QTest::newRow("basic write box, value still 2")
        << WriteBlock << answer(0x52, 24) << answer(0x52, 24)
        << "box Basic flash write successful,box Basic flash write successful," + Restart << None;
    // A rejection box keeps the value: an acceptance arriving meanwhile
    // completes the write, and the rejection's own step then finds 0.
    QTest::newRow("basic rejection box, acceptance meanwhile")
        << WriteBlock << answer(0x52, 1) << answer(0x52, 24)
        << "box Current Limit out of range, please reset!,box Basic flash write successful," + Restart << None;
    // WriteFlash is still pending while the final box is open, so the copy runs the whole
    // completion again inside the first one: restart, box, restart, box.
    QTest::newRow("thr write box during write flash")
        << WriteFlash << answer(0x54, 6) << answer(0x54, 6)
        << Restart + ",box Flash write successful," + Restart + ",box Flash write successful" << None;
}

void TestSequencing::repliesWhileABoxIsOpen()
{
    QFETCH(NextOp, pending);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, whileOpen);
    QFETCH(QString, expected);
    QFETCH(NextOp, next);
    Connected c;
    c.form().session().setNextOp(pending);
    // Has to be in place before the inject. That one call handles the outer reply, its box and the
    // nested reply, so the log is complete when it returns.
    c.nested = whileOpen;
    c.comm->inject(reply);
    QVERIFY2(matches(c.comm->events, events(expected)), qPrintable(c.comm->events.join(" | ")));
    QCOMPARE(c.form().session().nextOp(), next);
}

void TestSequencing::commandsSetTheValueAndSend_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<NextOp>("pending");
    using enum NextOp;
    QTest::newRow("basic read") << "btnBasRead" << "pause 50,write 11 52" << ReadBlock;
    QTest::newRow("pas read") << "btnPASRead" << "pause 50,write 11 53" << ReadBlock;
    QTest::newRow("thr read") << "btnThrRead" << "pause 50,write 11 54" << ReadBlock;
    // Write rows end in a star since the values come from the form. The bytes before it fix the
    // block and its length, 0x18 being 24 values.
    QTest::newRow("basic write") << "btnBasWrite" << "pause 50,write 16 52 18*" << WriteBlock;
    QTest::newRow("pas write") << "btnPASWrite" << "pause 50,write 16 53 0b*" << WriteBlock;
    QTest::newRow("thr write") << "btnThrWrite" << "pause 50,write 16 54 06*" << WriteBlock;
    QTest::newRow("read flash") << "btnReadFlash" << "pause 50,write 11 52" << ReadFlash;
    QTest::newRow("write flash") << "btnWriteFlash" << "pause 50,write 16 52 18*" << WriteFlash;
}

void TestSequencing::commandsSetTheValueAndSend()
{
    QFETCH(QString, button);
    QFETCH(QString, sent);
    QFETCH(NextOp, pending);
    Connected c;
    // Basic writes need a number here and a selected wheel size; without them the conversion fails
    // and no frame is sent.
    c.window->lowBattery()->setText("42");
    c.window->list("cbbBasWheelDiam")->setItemIndex(10);
    c.form().session().setNextOp(NextOp::Connect); // replaced, never looked at
    c.window->click(button);
    QVERIFY2(matches(c.comm->events, events(sent)), qPrintable(c.comm->events.join(" | ")));
    QCOMPARE(c.form().session().nextOp(), pending);
    QVERIFY(c.window->dialogs.boxes().isEmpty());
}

void TestSequencing::readFlashFillsTheTabsInOrderAndReportsOnce()
{
    Connected c;
    c.window->click("btnReadFlash");
    c.comm->inject(readBasic());
    // Checked between replies, to show that a block reaches its tab as soon as it arrives and not
    // when the chain ends.
    QCOMPARE(c.window->spin("speBasCurrLim")->fieldValue(), 20);
    c.comm->inject(readPedalAssist());
    QCOMPARE(c.window->spin("spePASKeepCurr")->fieldValue(), 40);
    c.comm->inject(readThrottle());
    QCOMPARE(c.window->spin("speThrEndVolt")->fieldValue(), 35);
    QCOMPARE(c.window->dialogs.texts(), QStringList{"Flash read successful"});
    QCOMPARE(c.window->dialogs.boxes().first().title, QString("Information"));
    QCOMPARE(c.window->dialogs.boxes().first().icon, BoxIcon::Information);
    // Compares the complete list of frames, so a repeated or additional request fails too.
    QCOMPARE(c.comm->writes(), (QList<QByteArray>{bytes({0x11, 0x52}), bytes({0x11, 0x53}), bytes({0x11, 0x54})}));
    QCOMPARE(c.form().session().nextOp(), NextOp::None);
}

void TestSequencing::writeFlashStopsAtARejection()
{
    Connected c;
    c.window->lowBattery()->setText("42");
    c.window->list("cbbBasWheelDiam")->setItemIndex(10);
    c.window->click("btnWriteFlash");
    c.comm->inject(answer(0x52, 24));
    // Code 6 has its own wording instead of "out of range". Rejections use a warning icon and the
    // title "Error", while refused sends use the error icon and "ERROR".
    c.comm->inject(answer(0x53, 6));
    QCOMPARE(c.window->dialogs.texts(), QStringList{"Work Mode error, please reset!"});
    QCOMPARE(c.window->dialogs.boxes().first().title, QString("Error"));
    QCOMPARE(c.window->dialogs.boxes().first().icon, BoxIcon::Warning);
    const QList<QByteArray> writes = c.comm->writes();
    QCOMPARE(writes.size(), 2); // Basic, Pedal Assist; no Throttle frame
    // Byte 1 of a frame is the block code.
    QCOMPARE(writes.at(1).at(1), char(0x53));
    QCOMPARE(c.form().session().nextOp(), NextOp::WriteFlash);
}

void TestSequencing::refusedSendsAreReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("reply"); // empty: the command's own send is refused
    QTest::addColumn<QString>("message");
    QTest::addColumn<NextOp>("pending");
    using enum NextOp;
    QTest::newRow("read") << "btnBasRead" << QByteArray() << "Communication error!" << ReadBlock;
    QTest::newRow("write") << "btnThrWrite" << QByteArray() << "Cannot send to controller!" << WriteBlock;
    QTest::newRow("read flash") << "btnReadFlash" << QByteArray() << "Communication error!" << ReadFlash;
    QTest::newRow("read flash, second request")
        << "btnReadFlash" << readBasic() << "Communication error!" << ReadFlash;
    QTest::newRow("write flash, second frame")
        << "btnWriteFlash" << answer(0x52, 24) << "Cannot send to controller!" << WriteFlash;
    // The Pedal Assist answer comes straight after the Basic frame. Under WriteFlash the block
    // byte of the answer picks the next frame, so 0x54 is attempted and refused without 0x53
    // having been sent.
    QTest::newRow("write flash, third frame")
        << "btnWriteFlash" << answer(0x53, 11) << "Cannot send to controller!" << WriteFlash;
}

void TestSequencing::refusedSendsAreReported()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, reply);
    QFETCH(QString, message);
    QFETCH(NextOp, pending);
    Connected c;
    c.window->lowBattery()->setText("42");
    c.window->list("cbbBasWheelDiam")->setItemIndex(10);
    QList<bool> queued;
    connect(&c.form().session(), &ControllerSession::sent, this,
            [&queued](const QByteArray &, bool wasQueued) { queued << wasQueued; });
    // With no reply in the row, the click's own send is refused. Otherwise that send must go
    // through, and refusal starts just before the reply triggers the next one.
    c.comm->refuseWrites = reply.isEmpty();
    c.window->click(button);
    if (!reply.isEmpty()) {
        c.comm->refuseWrites = true;
        c.comm->inject(reply);
    }
    QCOMPARE(c.window->dialogs.texts(), QStringList{message});
    QCOMPARE(c.window->dialogs.boxes().first().title, QString("ERROR"));
    QCOMPARE(c.window->dialogs.boxes().first().icon, BoxIcon::Error);
    QCOMPARE(c.form().session().nextOp(), pending);
    // The chain stops: nothing more is tried.
    QCOMPARE(queued, reply.isEmpty() ? QList<bool>{false} : (QList<bool>{true, false}));
}

void TestSequencing::conversionFailureSendsNothing()
{
    Connected c;
    // Two fields are unusable here, yet one message is expected: conversion stops at the first
    // failure.
    c.window->lowBattery()->setText("");
    c.window->list("cbbBasWheelDiam")->setItemIndex(-1);
    c.window->click("btnWriteFlash");
    QCOMPARE(c.window->dialogs.texts(), QStringList{"'' is not a valid integer value."});
    QCOMPARE(c.window->dialogs.boxes().first().title, QString("Torvik Programmer"));
    QVERIFY(c.comm->writes().isEmpty());
    // The pending value is set before the fields are converted, so it remains even though no frame
    // went out.
    QCOMPARE(c.form().session().nextOp(), NextOp::WriteFlash);

    // Without this the second comparison would also see the first message.
    c.window->dialogs.clearBoxes();
    c.window->lowBattery()->setText("42");
    c.window->click("btnBasWrite"); // the wheel list has nothing selected
    QCOMPARE(c.window->dialogs.texts(), QStringList{"'' is not a valid integer value."});
    QVERIFY(c.comm->writes().isEmpty());
    QCOMPARE(c.form().session().nextOp(), NextOp::WriteBlock);
}

void TestSequencing::failedRestartStopsTheCompletion()
{
    Connected c;
    c.form().session().setNextOp(NextOp::ReadBlock);
    // Makes the start half of the restart fail. The expected box shows the same text with a full
    // stop added.
    c.comm->startError = QStringLiteral("Error opening serial port");
    c.comm->inject(readThrottle());
    QCOMPARE(c.window->dialogs.texts(), QStringList{"Error opening serial port."});
    QCOMPARE(c.window->dialogs.boxes().first().title, QString("Torvik Programmer"));
    // The completion ends at the failed restart: no success box appears and the value isn't
    // cleared.
    QCOMPARE(c.form().session().nextOp(), NextOp::ReadBlock);
    QVERIFY(!c.comm->isOpen());
    c.window->click("btnThrRead");
    // Uses last() because the box from the failed restart is still in the list.
    QCOMPARE(c.window->dialogs.texts().last(), QString("Communication error!"));
}

void TestSequencing::rejectionFocusesTheField_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    // Codes 4 and 5 are the current and speed limits of the same assist level, so the codes
    // alternate between the two kinds of field.
    QTest::newRow("basic 5 interleaved") << answer(0x52, 5) << 0 << "speBasAssist1SpdLim";
    QTest::newRow("basic 4") << answer(0x52, 4) << 0 << "speBasAssist1CurrLim";
    QTest::newRow("basic 22 wheel") << answer(0x52, 22) << 0 << "cbbBasWheelDiam";
    QTest::newRow("pas 6") << answer(0x53, 6) << 1 << "cbbPASWorkMode";
    QTest::newRow("thr 4") << answer(0x54, 4) << 2 << "edThrSpeedLim";
}

void TestSequencing::rejectionFocusesTheField()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, page);
    QFETCH(QString, field);
    Connected c;
    // QApplication::focusWidget() returns null unless a window of the application is active, so
    // the focus check depends on this.
    QVERIFY(QTest::qWaitForWindowActive(c.window->form.get()));
    auto *pages = c.window->find<QTabWidget>("pctrlProfile");
    // Starts on a different page from the expected one, 0 for page 2 and 2 for the others, so the
    // page check can't pass by standing still.
    pages->setCurrentIndex(page == 2 ? 0 : 2);
    c.form().session().setNextOp(NextOp::WriteBlock);
    c.comm->inject(reply);
    QCOMPARE(pages->currentIndex(), page);
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), field);
}

void TestSequencing::lateReplyIsTakenByTheNewValue()
{
    // READ on Basic, then WRITE on Pedal Assist before the reply: the late
    // Basic read reply is taken for a Basic write answer, byte 1 its code.
    Connected c;
    c.window->click("btnBasRead");
    c.window->click("btnPASWrite");
    // Drops the two command frames from the log, leaving only what the late reply causes.
    c.comm->events.clear();
    QByteArray late = readBasic();
    late[1] = char(24); // length byte 24 reads as the acceptance code
    c.comm->inject(late);
    QVERIFY2(matches(c.comm->events, events("box Basic flash write successful," + Restart)),
             qPrintable(c.comm->events.join(" | ")));
}

void TestSequencing::observersSeeTheConversation()
{
    // What a traffic log and a read-back check get: the identity, every
    // frame sent and chunk received, every change of the pending operation,
    // and a block's values as written and as read back.
    Connected c;
    ControllerSession &session = c.form().session();
    QVERIFY(session.controllerInfo());
    QCOMPARE(session.controllerInfo()->model, QString("M350"));
    QCOMPARE(session.controllerInfo()->firmwareVersion, QString("V2.1.0.3"));
    QStringList seen;
    std::vector<int> written;
    std::vector<int> read;
    connect(&session, &ControllerSession::sent, this, [&seen](const QByteArray &bytes, bool queued) {
        seen << QStringLiteral("sent %1 %2").arg(QString::fromLatin1(bytes.toHex(' ')), queued ? "queued" : "refused");
    });
    connect(&session, &ControllerSession::received, this,
            [&seen](const QByteArray &chunk) { seen << "received " + QString::fromLatin1(chunk.toHex(' ')); });
    connect(&session, &ControllerSession::nextOpChanged, this,
            [&seen](NextOp op) { seen << QStringLiteral("next %1").arg(static_cast<int>(op)); });
    connect(&session, &ControllerSession::blockWriting, this, [&](BlockCode block, const std::vector<int> &values) {
        // A failed QCOMPARE returns from this lambda only, so the wrong block would also leave
        // `written` and its log entry missing.
        QCOMPARE(block, bcThrottle);
        written = values;
        seen << QStringLiteral("writing");
    });
    connect(&session, &ControllerSession::blockRead, this, [&](BlockCode block, const std::vector<int> &values) {
        QCOMPARE(block, bcThrottle);
        read = values;
        seen << QStringLiteral("read");
    });

    c.window->spin("speThrEndVolt")->setFieldValue(41);
    c.window->click("btnThrWrite");
    // value(0) gives an empty array if nothing was sent, where at(0) would go out of bounds.
    const QByteArray frame = c.comm->writes().value(0);
    c.comm->inject(answer(0x54, 6));
    c.window->click("btnThrRead");
    // Skips the three leading bytes 16 54 06 and takes the six values after them, so the reply
    // repeats exactly what was written.
    const QByteArray reply = Replies::read(0x54, frame.mid(3, 6)); // the controller holds what was written
    c.comm->inject(reply);

    const QString hex = QString::fromLatin1(frame.toHex(' '));
    // The order is part of the check. The value changes to 2 before the block is announced and
    // sent, and on reading the values are announced before the return to 0. In these entries 1 is
    // ReadBlock, 2 WriteBlock and 0 None.
    QCOMPARE(seen, (QStringList{"next 2", "writing", "sent " + hex + " queued", "received 54 06", "next 0", "next 1",
                                "sent 11 54 queued", "received " + QString::fromLatin1(reply.toHex(' ')), "read",
                                "next 0"}));
    QCOMPARE(read, written);
    // Finds the field's position by name instead of fixing an index. If the name were absent, -1
    // would become a huge index and at() would throw.
    const int endVoltage = throttleBlock().indexOf(QStringLiteral("speThrEndVolt"));
    QCOMPARE(written.at(static_cast<std::size_t>(endVoltage)), 41);
}

// Creates the QApplication that widgets need and runs the class. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestSequencing)
#include "tst_sequencing.moc"
