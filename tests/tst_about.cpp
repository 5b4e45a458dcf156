// The About dialog, the Help File command and the logo link: what they
// show and which addresses they hand to the desktop.

#include "AboutForm.h"
#include "BuildSettings.h"
#include "FileKinds.h"
#include "ModalWatcher.h"
#include "RecordingComm.h"
#include "TestWindow.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// Each case builds a window of its own, sets off an action or a click and compares the addresses
// recorded by the fake dialogs with the expected list. The slots ending in _data supply the rows
// for the slots they are named after.
class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void aboutDialog();
    void helpFileOpensManual_data();
    void helpFileOpensManual();
    void logoLink_data();
    void logoLink();
};

// trigger() does not return until the dialog has closed, so the watcher's action does its work
// inside that call and the comparisons come after it.
void TestAbout::aboutDialog()
{
    TestWindow window(std::make_unique<RecordingComm>());
    // Turns null when the dialog is deleted, which lets the test check its destruction without
    // touching it.
    QPointer<QDialog> shown;
    // Copied while the dialog exists, since its labels are gone by the time the texts are
    // compared.
    QString caption, appName, focused;
    {
        // The inner scope ends this watcher before the second one is made; otherwise both would
        // act on the second dialog.
        ModalWatcher watcher([&](QDialog *dialog) {
            shown = dialog;
            // A failed check leaves only this function; the watcher then closes the dialog, so
            // trigger() still returns.
            QVERIFY(qobject_cast<TAboutForm *>(dialog));
            caption = dialog->windowTitle();
            appName = dialog->findChild<QLabel *>(QStringLiteral("lbAppName"))->text();
            focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            // The order of the two clicks is the order of the addresses in the expected list
            // below.
            QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("lbOriginalAuthor")), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QLabel *>(QStringLiteral("lbAuthor")), Qt::LeftButton);
            QVERIFY(dialog->isVisible()); // the links leave the dialog open
            // Sent to the window and not to a chosen widget, so it takes the way of a real key
            // press.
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

void TestAbout::helpFileOpensManual_data()
{
    QTest::addColumn<QString>("kind"); // of bin/help.pdf
    // Whether the action passes the manual's address on. A missing file and an unsuitable one
    // differ: with nothing at the path the address is still handed over, with a folder there it is
    // not.
    QTest::addColumn<bool>("handedOver");
    // No check that the manual exists: the desktop reports a missing one.
    QTest::newRow("no manual") << "none" << true;
    QTest::newRow("manual") << "file" << true;
    QTest::newRow("a folder") << "folder" << false;
#ifdef Q_OS_UNIX
    // A link is judged by its target: one to a file counts as the file, one to a device is
    // refused.
    QTest::newRow("a link to the manual") << "link" << true;
    QTest::newRow("a named pipe") << "pipe" << false;
    QTest::newRow("a link to a device") << "device" << false;
#endif
}

void TestAbout::helpFileOpensManual()
{
    QFETCH(QString, kind);
    QFETCH(bool, handedOver);
    TestWindow window(std::make_unique<RecordingComm>());
    const QString manual = window.dir.filePath(QStringLiteral("bin/help.pdf"));
    // The window is already up when the entry is placed, so the command has to look at the path
    // when it is triggered, not at start-up.
    const PlacedEntry entry(manual, kind, "%PDF-1.4\n");
    QVERIFY(entry.isValid());

    window.find<QAction>(QStringLiteral("mnHelpFile"))->trigger();
    const QList<QUrl> expected =
        handedOver ? QList<QUrl>{QUrl::fromLocalFile(manual)} : QList<QUrl>();
    QCOMPARE(window.dialogs.openedUrls, expected);
    // A refusal is silent too: the rows that hand nothing over also expect no message box.
    QVERIFY(window.dialogs.boxes().isEmpty());
    // Opening a pipe for reading can block until a writer appears, so its kind must be found out
    // without opening it.
    QVERIFY(!entry.pipeWasOpened());
}

void TestAbout::logoLink_data()
{
    QTest::addColumn<QString>("kind"); // of bin/logo.png
    // True where the picture in bin/ must replace the built-in logo: a regular file or a link to
    // one. In the other rows the built-in logo stays, and with it the link.
    QTest::addColumn<bool>("customLogo");
    QTest::newRow("built-in logo") << "none" << false;
    QTest::newRow("bin/logo.png present") << "file" << true;
    QTest::newRow("a folder") << "folder" << false;
#ifdef Q_OS_UNIX
    QTest::newRow("a link to a picture") << "link" << true;
    QTest::newRow("a named pipe") << "pipe" << false;
    QTest::newRow("a link to a device") << "device" << false;
#endif
}

void TestAbout::logoLink()
{
    QFETCH(QString, kind);
    QFETCH(bool, customLogo);
    // Created hidden, so that the picture is in place before the window is first shown, by hand,
    // further down.
    TestWindow window(std::make_unique<RecordingComm>(), {}, false);
    // The size is what tells the pictures apart, so it must differ from that of the built-in logo.
    const QSize customSize(37, 21);
    QImage picture(customSize, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QBuffer png;
    QVERIFY(png.open(QIODevice::WriteOnly) && picture.save(&png, "PNG"));
    const PlacedEntry entry(window.dir.filePath(QStringLiteral("bin/logo.png")), kind, png.data());
    QVERIFY(entry.isValid());
    window.form->show();
    QCoreApplication::processEvents();

    auto *logo = window.find<QLabel>(QStringLiteral("imgLogo"));
    // Compares two truth values, so the rows with false also prove that the test's picture was not
    // taken.
    QCOMPARE(logo->pixmap().size() == customSize, customLogo);
    // A custom logo is no link: it keeps the arrow cursor, and a click on it must open nothing.
    QCOMPARE(logo->cursor().shape(), customLogo ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QTest::mouseClick(logo, Qt::LeftButton);
    const QList<QUrl> expected =
        customLogo ? QList<QUrl>() : QList<QUrl>{QUrl(QStringLiteral(TORVIK_MAKER_SITE_ADDRESS))};
    QCOMPARE(window.dialogs.openedUrls, expected);
    QVERIFY(!entry.pipeWasOpened());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
