// Keeping settings safe in the window: comparing the editor with a profile
// file and taking chosen values over, the backup folder, and the commands
// of the Controller menu against the simulated controller.
#include "Backups.h"
#include "CompareWindow.h"
#include "ModalWatcher.h"
#include "ProfileTesting.h"
#include "RecordingComm.h"
#include "SafeWrites.h"
#include "SpinField.h"
#include "TestWindow.h"
#include "UserDialogs.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

// One row of the comparison window as the user reads it.
QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

QList<QStringList> shownRows(const QTableWidget *table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << rowTexts(table, row);
    return rows;
}

QStringList headers(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text();
    return texts;
}

// A profile that differs from a new window's editor in some keys, holds
// values outside their fields' ranges in others, and lacks the rest.
const QByteArray MixedProfile = crlf("[Basic]\n"
                                     "LC=33\n"
                                     "ALBP3=250\n"
                                     "[Pedal Assist]\n"
                                     "PT=7\n"
                                     "CD=12\n");

struct Fixture : TestWindow {
    Fixture() : TestWindow(std::make_unique<RecordingComm>()) {}

    QString file(const QString &name) const { return dir.filePath(name); }
    void trigger(const QString &action) const { find<QAction>(action)->trigger(); }
    void compareWith(const QString &path)
    {
        dialogs.fileAnswers << path;
        trigger(QStringLiteral("mnCompareFile"));
    }
    CompareWindow *comparison() const { return form->safeWrites().compareWindow(); }
    QTableWidget *table() const { return comparison() ? comparison()->table() : nullptr; }
};

} // namespace

class TestSafeWrites : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void compareWithFileListsWhatLoadWouldChange();
    void compareWithAnEqualOrMissingFile_data();
    void compareWithAnEqualOrMissingFile();
    void applyCopiesOnlyTheCheckedRows();
    void openBackupsFolder();
    void loadDialogOffersTheBackupFolder();

private:
    QTemporaryDir m_dataHome;
};

void TestSafeWrites::initTestCase()
{
    // Backups go to the user's data folder; here a temporary one.
    QVERIFY(m_dataHome.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    QVERIFY(Backups::folder().startsWith(m_dataHome.path()));
}

void TestSafeWrites::init()
{
    QDir(Backups::folder()).removeRecursively();
}

void TestSafeWrites::compareWithFileListsWhatLoadWouldChange()
{
    Fixture f;
    f.spin(QStringLiteral("speThrStartCurr"))->setFieldValue(20);
    const QString path = f.file(QStringLiteral("mixed.el"));
    writeFile(path, MixedProfile);
    const QStringList before = shownFields(*f.form);

    f.compareWith(path);

    QCOMPARE(f.dialogs.fileRequests.size(), 1);
    const FileDialogRequest &request = f.dialogs.fileRequests.constFirst();
    QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(request.objectName, QStringLiteral("CompareFileDialog"));
    QCOMPARE(request.filter, QStringLiteral("Torvik Program Profile (*.el)"));
    QCOMPARE(request.sidebarFolders, QStringList{Backups::folder()});
    QVERIFY(f.dialogs.boxes.isEmpty());

    QVERIFY(f.comparison() && f.comparison()->isVisible());
    QCOMPARE(f.comparison()->windowTitle(), QStringLiteral("Compare with File - mixed.el"));
    QCOMPARE(headers(f.table()), (QStringList{"Block", "Setting", "Editor", "File", "Note"}));
    // Every differing value as Load would set it, with what loading the key
    // changed; CD=12 is clamped to the editor's 8 and so is no difference.
    const QList<QStringList> expected{
        {"Basic", "Current Limit [Amps]", "10", "33", ""},
        {"Basic", "Assist 3 Speed Limit [%]", "10", "100", "250 is outside 0 to 100, loaded as 100"},
        {"Pedal Assist", "Pedal Sensor Type", "None", "(nothing selected)",
         "7 is no item of the list (0 to 3), loaded as (nothing selected)"},
        {"Throttle", "Start Current [%]", "20", "10", "missing, default 10 used"},
    };
    QCOMPARE(shownRows(f.table()), expected);
    QCOMPARE(f.comparison()->windowModality(), Qt::WindowModal);
    // Comparing changes nothing.
    QCOMPARE(shownFields(*f.form), before);
}

void TestSafeWrites::compareWithAnEqualOrMissingFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("equal") << true << "Information" << "All 42 settings in the file match the editor.";
    QTest::newRow("missing") << false << "File load error" << "File \"%1\" not found!";
}

