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
    Connected()
    {
        window->dialogs.whileOpen = [this](const RecordedBox &box) {
            comm->events << QStringLiteral("box ") + box.text;
            if (!nested.isEmpty()) {
                const QByteArray chunk = std::exchange(nested, {});
                comm->inject(chunk);
            }
        };
    }

    QByteArray nested;
};

// An expected event matches when equal, or when it ends in "*" and the event
// starts with the rest.
bool matches(const QStringList &actual, const QStringList &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        const QString &e = expected[i];
        if (e.endsWith(u'*') ? !actual[i].startsWith(e.chopped(1)) : actual[i] != e)
            return false;
    }
    return true;
}

const QString Restart = QStringLiteral("stop,start");

QStringList events(const QString &list)
{
    QStringList result;
    // Messages hold ", "; events are separated by a bare comma.
    static const QRegularExpression separator(QStringLiteral(",(?! )"));
    for (const QString &e : list.split(separator, Qt::SkipEmptyParts))
        result << e.trimmed();
    return result;
}

} // namespace

class TestSequencing : public QObject {
    Q_OBJECT

private slots:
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
};

void TestSequencing::replies_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("next");

    const QString basicOk = "box Basic flash write successful";
    QTest::newRow("5 info") << 5 << info() << Restart << 0;
    QTest::newRow("0 info dropped") << 0 << info() << "" << 0;
    QTest::newRow("4 info dropped") << 4 << info() << "" << 4;
    QTest::newRow("1 basic read") << 1 << readBasic() << Restart + ",box Basic flash read successful" << 0;
    QTest::newRow("3 basic read") << 3 << readBasic() << Restart + ",write 11 53" << 3;
    QTest::newRow("1 pas read") << 1 << readPedalAssist() << Restart + ",box Pedal Assist flash read successful" << 0;
    QTest::newRow("3 pas read") << 3 << readPedalAssist() << Restart + ",write 11 54" << 3;
    QTest::newRow("1 thr read") << 1 << readThrottle() << Restart + ",box Throttle Handle flash read successful"
                                << 0;
    QTest::newRow("3 thr read") << 3 << readThrottle() << Restart + ",box Flash read successful" << 0;
    QTest::newRow("2 basic accepted") << 2 << answer(0x52, 24) << basicOk + "," + Restart << 0;
    QTest::newRow("4 basic accepted") << 4 << answer(0x52, 24) << Restart + ",write 16 53 0b*" << 4;
    QTest::newRow("2 basic rejected 0")
        << 2 << answer(0x52, 0) << "box Low Battery Protection out of range, please reset!," + Restart << 0;
    QTest::newRow("2 basic rejected 23")
        << 2 << answer(0x52, 23) << "box Speed Meter Signals out of range, please reset!," + Restart << 0;
    QTest::newRow("4 basic rejected 5") << 4 << answer(0x52, 5)
                                        << "box Speed Limit for PAS1 out of range, please reset!" << 4;
    QTest::newRow("2 basic 25") << 2 << answer(0x52, 25) << Restart << 0;
    QTest::newRow("2 basic 255") << 2 << answer(0x52, 255) << Restart << 0;
    QTest::newRow("4 basic 25") << 4 << answer(0x52, 25) << "" << 4;
    QTest::newRow("2 pas accepted") << 2 << answer(0x53, 11)
                                    << Restart + ",box Pedal Assist flash write successful" << 0;
    QTest::newRow("4 pas accepted") << 4 << answer(0x53, 11) << Restart + ",write 16 54 06*" << 4;
    QTest::newRow("2 pas rejected 3") << 2 << answer(0x53, 3)
                                      << "box Start Current out of range, please reset!," + Restart << 0;
    QTest::newRow("4 pas rejected 10") << 4 << answer(0x53, 10) << "box Keep Current out of range, please reset!"
                                       << 4;
    QTest::newRow("2 pas 12") << 2 << answer(0x53, 12) << Restart << 0;
    QTest::newRow("4 pas 200") << 4 << answer(0x53, 200) << "" << 4;
    QTest::newRow("2 thr accepted") << 2 << answer(0x54, 6)
                                    << Restart + ",box Throttle Handle flash write successful" << 0;
    QTest::newRow("4 thr accepted") << 4 << answer(0x54, 6) << Restart + ",box Flash write successful" << 0;
    QTest::newRow("2 thr rejected 0") << 2 << answer(0x54, 0) << "box Start Voltage out of range, please reset!"
                                      << 2;
    QTest::newRow("4 thr rejected 5") << 4 << answer(0x54, 5) << "box Start Current out of range, please reset!"
                                      << 4;
    QTest::newRow("2 thr 7") << 2 << answer(0x54, 7) << "" << 2;
    QTest::newRow("0 basic read dropped") << 0 << readBasic() << "" << 0;
    QTest::newRow("5 basic read dropped") << 5 << readBasic() << "" << 5;
    QTest::newRow("1 unknown block dropped") << 1 << bytes({0x55, 1, 2, 3}) << "" << 1;
    QTest::newRow("1 short basic read set aside") << 1 << readBasic().first(25) << "" << 1;
    QTest::newRow("2 one-byte answer set aside") << 2 << bytes({0x52}) << "" << 2;
}

