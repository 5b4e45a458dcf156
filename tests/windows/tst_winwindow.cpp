// The window of the Windows build on a real COM port: under Wine's own
// display driver (./test-windows runs it under Xvfb), the program's serial
// component on the port TORVIK_TEST_WINDOW_COM names, where torvik-sim
// answers. Connect, then Read Flash reads the three blocks into the fields.
// TORVIK_SCREENSHOT names the PNG the window is saved to.
#include "SpinField.h"
#include "Style.h"
#include "SystemSerialComm.h"
#include "TestWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

class TestWinWindow : public QObject {
    Q_OBJECT

private slots:
    void connectsAndReadsTheBlocks();
};

void TestWinWindow::connectsAndReadsTheBlocks()
{
    const QString port = qEnvironmentVariable("TORVIK_TEST_WINDOW_COM");
    QVERIFY2(!port.isEmpty(), "TORVIK_TEST_WINDOW_COM names the simulated controller's port (./test-windows)");
    // The look and the faces the program gives itself.
    useDesignFonts();
    QVERIFY(applyVisualStyle(*qApp, QStringLiteral("Emerald Light Slate")));
    TestWindow w(std::make_unique<SystemSerialComm>(), ProgramOptions{{port}, false});
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));

    QTest::mouseClick(w.find<QPushButton>("btnPortConnect"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w.find<QLabel>("lbManuf")->text(), QString("TRVK"), 15000);
    QCOMPARE(w.find<QLabel>("lbModel")->text(), QString("M350"));

    auto *readFlash = w.find<QPushButton>("btnReadFlash");
    QTRY_VERIFY_WITH_TIMEOUT(readFlash->isEnabled(), 5000);
    QTest::mouseClick(readFlash, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w.dialogs.texts(), QStringList{"Flash read successful"}, 20000);
    // torvik-sim's blocks: a current limit of 20 A, start and end voltage 11 and 35.
    QCOMPARE(w.spin("speBasCurrLim")->value(), 20);
    QCOMPARE(w.spin("speThrStartVolt")->value(), 11);
    QCOMPARE(w.spin("speThrEndVolt")->value(), 35);

    const QString shot = qEnvironmentVariable("TORVIK_SCREENSHOT");
    if (!shot.isEmpty()) {
        QTest::qWait(200);
        QVERIFY2(w.form->grab().save(shot, "PNG"), qPrintable(shot));
    }
}

QTEST_MAIN(TestWinWindow)
#include "tst_winwindow.moc"