void TestSafeWrites::compareWithAnEqualOrMissingFile()
{
    QFETCH(bool, exists);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Fixture f;
    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(44);
    const QString path = f.file(QStringLiteral("same.el"));
    if (exists) {
        f.dialogs.fileAnswers << path;
        f.trigger(QStringLiteral("mnSaveAs"));
    }

    f.compareWith(path);

    QCOMPARE(f.dialogs.boxes.size(), 1);
    QCOMPARE(f.dialogs.boxes[0].title, title);
    QCOMPARE(f.dialogs.boxes[0].text, exists ? text : text.arg(path));
    QVERIFY(!f.comparison() || !f.comparison()->isVisible());
}

void TestSafeWrites::applyCopiesOnlyTheCheckedRows()
{
    Fixture f;
    f.spin(QStringLiteral("speThrStartCurr"))->setFieldValue(20);
    const QString path = f.file(QStringLiteral("mixed.el"));
    writeFile(path, MixedProfile);
    QStringList expected = shownFields(*f.form);
    f.compareWith(path);
    QTableWidget *table = f.table();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 4);
    auto *apply = f.comparison()->findChild<QPushButton *>(QStringLiteral("btnApplyToEditor"));
    QVERIFY(apply && apply->isVisible());
    QVERIFY(!apply->isEnabled()); // nothing checked yet

    // The user checks the second and the fourth row with the keyboard.
    QTRY_VERIFY(table->hasFocus());
    QCOMPARE(table->currentRow(), 0);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);

    QVERIFY(!f.comparison()->isVisible());
    expected.replaceInStrings(QStringLiteral("speBasAssist3SpdLim=10"), QStringLiteral("speBasAssist3SpdLim=100"));
    expected.replaceInStrings(QStringLiteral("speThrStartCurr=20"), QStringLiteral("speThrStartCurr=10"));
    QCOMPARE(shownFields(*f.form), expected);
    QVERIFY(f.dialogs.boxes.isEmpty());
}

void TestSafeWrites::openBackupsFolder()
{
    Fixture f;
    QVERIFY(!QFileInfo::exists(Backups::folder()));
    f.trigger(QStringLiteral("mnOpenBackupsFolder"));
    QCOMPARE(f.dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(Backups::folder())});
    QVERIFY(QFileInfo(Backups::folder()).isDir());
}

void TestSafeWrites::loadDialogOffersTheBackupFolder()
{
    // The real dialog: its sidebar lists the backup folder, so restoring is
    // Load there, then a write.
    QTemporaryDir appDir;
    QtUserDialogs dialogs;
    TMainForm form(dialogs, std::make_unique<RecordingComm>(), AppPaths(appDir.path()));
    form.show();
    QStringList places;
    QString title;
    ModalWatcher watcher([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return;
        title = files->windowTitle();
        auto *sidebar = files->findChild<QListView *>(QStringLiteral("sidebar"));
        for (int row = 0; sidebar && row < sidebar->model()->rowCount(); ++row)
            places << sidebar->model()->index(row, 0).data(Qt::ToolTipRole).toString();
        files->reject();
    });
    form.findChild<QAction *>(QStringLiteral("mnLoad"))->trigger();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(title, QStringLiteral("Select profile to load"));
    QVERIFY2(places.contains(Backups::folder()), qPrintable(places.join(u',')));
}

QTEST_MAIN(TestSafeWrites)
#include "tst_safewrites.moc"
