// What the window says about each setting: tooltips and What's This with
// the explanation, range, default and the current value converted from
// controller units, the screen reader's names and descriptions, label
// buddies; and that the table's defaults are the shipped default profile.

#include "BlockSpec.h"
#include "ProfileValues.h"
#include "RecordingComm.h"
#include "TestWindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QTabWidget>
#include <QWhatsThis>

#include <algorithm>
#include <QtTest>

class TestSettingHelp : public QObject {
    Q_OBJECT

private slots:
    void shippedDefaultsAreTheDefaultProfile();
    void everyFieldAnswersTheScreenReader();
    void screenReaderNames_data();
    void screenReaderNames();
    void tooltipFollowsTyping_data();
    void tooltipFollowsTyping();
};

// The defaults the help texts and the manual name are the values of the
// profile the program ships.
void TestSettingHelp::shippedDefaultsAreTheDefaultProfile()
{
    ProfileValues values;
    QVERIFY(values.load(QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el")).empty());
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row)
            QVERIFY2(values.profileValue(block->code, int(row)) == block->fields[row].shipped,
                     qPrintable(block->profileSection + u'/' + block->fields[row].profileKey));
}

// Each of the 42 fields answers the screen reader with a name and the
// explanation as description, and a labelled field is labelled by its own
// label. Qt on Linux gives a list field's value as its name and leaves its
// name to that label relation, so there the name without units is asked of
// the spin fields only. Every button has a name.
void TestSettingHelp::everyFieldAnswersTheScreenReader()
{
    TestWindow w(std::make_unique<RecordingComm>());
    int fields = 0;
    for (const BlockSpec *block : allBlocks())
        for (const FieldSpec &f : block->fields) {
            QWidget *field = w.find(f.name);
            QVERIFY2(field, qPrintable(f.name));
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(field);
            QVERIFY2(a, qPrintable(f.name));
            const QString name = a->text(QAccessible::Name);
            QVERIFY2(!name.isEmpty(), qPrintable(f.name));
            if (f.kind == FieldKind::Spin)
                QVERIFY2(!name.contains(u'[') && !name.contains(u':'), qPrintable(f.name + ": " + name));
            QCOMPARE(a->text(QAccessible::Description), f.explanation);
            if (!f.labelName.isEmpty()) {
                const auto labels = a->relations(QAccessible::Label);
                QVERIFY2(labels.size() == 1 && labels.first().first->object() == w.find<QLabel>(f.labelName),
                         qPrintable(f.name));
            }
            ++fields;
        }
    QCOMPARE(fields, 42);
    const QList<QAbstractButton *> buttons = w.form->findChildren<QAbstractButton *>();
    QVERIFY(!buttons.isEmpty());
    for (QAbstractButton *button : buttons) {
        if (button->objectName().isEmpty() || button->objectName().startsWith(QLatin1String("qt_")))
            continue; // Qt's own parts of other widgets
        QVERIFY2(!QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).isEmpty(),
                 qPrintable(button->objectName()));
    }
}

void TestSettingHelp::screenReaderNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("stop delay") << "spePASStopDelay" << "Stop Delay, hundredths of a second";
    QTest::newRow("start voltage") << "speThrStartVolt" << "Start Voltage, tenths of a volt";
    QTest::newRow("assist speed, no label") << "speBasAssist3SpdLim" << "Assist 3 Speed Limit, percent of the speed limit";
    QTest::newRow("range in the caption") << "spePASCurrDecay" << "Current Decay";
    QTest::newRow("percent of what") << "speBasAssist0CurrLim" << "Assist 0 Current Limit, percent of the current limit";
}

void TestSettingHelp::screenReaderNames()
{
    QFETCH(QString, field);
    QFETCH(QString, name);
    TestWindow w(std::make_unique<RecordingComm>());
    QCOMPARE(QAccessible::queryAccessibleInterface(w.find(field))->text(QAccessible::Name), name);
}

void TestSettingHelp::tooltipFollowsTyping_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("converted");
    QTest::newRow("stop delay") << 1 << "spePASStopDelay" << "lbPASStopDelay" << "25" << "25 = 0.25 s";
    QTest::newRow("stop delay, seconds") << 1 << "spePASStopDelay" << "lbPASStopDelay" << "130" << "130 = 1.30 s";
    QTest::newRow("stop decay") << 1 << "spePASStopDecay" << "lbPASStopDecay" << "7" << "7 = 0.07 s";
    QTest::newRow("start voltage") << 2 << "speThrStartVolt" << "lbThrStartVolt" << "13" << "13 = 1.3 V";
    QTest::newRow("end voltage") << 2 << "speThrEndVolt" << "lbThrEndVolt" << "42" << "42 = 4.2 V";
}

// Typing into the focused field changes the converted value in the tooltip
// of the field and of its label at once; What's This says the same, and
// both give the explanation, the range and the shipped default.
void TestSettingHelp::tooltipFollowsTyping()
{
    QFETCH(int, page);
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, converted);
    TestWindow w(std::make_unique<RecordingComm>());
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    w.find<QTabWidget>("pctrlProfile")->setCurrentIndex(page);
    QWidget *f = w.find(field);
    f->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget() == f || f->isAncestorOf(QApplication::focusWidget()), true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), typed);

    const FieldSpec &setting = blockSpec(page == 1 ? bcPedalAssist : bcThrottle)
                                .fields.at(std::size_t(blockSpec(page == 1 ? bcPedalAssist : bcThrottle).indexOf(field)));
    const QString tip = f->toolTip();
    QVERIFY2(tip.contains("Now: " + converted), qPrintable(tip));
    QVERIFY2(tip.contains(setting.explanation.left(30).toHtmlEscaped()), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Range: %1 to %2").arg(setting.min).arg(setting.max)), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Default: %1").arg(setting.shipped)), qPrintable(tip));
    QCOMPARE(w.find<QLabel>(label)->toolTip(), tip);
    QCOMPARE(f->whatsThis(), tip);

    // Shift+F1 on the focused field shows it as What's This.
    const auto whatsThisShown = [] {
        const QList<QWidget *> windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](QWidget *t) {
            return t->isVisible() && QByteArray(t->metaObject()->className()) == "QWhatsThat";
        });
    };
    QVERIFY(!whatsThisShown());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ShiftModifier);
    QTRY_VERIFY(whatsThisShown());
    QWhatsThis::hideText();
}

QTEST_MAIN(TestSettingHelp)
#include "tst_settinghelp.moc"
