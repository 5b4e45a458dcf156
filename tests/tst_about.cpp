// The About dialog, the Help File command and the logo link: what they
// show and which addresses they hand to the desktop.

#include "AboutForm.h"
#include "BuildSettings.h"
#include "ModalWatcher.h"
#include "RecordingComm.h"
#include "TestWindow.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void aboutDialog();
    void helpFileOpensManual();
    void logoLink_data();
    void logoLink();
};

void TestAbout::aboutDialog()
{
    TestWindow window(std::make_unique<RecordingComm>());
    QPointer<QDialog> shown;
    QString caption, appName, focused;
    {
        ModalWatcher watcher([&](QDialog *dialog) {
            shown = dialog;
            QVERIFY(qobject_cast<TAboutForm *>(dialog));
            caption = dialog->windowTitle();
            appName = dialog->findChild<QLabel *>(QStringLiteral("lbAppName"))->text();
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("lbOriginalAuthor")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("lbAuthor")), Qt::LeftButton);
            QVERIFY(dialog->isVisible()); // the links leave the dialog open
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });

        window.find<QAction>(QStringLiteral("mnAbout"))->trigger();
        QCOMPARE(watcher.seen, 1);
        QCOMPARE(watcher.leftOpen, 0); // Escape closed it
        QVERIFY(!shown);               // and it was destroyed
        QCOMPARE(caption, QStringLiteral("About"));
        QCOMPARE(appName, QStringLiteral("Torvik Programmer"));
        QCOMPARE(focused, QStringLiteral("btnClose"));
        const QList<QUrl> expected{QUrl(QStringLiteral(TORVIK_MAKER_SITE_ADDRESS)),
                                   QUrl(QStringLiteral(TORVIK_AUTHOR_PAGE_ADDRESS))};
        QCOMPARE(window.dialogs.openedUrls, expected);
    }

    // Close closes it too.
    ModalWatcher closer(
        [](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click(); });
    window.find<QAction>(QStringLiteral("mnAbout"))->trigger();
    QCOMPARE(closer.seen, 1);
    QCOMPARE(closer.leftOpen, 0);
}

void TestAbout::helpFileOpensManual()
{
    TestWindow window(std::make_unique<RecordingComm>());
    window.find<QAction>(QStringLiteral("mnHelpFile"))->trigger();
    // No check that the manual exists: the temporary folder has none.
    const QList<QUrl> expected{QUrl::fromLocalFile(window.dir.filePath(QStringLiteral("bin/help.pdf")))};
    QCOMPARE(window.dialogs.openedUrls, expected);
    QVERIFY(window.dialogs.boxes.isEmpty());
}

void TestAbout::logoLink_data()
{
    QTest::addColumn<bool>("customLogo");
    QTest::newRow("built-in logo") << false;
    QTest::newRow("bin/logo.png present") << true;
}

void TestAbout::logoLink()
{
    QFETCH(bool, customLogo);
    TestWindow window(std::make_unique<RecordingComm>(), {}, false);
    const QSize customSize(37, 21);
    if (customLogo) {
        QImage picture(customSize, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(window.dir.filePath(QStringLiteral("bin/logo.png"))));
    }
    window.form->show();
    QCoreApplication::processEvents();

    auto *logo = window.find<QLabel>(QStringLiteral("imgLogo"));
    QCOMPARE(logo->pixmap().size() == customSize, customLogo);
    QCOMPARE(logo->cursor().shape(), customLogo ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QTest::mouseClick(logo, Qt::LeftButton);
    const QList<QUrl> expected =
        customLogo ? QList<QUrl>() : QList<QUrl>{QUrl(QStringLiteral(TORVIK_MAKER_SITE_ADDRESS))};
    QCOMPARE(window.dialogs.openedUrls, expected);
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
