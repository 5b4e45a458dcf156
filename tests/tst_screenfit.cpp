// A screen too small for the window (1280x1024 at a scale factor of 2, as
// CTest starts this test): the window still opens whole on screen, its
// content scrolling, and its pictures stay sharp.
#include "RecordingComm.h"
#include "TestWindow.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

class TestScreenFit : public QObject {
    Q_OBJECT

private slots:
    void wholeOnAScaledSmallScreen();
};

void TestScreenFit::wholeOnAScaledSmallScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen->devicePixelRatio() != 2 || screen->availableGeometry().height() > 600)
        QSKIP("needs the small scaled screen CTest gives it (QT_SCALE_FACTOR=2, a 1280x1024 screen)");
    TestWindow w(std::make_unique<RecordingComm>());
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    const QRect available = screen->availableGeometry();
    QVERIFY2(available.contains(w.form->frameGeometry()), qPrintable(QString("window frame at %1,%2 %3x%4")
                                                                         .arg(w.form->frameGeometry().x())
                                                                         .arg(w.form->frameGeometry().y())
                                                                         .arg(w.form->frameGeometry().width())
                                                                         .arg(w.form->frameGeometry().height())));
    QVERIFY(w.form->rect().contains(w.form->menuBar()->geometry()));
    // The window may be made larger, up to its whole size, and smaller.
    QVERIFY(w.form->maximumSize().height() > w.form->height());
    QVERIFY(w.form->minimumSize().height() < w.form->height());

    // Every button can be brought into view; the places inside stay.
    auto *scroll = w.find<QScrollArea>("saClient");
    QVERIFY(scroll);
    QCOMPARE(w.find<QWidget>("client")->size(), QSize(678, 586));
    for (const char *name : {"btnPortConnect", "btnPortDisconnect", "btnReadFlash", "btnWriteFlash", "btnBasRead"}) {
        auto *button = w.find<QPushButton>(name);
        QVERIFY2(button, name);
        scroll->ensureWidgetVisible(button);
        const QRect shown(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown), name);
    }

    // Drawn for two device pixels to each of the window's.
    QCOMPARE(w.find<QLabel>("imgLogo")->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(w.find<QLabel>("imgSearchPorts")->pixmap().devicePixelRatio(), 2.0);
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