void TestSequencing::replies()
{
    QFETCH(int, pending);
    QFETCH(QByteArray, reply);
    QFETCH(QString, expected);
    QFETCH(int, next);
    Connected c;
    c.form().link().setNextOp(pending);
    c.comm->inject(reply);
    QVERIFY2(matches(c.comm->events, events(expected)), qPrintable(c.comm->events.join(" | ")));
    QCOMPARE(c.form().link().nextOp(), next);
}

void TestSequencing::repliesWhileABoxIsOpen_data()
{
    QTest::addColumn<int>("pending");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("whileOpen");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("next");

    // Throttle read: the value is set to 0 only after the box, so a copy of
    // the reply is handled again.
    QTest::newRow("thr read box, value still 1")
        << 1 << readThrottle() << readThrottle()
        << Restart + ",box Throttle Handle flash read successful," + Restart +
               ",box Throttle Handle flash read successful"
        << 0;
    // Basic and Pedal Assist reads set 0 before their box: the copy is dropped.
    QTest::newRow("basic read box, value already 0")
        << 1 << readBasic() << readBasic() << Restart + ",box Basic flash read successful" << 0;
    QTest::newRow("pas write box, value already 0") << 2 << answer(0x53, 11) << answer(0x53, 11)
                                                    << Restart + ",box Pedal Assist flash write successful" << 0;
    // Basic write: box first, then 0 and the restart.
    QTest::newRow("basic write box, value still 2")
        << 2 << answer(0x52, 24) << answer(0x52, 24)
        << "box Basic flash write successful,box Basic flash write successful," + Restart << 0;
    // A rejection box keeps the value: an acceptance arriving meanwhile
    // completes the write, and the rejection's own step then finds 0.
    QTest::newRow("basic rejection box, acceptance meanwhile")
        << 2 << answer(0x52, 1) << answer(0x52, 24)
        << "box Current Limit out of range, please reset!,box Basic flash write successful," + Restart << 0;
    QTest::newRow("thr write box during write flash")
        << 4 << answer(0x54, 6) << answer(0x54, 6)
        << Restart + ",box Flash write successful," + Restart + ",box Flash write successful" << 0;
}

void TestSequencing::repliesWhileABoxIsOpen()
{
    QFETCH(int, pending);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, whileOpen);
    QFETCH(QString, expected);
    QFETCH(int, next);
    Connected c;
    c.form().link().setNextOp(pending);
    c.nested = whileOpen;
    c.comm->inject(reply);
    QVERIFY2(matches(c.comm->events, events(expected)), qPrintable(c.comm->events.join(" | ")));
    QCOMPARE(c.form().link().nextOp(), next);
}

void TestSequencing::commandsSetTheValueAndSend_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<int>("pending");
    QTest::newRow("basic read") << "btnBasRead" << "write 11 52" << 1;
    QTest::newRow("pas read") << "btnPASRead" << "write 11 53" << 1;
    QTest::newRow("thr read") << "btnThrRead" << "write 11 54" << 1;
    QTest::newRow("basic write") << "btnBasWrite" << "write 16 52 18*" << 2;
    QTest::newRow("pas write") << "btnPASWrite" << "write 16 53 0b*" << 2;
    QTest::newRow("thr write") << "btnThrWrite" << "write 16 54 06*" << 2;
    QTest::newRow("read flash") << "btnReadFlash" << "write 11 52" << 3;
    QTest::newRow("write flash") << "btnWriteFlash" << "write 16 52 18*" << 4;
}

void TestSequencing::commandsSetTheValueAndSend()
{
    QFETCH(QString, button);
    QFETCH(QString, sent);
    QFETCH(int, pending);
    Connected c;
    c.window->lowBattery()->setText("42");
    c.window->list("cbbBasWheelDiam")->setItemIndex(10);
    c.form().link().setNextOp(5); // replaced, never looked at
    c.window->click(button);
    QVERIFY2(matches(c.comm->events, {sent}), qPrintable(c.comm->events.join(" | ")));
    QCOMPARE(c.form().link().nextOp(), pending);
    QVERIFY(c.window->dialogs.boxes.isEmpty());
}

void TestSequencing::readFlashFillsTheTabsInOrderAndReportsOnce()
{
    Connected c;
    c.window->click("btnReadFlash");
    c.comm->inject(readBasic());
    QCOMPARE(c.window->spin("speBasCurrLim")->fieldValue(), 20);
    c.comm->inject(readPedalAssist());
    QCOMPARE(c.window->spin("spePASKeepCurr")->fieldValue(), 40);
    c.comm->inject(readThrottle());
    QCOMPARE(c.window->spin("speThrEndVolt")->fieldValue(), 35);
    QCOMPARE(c.window->dialogs.texts(), QStringList{"Flash read successful"});
    QCOMPARE(c.window->dialogs.boxes.first().title, QString("Information"));
    QCOMPARE(c.window->dialogs.boxes.first().icon, BoxIcon::Information);
    QCOMPARE(c.comm->writes(), (QList<QByteArray>{bytes({0x11, 0x52}), bytes({0x11, 0x53}), bytes({0x11, 0x54})}));
    QCOMPARE(c.form().link().nextOp(), 0);
}

void TestSequencing::writeFlashStopsAtARejection()
{
    Connected c;
    c.window->lowBattery()->setText("42");
    c.window->list("cbbBasWheelDiam")->setItemIndex(10);
    c.window->click("btnWriteFlash");
    c.comm->inject(answer(0x52, 24));
    c.comm->inject(answer(0x53, 6));
    QCOMPARE(c.window->dialogs.texts(), QStringList{"Work Mode error, please reset!"});
    QCOMPARE(c.window->dialogs.boxes.first().title, QString("Error"));
    QCOMPARE(c.window->dialogs.boxes.first().icon, BoxIcon::Warning);
    const QList<QByteArray> writes = c.comm->writes();
    QCOMPARE(writes.size(), 2); // Basic, Pedal Assist; no Throttle frame
    QCOMPARE(writes.at(1).at(1), char(0x53));
    QCOMPARE(c.form().link().nextOp(), 4);
}

void TestSequencing::refusedSendsAreReported_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("pending");
    QTest::newRow("read") << "btnBasRead" << "Communication error!" << 1;
    QTest::newRow("write") << "btnThrWrite" << "Cannot send to controller!" << 2;
    QTest::newRow("read flash") << "btnReadFlash" << "Communication error!" << 3;
}

void TestSequencing::refusedSendsAreReported()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(int, pending);
    Connected c;
    c.comm->refuseWrites = true;
    c.window->click(button);
    QCOMPARE(c.window->dialogs.texts(), QStringList{message});
    QCOMPARE(c.window->dialogs.boxes.first().title, QString("ERROR"));
    QCOMPARE(c.window->dialogs.boxes.first().icon, BoxIcon::Error);
    QCOMPARE(c.form().link().nextOp(), pending);
}

void TestSequencing::conversionFailureSendsNothing()
{
    Connected c;
    c.window->lowBattery()->setText("");
    c.window->list("cbbBasWheelDiam")->setItemIndex(-1);
    c.window->click("btnWriteFlash");
    QCOMPARE(c.window->dialogs.texts(), QStringList{"'' is not a valid integer value."});
    QCOMPARE(c.window->dialogs.boxes.first().title, QString("Torvik Programmer"));
    QVERIFY(c.comm->writes().isEmpty());
    QCOMPARE(c.form().link().nextOp(), 4);

    c.window->dialogs.boxes.clear();
    c.window->lowBattery()->setText("42");
    c.window->click("btnBasWrite"); // the wheel list has nothing selected
    QCOMPARE(c.window->dialogs.texts(), QStringList{"'' is not a valid integer value."});
    QVERIFY(c.comm->writes().isEmpty());
    QCOMPARE(c.form().link().nextOp(), 2);
}

void TestSequencing::failedRestartStopsTheCompletion()
{
    Connected c;
    c.form().link().setNextOp(1);
    c.comm->startError = QStringLiteral("Error opening serial port");
    c.comm->inject(readThrottle());
    QCOMPARE(c.window->dialogs.texts(), QStringList{"Error opening serial port."});
    QCOMPARE(c.window->dialogs.boxes.first().title, QString("Torvik Programmer"));
    QCOMPARE(c.form().link().nextOp(), 1);
    QVERIFY(!c.comm->isOpen());
    c.window->click("btnThrRead");
    QCOMPARE(c.window->dialogs.texts().last(), QString("Communication error!"));
}

void TestSequencing::rejectionFocusesTheField_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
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
    QVERIFY(QTest::qWaitForWindowActive(c.window->form.get()));
    auto *pages = c.window->find<QTabWidget>("pctrlProfile");
    pages->setCurrentIndex(page == 2 ? 0 : 2);
    c.form().link().setNextOp(2);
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
    c.comm->events.clear();
    QByteArray late = readBasic();
    late[1] = char(24); // length byte 24 reads as the acceptance code
    c.comm->inject(late);
    QVERIFY2(matches(c.comm->events, events("box Basic flash write successful," + Restart)),
             qPrintable(c.comm->events.join(" | ")));
}

QTEST_MAIN(TestSequencing)
#include "tst_sequencing.moc"
