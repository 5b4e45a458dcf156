// Keeping settings safe in the window: comparing the editor with a profile
// file and taking chosen values over, the backup folder, and the commands
// of the Controller menu against the simulated controller.
#include "AppPaths.h"
#include "Backups.h"
#include "BlockCodec.h"
#include "CompareWindow.h"
#include "FileSizeLimit.h"
#include "ModalWatcher.h"
#include "ProfileTesting.h"
#include "RecordingComm.h"
#include "ProfileValues.h"
#include "Replies.h"
#include "ControllerCommands.h"
#include "SimSerialComm.h"
#include "SpinField.h"
#include "TestWindow.h"
#include "Unprivileged.h"
#include "UserDialogs.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <optional>
#include <sys/stat.h>

namespace {

// One row of the comparison window as the user reads it.
QStringList rowTexts(const QTableWidget *table, int row)
{
    // QTableWidget::item() gives null for a cell that was not set, so this helper presumes that
    // each cell of the row holds an item, an empty note included: "" in an expected row is an item
    // without text.
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts << table->item(row, column)->text();
    return texts;
}

// Rows come from the top down, so comparing the whole list with an expected one checks the number
// of rows, their order and each cell at once.
QList<QStringList> shownRows(const QTableWidget *table)
{
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row)
        rows << rowTexts(table, row);
    return rows;
}

// As with the cells, each column must have a header item, since horizontalHeaderItem() gives null
// for one that was not set.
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

// A window that is not connected, for the tests that need no controller. It derives from
// TestWindow, so the scripted dialogs, the form and the temporary folder are at hand under their
// own names.
struct Fixture : TestWindow {
    Fixture() : TestWindow(std::make_unique<RecordingComm>()) {}

    QString file(const QString &name) const { return dir.filePath(name); }
    void trigger(const QString &action) const { find<QAction>(action)->trigger(); }
    void compareWith(const QString &path)
    {
        // The answer has to be queued before the action is triggered: trigger() runs the command
        // directly, and the command asks for its file before trigger() returns.
        dialogs.fileAnswers << path;
        trigger(QStringLiteral("mnCompareFile"));
    }
    // Null until the form has made its comparison window, and a window that was closed may still
    // exist. Tests for "nothing is shown" therefore accept both a null pointer and a hidden
    // window.
    CompareWindow *comparison() const { return form->compareWindow(); }
    QTableWidget *table() const { return comparison() ? comparison()->table() : nullptr; }
};

// Shares its name with the scope in ControllerCommands::TimeoutMs further down. The two do not
// clash, because name lookup in front of :: passes over variables.
const QStringList ControllerCommands{"btnBasRead", "btnBasWrite", "btnPASRead", "btnPASWrite",
                                     "btnThrRead", "btnThrWrite", "btnReadFlash", "btnWriteFlash"};
// The read requests for Basic, Pedal Assist and Throttle, in the order in which Back Up and Verify
// send them. Tests compare the whole record of frames with this list, so a further frame, a
// missing one or another order fails.
const QList<QByteArray> ThreeReads{QByteArray::fromHex("1152"), QByteArray::fromHex("1153"),
                                   QByteArray::fromHex("1154")};

// Backup names begin with the date and time as yyyyMMdd-HHmmss, so sorting by name also sorts by
// age, the oldest first. A folder that does not exist gives an empty list, the same as a folder
// without files.
QStringList backups()
{
    return QDir(Backups::folder()).entryList(QDir::Files, QDir::Name);
}

// The simulated controller behind the serial component; the component
// notes which backups exist when the first write frame is handed to it.
class WatchedComm : public SimSerialComm {
public:
    using SimSerialComm::SimSerialComm;
    // Stays without a value until a write frame comes by. That keeps "no write was sent" apart
    // from "a write was sent while there was no backup", which is an empty list.
    std::optional<QStringList> backupsAtFirstWrite;

    // The folder is listed before the frame is passed on. A backup that was saved after the first
    // write frame would therefore be absent from the list, although a look at the folder at the
    // end of the test would find it.
    bool WriteCommData(const QByteArray &bytes) override
    {
        if (bytes.startsWith(char(Frames::WriteLead)) && !backupsAtFirstWrite)
            backupsAtFirstWrite = backups();
        return SimSerialComm::WriteCommData(bytes);
    }
};

// A window connected to the simulated controller, which holds settings that
// differ from the editor's.
struct SimWindow {
    // Loads the three blocks before connecting, then waits until Read Flash can be clicked, the
    // sign that the handshake is through. Clearing the record last drops the frames of the
    // handshake, so that a test sees just the frames of its own commands.
    SimWindow()
    {
        controller.setBlock(bcBasic, Replies::basicPayload());
        controller.setBlock(bcPedalAssist, Replies::pedalAssistPayload());
        controller.setBlock(bcThrottle, Replies::throttlePayload());
        auto owned = std::make_unique<WatchedComm>(&controller);
        owned->setPaced(false);
        // The plain pointer has to be taken before the move: afterwards `owned` is null and the
        // window owns the component. It stays usable as long as the window lives.
        comm = owned.get();
        window = std::make_unique<TestWindow>(std::move(owned));
        window->click(QStringLiteral("btnPortConnect"));
        QTRY_VERIFY_WITH_TIMEOUT(window->find<QPushButton>(QStringLiteral("btnReadFlash"))->isEnabled(), 5000);
        controller.clearRecord();
    }

    TestWindow &w() { return *window; }
    FakeDialogs &dialogs() { return window->dialogs; }
    QAction *action(const QString &name) const { return window->find<QAction>(name); }
    // A disabled QAction ignores trigger(). Without the check a test would wait for a result until
    // its time-out; this way the failure names the action at once.
    void trigger(const QString &name) const
    {
        QVERIFY2(action(name)->isEnabled(), qPrintable(name + QLatin1String(" is disabled")));
        action(name)->trigger();
    }
    // Clicks a button and waits for the box that ends its command.
    void command(const QString &button, const QString &box)
    {
        // Counted before the click, because the box may already be there when click() returns.
        // Exactly one box more must come, so boxes from earlier commands need not be cleared.
        const qsizetype seen = dialogs().boxes().size();
        window->click(button);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs().boxes().size(), seen + 1, 10000);
        QCOMPARE(dialogs().boxes().last().text, box);
    }
    // Whether every command that talks to the controller can be used.
    bool controllerCommandsEnabled(bool enabled) const
    {
        // Asks whether all ten commands, eight buttons and two menu actions, are in the given
        // state. Passing false is therefore not the opposite of passing true: with nine enabled
        // and one disabled both calls give false, and a window left half usable fails either
        // check.
        for (const QString &name : ControllerCommands)
            if (window->find<QPushButton>(name)->isEnabled() != enabled)
                return false;
        return action(QStringLiteral("mnBackUp"))->isEnabled() == enabled &&
               action(QStringLiteral("mnVerify"))->isEnabled() == enabled;
    }

    // Declared ahead of the window on purpose: members are destroyed in reverse order, so the
    // window goes first, together with the component it owns, which was given a pointer to this
    // controller.
    SimController controller;
    WatchedComm *comm = nullptr;
    std::unique_ptr<TestWindow> window;
};

// The payloads a profile file's values encode to.
std::map<BlockCode, QByteArray> payloadsOf(const QString &path)
{
    // Loads the file and encodes it block by block, so a backup can be compared with the
    // controller byte for byte and without regard to how the file is laid out.
    ProfileValues values;
    values.load(path);
    std::map<BlockCode, QByteArray> payloads;
    for (const BlockSpec *block : allBlocks())
        payloads[block->code] = encodePayload(*block, values.states(block->code));
    return payloads;
}

// The map holds its own byte arrays, so a call made before a write keeps the old contents for
// comparison after it. Keys and values match those of payloadsOf(), and the two maps compare with
// ==.
std::map<BlockCode, QByteArray> heldBy(const SimController &controller)
{
    return {{bcBasic, controller.block(bcBasic)},
            {bcPedalAssist, controller.block(bcPedalAssist)},
            {bcThrottle, controller.block(bcThrottle)}};
}

} // namespace

// Lets BoxAnswer be a column of test data. The macro specialises a template of Qt, so it must
// stand at global scope, after the anonymous namespace has been closed.
Q_DECLARE_METATYPE(BoxAnswer)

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
    void loadDialogOffersTheBackupFolder_data();
    void loadDialogOffersTheBackupFolder();

    void controllerMenuFollowsTheConnection();
    void backUpSavesWhatTheControllerHolds();
    void backUpKeepsTheNewestHundred();
    void backUpThatCannotBeWritten();
    void verify_data();
    void verify();
    void automaticBackupBeforeTheFirstWriteFrame_data();
    void automaticBackupBeforeTheFirstWriteFrame();
    void automaticBackupOncePerReading();
    void unsavableBackupAsksFirst_data();
    void unsavableBackupAsksFirst();
    void controllerStopsAnsweringMidVerify();
    void disconnectStopsVerify();
    void backUpIntoABlockedFolder();
    void refusedRestartMidVerify();

private:
    // Removed with the test object, after the last test. The backup folder of all tests lies
    // inside it.
    QTemporaryDir m_dataHome;
};

void TestSafeWrites::initTestCase()
{
    // Backups go to the user's data folder; here a temporary one.
    QVERIFY(m_dataHome.isValid());
    // Must be set before anything asks for the backup folder, since the place of that folder is
    // derived from this variable.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome.path()));
    // init() deletes the backup folder with all it holds, so the folder has to be shown to lie in
    // the temporary one first. When a check in initTestCase() fails, QtTest runs none of the test
    // functions, and nothing is deleted.
    QVERIFY(Backups::folder().startsWith(m_dataHome.path()));
}

// QtTest calls this before each test function and again for each row of its data, so a test may
// count on finding no backup folder, whatever the one before left there.
void TestSafeWrites::init()
{
    // A folder of backups, or a file a test put in its place.
    QDir(Backups::folder()).removeRecursively();
    // removeRecursively() does nothing when the path is a plain file, so a file that blocks the
    // folder needs its own call. With nothing there, both calls have no effect.
    QFile::remove(Backups::folder());
}

void TestSafeWrites::compareWithFileListsWhatLoadWouldChange()
{
    Fixture f;
    // The profile has no key for this setting, so loading it gives the default of 10. Moving the
    // editor to 20 makes that missing key a difference; the other missing keys load as what a new
    // window already shows and give no row.
    f.spin(QStringLiteral("speThrStartCurr"))->setFieldValue(20);
    const QString path = f.file(QStringLiteral("mixed.el"));
    writeFile(path, MixedProfile);
    // Taken after the change above, so the check at the end also proves that comparing leaves the
    // edited 20 alone.
    const QStringList before = shownFields(*f.form);

    f.compareWith(path);

    QCOMPARE(f.dialogs.fileRequests.size(), 1);
    const FileDialogRequest &request = f.dialogs.fileRequests.constFirst();
    QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(request.objectName, QStringLiteral("CompareFileDialog"));
    QCOMPARE(request.filter, QStringLiteral("Torvik Program Profile (*.el)"));
    QCOMPARE(request.sidebarFolders, QStringList{Backups::folder()});
    QVERIFY(f.dialogs.boxes().isEmpty());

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
    // The window blocks its parent while it is open, yet compareWith() has already returned: it is
    // shown without waiting to be closed, which is what lets the test read its rows.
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
    // The %1 is filled in by the test, because the path lies in a temporary folder that does not
    // exist yet when this table is built.
    QTest::newRow("missing") << false << "File load error" << "File \"%1\" not found!";
}

void TestSafeWrites::compareWithAnEqualOrMissingFile()
{
    QFETCH(bool, exists);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Fixture f;
    // A value other than the default, so the equal case has to carry it through the file: 44 is
    // saved by Save As, read again by the comparison and found equal to the editor.
    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(44);
    const QString path = f.file(QStringLiteral("same.el"));
    if (exists) {
        f.dialogs.fileAnswers << path;
        f.trigger(QStringLiteral("mnSaveAs"));
    }

    f.compareWith(path);

    QCOMPARE(f.dialogs.boxes().size(), 1);
    QCOMPARE(f.dialogs.boxes()[0].title, title);
    QCOMPARE(f.dialogs.boxes()[0].text, exists ? text : text.arg(path));
    QVERIFY(!f.comparison() || !f.comparison()->isVisible());
}

void TestSafeWrites::applyCopiesOnlyTheCheckedRows()
{
    Fixture f;
    f.spin(QStringLiteral("speThrStartCurr"))->setFieldValue(20);
    const QString path = f.file(QStringLiteral("mixed.el"));
    writeFile(path, MixedProfile);
    // The editor as it is before the comparison. The two values that the test takes over are
    // edited into this copy further down, so the final check covers the untouched fields too.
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
    // The key strokes count from here. One Down leads to row 1, the Assist 3 limit, and Space
    // checks it; two more pass row 2, the sensor type, and reach row 3, the start current.
    QCOMPARE(table->currentRow(), 0);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(apply->isEnabled());
    QTest::mouseClick(apply, Qt::LeftButton);

    QVERIFY(!f.comparison()->isVisible());
    // These two entries are the whole difference. The rows left unchecked change nothing: Current
    // Limit stays at 10 although the file holds 33, and the sensor type is not cleared.
    expected.replaceInStrings(QStringLiteral("speBasAssist3SpdLim=10"), QStringLiteral("speBasAssist3SpdLim=100"));
    expected.replaceInStrings(QStringLiteral("speThrStartCurr=20"), QStringLiteral("speThrStartCurr=10"));
    QCOMPARE(shownFields(*f.form), expected);
    QVERIFY(f.dialogs.boxes().isEmpty());
}

void TestSafeWrites::openBackupsFolder()
{
    Fixture f;
    QVERIFY(!QFileInfo::exists(Backups::folder()));
    f.trigger(QStringLiteral("mnOpenBackupsFolder"));
    // The folder was missing a moment ago, so the command has to create it as well as open it. The
    // scripted dialogs record the address, and no file manager starts.
    QCOMPARE(f.dialogs.openedUrls, QList<QUrl>{QUrl::fromLocalFile(Backups::folder())});
    QVERIFY(QFileInfo(Backups::folder()).isDir());
}

void TestSafeWrites::loadDialogOffersTheBackupFolder_data()
{
    QTest::addColumn<bool>("backedUp");
    QTest::newRow("after a backup") << true;
    QTest::newRow("before any backup") << false;
}

void TestSafeWrites::loadDialogOffersTheBackupFolder()
{
    // The real dialog: its sidebar lists the backup folder once a backup made
    // it, so restoring is Load there, then a write. Opening the dialog makes
    // no folder; a cancelled Load leaves nothing behind.
    QFETCH(bool, backedUp);
    if (backedUp)
        QVERIFY(QDir().mkpath(Backups::folder()));
    QTemporaryDir appDir;
    QtUserDialogs dialogs;
    TMainForm form(dialogs, std::make_unique<RecordingComm>(), AppPaths(appDir.path()));
    form.show();
    QStringList places;
    QString title;
    // Has to be in place before Load is triggered: trigger() does not return while the modal
    // dialog is open, so the dialog can be read, and closed with reject(), from this callback
    // alone.
    ModalWatcher watcher([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return;
        title = files->windowTitle();
        // "sidebar" is the object name inside Qt's own file dialog. If no such view is found the
        // loop does not run, `places` stays empty and the row "after a backup" fails. The full
        // path is taken from the tooltip.
        auto *sidebar = files->findChild<QListView *>(QStringLiteral("sidebar"));
        for (int row = 0; sidebar && row < sidebar->model()->rowCount(); ++row)
            places << sidebar->model()->index(row, 0).data(Qt::ToolTipRole).toString();
        files->reject();
    });
    form.findChild<QAction *>(QStringLiteral("mnLoad"))->trigger();
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(title, QStringLiteral("Select profile to load"));
    QVERIFY2(places.contains(Backups::folder()) == backedUp, qPrintable(places.join(u',')));
    QCOMPARE(QFileInfo::exists(Backups::folder()), backedUp);
}

void TestSafeWrites::controllerMenuFollowsTheConnection()
{
    SimWindow s;
    QVERIFY(s.controllerCommandsEnabled(true));
    s.w().click(QStringLiteral("btnPortDisconnect"));
    QVERIFY(s.controllerCommandsEnabled(false));
    // The menu stands between Edit and Help.
    QStringList menus;
    for (QAction *menu : s.w().form->menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, (QStringList{"&File", "&Edit", "&Controller", "&Help"}));
}

void TestSafeWrites::backUpSavesWhatTheControllerHolds()
{
    SimWindow s;
    const QStringList editor = shownFields(*s.w().form);
    // Queued before the command starts, because the box appears later, out of the event loop. This
    // answer is what makes the program open the folder, as the check of openedUrls expects.
    s.dialogs().answers << BoxAnswer::OpenFolder;

    s.trigger(QStringLiteral("mnBackUp"));
    // Running: the other controller commands wait; Disconnect does not.
    QVERIFY(s.controllerCommandsEnabled(false));
    QVERIFY(s.w().find<QPushButton>(QStringLiteral("btnPortDisconnect"))->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 1, 10000);

    const QStringList files = backups();
    QCOMPARE(files.size(), 1);
    QVERIFY2(Backups::isBackupName(files[0]) && files[0].endsWith(QStringLiteral(" M350 V2.1.0.3.el")),
             qPrintable(files[0]));
    // The time in the name is not known beforehand, so the expected text of the box is built from
    // the file that was found.
    const QString path = Backups::folder() + u'/' + files[0];
    const RecordedBox &box = s.dialogs().boxes()[0];
    QCOMPARE(box.title, QStringLiteral("Back Up"));
    QCOMPARE(box.text, QStringLiteral("The controller's settings were saved to\n") + QDir::toNativeSeparators(path));
    QCOMPARE(box.buttons, BoxButtons::OkOpenFolder);
    QCOMPARE(s.dialogs().openedUrls, QList<QUrl>{QUrl::fromLocalFile(Backups::folder())});

    // The file must encode to the bytes the controller holds. Together with the next two checks
    // this shows that the values went from the controller to the file: three reads and no write on
    // the wire, and the editor unchanged.
    QVERIFY(payloadsOf(path) == heldBy(s.controller));
    QCOMPARE(s.controller.frames(), ThreeReads);
    QCOMPARE(shownFields(*s.w().form), editor);
    QVERIFY(s.controllerCommandsEnabled(true));
    QCOMPARE(s.w().form->session().nextOp(), NextOp::None);
}

void TestSafeWrites::backUpKeepsTheNewestHundred()
{
    SimWindow s;
    QVERIFY(QDir().mkpath(Backups::folder()));
    QStringList olds;
    for (int i = 0; i < Backups::Kept; ++i) {
        // The number is a counter dressed as month and day and need not be a date: i = 0 gives
        // 20201001 and i = 31 gives 20201032. Having four digits throughout, the names sort in the
        // order in which they were made.
        olds << QStringLiteral("2020%1-120000 M350 V2.1.0.3.el").arg(1001 + i);
        writeFile(Backups::folder() + u'/' + olds.last(), crlf("[Basic]\n"));
    }
    // Does not have the name of a backup, so it must neither count towards the limit nor be
    // deleted.
    writeFile(Backups::folder() + QStringLiteral("/my notes.el"), "mine");

    s.trigger(QStringLiteral("mnBackUp"));
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 1, 10000);

    const QStringList files = backups();
    // Kept old backups and a new one, less the oldest, leave Kept; the notes make it one more. The
    // notes sort last, as digits come before letters, so the new backup stands at index Kept - 1,
    // right behind the old ones that remain.
    QCOMPARE(files.size(), Backups::Kept + 1);
    QCOMPARE(files.mid(0, Backups::Kept - 1), olds.mid(1));
    QVERIFY(files.at(Backups::Kept - 1).startsWith(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd"))));
    QVERIFY(files.contains(QStringLiteral("my notes.el")));
}

// Back Up on a full disk says so with the reason and leaves no backup.
void TestSafeWrites::backUpThatCannotBeWritten()
{
    SimWindow s;
    {
        // Stands in for the full disk. The wait has to be inside this block too: Back Up writes
        // its file after the third reply, out of the event loop, and by then the limit must still
        // hold.
        const FileSizeLimit full(0);
        s.trigger(QStringLiteral("mnBackUp"));
        QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 1, 10000);
    }
    const RecordedBox &box = s.dialogs().boxes()[0];
    QCOMPARE(box.title, QStringLiteral("Back Up"));
    QCOMPARE(box.icon, BoxIcon::Error);
    QVERIFY2(box.text.startsWith(QStringLiteral("The controller's settings could not be backed up:\nUnable to write "
                                                "to ")) &&
                 box.text.endsWith(QStringLiteral(": File too large")),
             qPrintable(box.text));
    // A file that was begun and could not be filled must be gone as well, or it would pass for a
    // backup later.
    QCOMPARE(backups(), QStringList());
    QVERIFY(s.controllerCommandsEnabled(true));
}

void TestSafeWrites::verify_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("all taken") << false;
    QTest::newRow("current limit kept") << true;
}

void TestSafeWrites::verify()
{
    QFETCH(bool, keep);
    SimWindow s;
    if (keep) {
        // Accepts the Basic write but keeps 40 A for the current limit.
        SimScript script;
        // Byte 1 of the Basic block stays at 40 whatever is written. Below, 17 is sent and the
        // write is still reported as successful, so the difference comes to light when Verify
        // reads the block again.
        script.keepValue[bcBasic] = SimKeptByte{1, 40};
        s.controller.setScript(script);
    }
    s.command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
    s.w().spin(QStringLiteral("speBasCurrLim"))->setFieldValue(17);
    s.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));
    s.controller.clearRecord();
    const QStringList editor = shownFields(*s.w().form);

    s.trigger(QStringLiteral("mnVerify"));
    QVERIFY(s.controllerCommandsEnabled(false));
    if (keep) {
        // With a difference Verify opens the comparison window and shows no box, so the count
        // stays at the two boxes of Read Flash and Write Flash. Without one it is the other way
        // round: a third box and no window to wait for.
        QTRY_VERIFY_WITH_TIMEOUT(s.w().form->compareWindow() &&
                                     s.w().form->compareWindow()->isVisible(),
                                 10000);
        CompareWindow *window = s.w().form->compareWindow();
        QCOMPARE(window->windowTitle(), QStringLiteral("Verify"));
        QCOMPARE(headers(window->table()), (QStringList{"Block", "Setting", "Editor", "Controller"}));
        QCOMPARE(shownRows(window->table()), (QList<QStringList>{{"Basic", "Current Limit [Amps]", "17", "40"}}));
        // The same kind of window as for a file, but with nothing to take over: the Note column is
        // left out, and the button exists but is hidden.
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("btnApplyToEditor"))->isVisible());
        QCOMPARE(s.dialogs().boxes().size(), 2);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 3, 10000);
        QCOMPARE(s.dialogs().boxes()[2].title, QStringLiteral("Information"));
        QCOMPARE(s.dialogs().boxes()[2].text, QStringLiteral("All 42 settings on the controller match the editor."));
        QCOMPARE(s.dialogs().boxes()[2].icon, BoxIcon::Information);
    }
    QCOMPARE(s.controller.frames(), ThreeReads);
    QCOMPARE(shownFields(*s.w().form), editor);
    QVERIFY(s.controllerCommandsEnabled(true));
}

void TestSafeWrites::automaticBackupBeforeTheFirstWriteFrame_data()
{
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("write");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Read Flash, Write Flash") << QStringList{"btnReadFlash"} << "btnWriteFlash" << true;
    // The READs come in another order than the blocks have, so the backup may depend on all three
    // having been read but not on the sequence.
    QTest::newRow("three READs, WRITE") << QStringList{"btnThrRead", "btnBasRead", "btnPASRead"} << "btnPASWrite"
                                        << true;
    // A backup holds all three blocks. With Throttle unread there is nothing complete to save, and
    // the write goes ahead without a backup and without a question.
    QTest::newRow("two READs, WRITE") << QStringList{"btnBasRead", "btnPASRead"} << "btnBasWrite" << false;
    QTest::newRow("no read, WRITE") << QStringList{} << "btnThrWrite" << false;
}

void TestSafeWrites::automaticBackupBeforeTheFirstWriteFrame()
{
    QFETCH(QStringList, reads);
    QFETCH(QString, write);
    QFETCH(bool, saved);
    SimWindow s;
    const std::map<BlockCode, QByteArray> before = heldBy(s.controller);
    for (const QString &read : reads) {
        const qsizetype seen = s.dialogs().boxes().size();
        s.w().click(read);
        QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), seen + 1, 10000);
    }
    QVERIFY(backups().isEmpty());
    // What the editor now holds differs from what was read.
    s.w().spin(QStringLiteral("speBasCurrLim"))->setFieldValue(77);
    // One changed field in each of two blocks, so a backup made from the editor instead of from
    // the values read would not match `before`.
    s.w().spin(QStringLiteral("spePASKeepCurr"))->setFieldValue(77);
    s.controller.clearRecord();
    const qsizetype seen = s.dialogs().boxes().size();
    s.w().click(write);
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), seen + 1, 10000);
    QVERIFY(s.dialogs().boxes().last().text.endsWith(QStringLiteral("write successful")));

    // First that a write frame was seen at all, then what lay in the folder at that moment. The
    // count taken after the command adds that no second backup followed.
    QVERIFY(s.comm->backupsAtFirstWrite);
    QCOMPARE(s.comm->backupsAtFirstWrite->size(), saved ? 1 : 0);
    QCOMPARE(backups().size(), saved ? 1 : 0);
    if (saved)
        QVERIFY(payloadsOf(Backups::folder() + u'/' + backups()[0]) == before);
    // Nothing on the wire but the write frames.
    for (const QByteArray &frame : s.controller.frames())
        QCOMPARE(frame.at(0), char(Frames::WriteLead));
}

void TestSafeWrites::automaticBackupOncePerReading()
{
    SimWindow s;
    s.command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
    s.command(QStringLiteral("btnBasWrite"), QStringLiteral("Basic flash write successful"));
    QCOMPARE(backups().size(), 1);
    const QString first = backups()[0];
    // A new backup needs a new name: the names count seconds.
    const auto second = [] { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")); };
    // Within the same second a second backup could carry the name of the first and go unnoticed in
    // the checks below. Waiting for the clock to move on makes it show up as another file.
    QTRY_VERIFY_WITH_TIMEOUT(!first.startsWith(second()), 3000);

    // The values are used up: later writes save nothing ...
    s.command(QStringLiteral("btnWriteFlash"), QStringLiteral("Flash write successful"));
    QCOMPARE(backups(), QStringList{first});
    // ... until all three blocks have been read again; a block written
    // meanwhile counts once it has been read after its write.
    s.command(QStringLiteral("btnBasRead"), QStringLiteral("Basic flash read successful"));
    // Basic and Pedal Assist are now read, Throttle is not, so neither of the next two writes
    // saves anything. The Basic write also makes the Basic reading out of date, which is why Basic
    // is read once more below.
    s.command(QStringLiteral("btnPASRead"), QStringLiteral("Pedal Assist flash read successful"));
    s.command(QStringLiteral("btnThrWrite"), QStringLiteral("Throttle Handle flash write successful"));
    s.command(QStringLiteral("btnBasWrite"), QStringLiteral("Basic flash write successful"));
    QCOMPARE(backups(), QStringList{first});
    // Pedal Assist was read above and has not been written since, so that reading still counts.
    // With Throttle and Basic the set is complete again.
    s.command(QStringLiteral("btnThrRead"), QStringLiteral("Throttle Handle flash read successful"));
    s.command(QStringLiteral("btnBasRead"), QStringLiteral("Basic flash read successful"));
    // Taken after the last read and before the write: the second backup must hold these values and
    // not the 66 that the write sends.
    const std::map<BlockCode, QByteArray> held = heldBy(s.controller);
    s.w().spin(QStringLiteral("spePASKeepCurr"))->setFieldValue(66);
    s.command(QStringLiteral("btnPASWrite"), QStringLiteral("Pedal Assist flash write successful"));
    QCOMPARE(backups().size(), 2);
    QCOMPARE(backups()[0], first);
    QVERIFY(payloadsOf(Backups::folder() + u'/' + backups()[1]) == held);

    // A new connection starts afresh.
    s.w().click(QStringLiteral("btnPortDisconnect"));
    s.w().click(QStringLiteral("btnPortConnect"));
    QTRY_VERIFY_WITH_TIMEOUT(s.w().find<QPushButton>(QStringLiteral("btnReadFlash"))->isEnabled(), 5000);
    s.command(QStringLiteral("btnBasWrite"), QStringLiteral("Basic flash write successful"));
    QCOMPARE(backups().size(), 2);
}

void TestSafeWrites::unsavableBackupAsksFirst_data()
{
    QTest::addColumn<BoxAnswer>("answer");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason"); // in the question
    // Each fault is paired with both answers, which gives six rows. std::pair deduces plain
    // character pointers from the literals, so the three elements have one type and can stand in
    // one braced list.
    for (const auto &[fault, reason] : {std::pair{"folder blocked", "the backup folder cannot be created"},
                                        std::pair{"no byte can be written", ": File too large"},
                                        std::pair{"does not read back", "does not read back"}}) {
        QTest::addRow("%s, No sends nothing", fault) << BoxAnswer::No << fault << reason;
        QTest::addRow("%s, Yes writes without", fault) << BoxAnswer::Yes << fault << reason;
    }
}

void TestSafeWrites::unsavableBackupAsksFirst()
{
    QFETCH(BoxAnswer, answer);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    // A file that is written but cannot be read again (a umask that leaves
    // its owner only writing) binds every user but root.
    const bool readBack = fault == QStringLiteral("does not read back");
    // Root may read a file whatever its mode, so the fault could not arise. The row is handed to
    // an unprivileged run before any window exists, and this one ends here.
    if (readBack && runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    SimWindow s;
    // The folder has to exist before the umask is changed: made under 0477 it would get mode 0300,
    // and its owner could not list it.
    if (readBack)
        QVERIFY(QDir().mkpath(Backups::folder()));
    if (fault == QStringLiteral("folder blocked")) {
        // A file where the backup folder should be.
        QVERIFY(QDir().mkpath(QFileInfo(Backups::folder()).absolutePath()));
        writeFile(Backups::folder(), "in the way");
    }
    // Gives the window the values it will want to back up. Without a reading there would be
    // nothing to save and so no question.
    s.command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
    s.controller.clearRecord();
    s.dialogs().answers << answer;

    {
        // An optional, so that the limit is set for one fault alone and is still lifted at the end
        // of the block in which it was set.
        std::optional<FileSizeLimit> full;
        if (fault == QStringLiteral("no byte can be written"))
            full.emplace(0);
        // A file is usually created with 0666; less 0477 that leaves 0200, so its owner can write
        // it but not read it back. The mask holds for the whole process and is put back once the
        // question has been shown.
        const mode_t oldMask = readBack ? ::umask(0477) : 0;
        s.w().click(QStringLiteral("btnBasWrite"));
        // At least two, not exactly two: after Yes the write goes on by itself, and its own box
        // may have joined the question before the count is looked at again.
        QTRY_VERIFY_WITH_TIMEOUT(s.dialogs().boxes().size() >= 2, 5000);
        if (readBack)
            ::umask(oldMask);
    }
    const RecordedBox &question = s.dialogs().boxes()[1];
    QCOMPARE(question.buttons, BoxButtons::YesNo);
    QCOMPARE(question.icon, BoxIcon::Warning);
    QVERIFY2(question.text.endsWith(QStringLiteral("Write anyway?")), qPrintable(question.text));
    QVERIFY2(question.text.contains(reason), qPrintable(question.text));
    if (answer == BoxAnswer::No) {
        QCOMPARE(s.dialogs().boxes().size(), 2);
        // No stops the frame but leaves the pending operation as it is. The half second after this
        // gives a frame that was merely late the time to appear.
        QCOMPARE(s.w().form->session().nextOp(), NextOp::WriteBlock);
        QTest::qWait(500);
        QVERIFY(s.controller.frames().isEmpty());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 3, 10000);
    QCOMPARE(s.dialogs().boxes()[2].text, QStringLiteral("Basic flash write successful"));
    QCOMPARE(s.controller.frames().size(), 1);
    // It asks once: the values read are given up.
    s.command(QStringLiteral("btnPASWrite"), QStringLiteral("Pedal Assist flash write successful"));
    // Read Flash, the question, the Basic write and this write make four. A blocked folder is
    // still blocked here, so a second attempt at a backup would have asked again.
    QCOMPARE(s.dialogs().boxes().size(), 4);
}

void TestSafeWrites::controllerStopsAnsweringMidVerify()
{
    SimWindow s;
    // The controller answers the Basic read, then falls silent.
    const auto silence = QObject::connect(&s.controller, &SimController::frameReceived, &s.controller,
                                          [&s](const QByteArray &frame) {
                                              // Reacts to the Pedal Assist request alone, so the
                                              // Basic request before it is answered as usual.
                                              if (frame != QByteArray::fromHex("1153"))
                                                  return;
                                              // Works on a copy of the present script and sets it
                                              // back with one field changed. This happens while
                                              // the request is being received, so that very
                                              // request already goes unanswered.
                                              SimScript script = s.controller.script();
                                              script.silent = SimRequest::Read;
                                              s.controller.setScript(script);
                                          });
    s.trigger(QStringLiteral("mnVerify"));
    QTRY_COMPARE_WITH_TIMEOUT(s.controller.frames().size(), 2, 5000);
    QVERIFY(s.controllerCommandsEnabled(false));
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 1, 15000);
    const RecordedBox &box = s.dialogs().boxes()[0];
    QCOMPARE(box.title, QStringLiteral("Verify"));
    QCOMPARE(box.text,
             QStringLiteral("The controller did not answer within 5 s. Verify was stopped; nothing was compared."));
    QCOMPARE(box.icon, BoxIcon::Error);
    // After the time-out no Throttle request goes out: the record ends with the request that was
    // not answered.
    QCOMPARE(s.controller.frames(), ThreeReads.mid(0, 2));

    // The window is usable again.
    QVERIFY(s.controllerCommandsEnabled(true));
    QCOMPARE(s.w().form->session().nextOp(), NextOp::None);
    // Has to come before the next Read Flash, which sends the Pedal Assist request again: with the
    // connection still in place the controller would fall silent once more.
    QObject::disconnect(silence);
    s.controller.setScript({});
    s.command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
}

void TestSafeWrites::disconnectStopsVerify()
{
    SimWindow s;
    SimScript script;
    script.silent = SimRequest::Read;
    s.controller.setScript(script);
    s.trigger(QStringLiteral("mnVerify"));
    // Makes sure that Verify is really waiting for a reply when the port is disconnected;
    // otherwise the test could disconnect before anything had been sent.
    QTRY_COMPARE_WITH_TIMEOUT(s.controller.frames().size(), 1, 5000);
    s.w().click(QStringLiteral("btnPortDisconnect"));
    QCOMPARE(s.w().form->session().nextOp(), NextOp::None);
    QVERIFY(s.controllerCommandsEnabled(false));
    // No time-out follows.
    QTest::qWait(ControllerCommands::TimeoutMs + 500);
    QVERIFY(s.dialogs().boxes().isEmpty());

    s.controller.setScript({});
    s.w().click(QStringLiteral("btnPortConnect"));
    QTRY_VERIFY_WITH_TIMEOUT(s.controllerCommandsEnabled(true), 5000);
    s.trigger(QStringLiteral("mnVerify"));
    // The simulated controller holds other settings than the editor, so a Verify that completes
    // ends in the comparison window and not in a box. It also shows that the stopped one left
    // nothing behind that hinders a new one.
    QTRY_VERIFY_WITH_TIMEOUT(s.w().form->compareWindow() &&
                                 s.w().form->compareWindow()->isVisible(),
                             10000);
    QVERIFY(s.dialogs().boxes().isEmpty());
}

void TestSafeWrites::backUpIntoABlockedFolder()
{
    // A file where the backup folder belongs: Back Up reads the three blocks,
    // then says in one box why nothing was saved. Nothing else goes out and
    // the window goes on.
    SimWindow s;
    const QString folder = Backups::folder();
    // On a fresh data folder the parent may be missing, and the blocking file could not be created
    // without it.
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString why = QStringLiteral("The controller's settings could not be backed up:\n") + folder +
                        QStringLiteral(": the backup folder cannot be created");
    s.dialogs().expectBoxes({why, QStringLiteral("Flash read successful")});

    s.trigger(QStringLiteral("mnBackUp"));
    QTRY_COMPARE_WITH_TIMEOUT(s.dialogs().boxes().size(), 1, 10000);
    const RecordedBox box = s.dialogs().boxes()[0];
    QCOMPARE(box.title, QStringLiteral("Back Up"));
    QCOMPARE(box.text, why);
    QCOMPARE(box.icon, BoxIcon::Error);
    // The file in the way must still be there: the program may not remove it to make room for its
    // folder.
    QVERIFY(QFileInfo(folder).isFile());
    QCOMPARE(s.controller.frames(), ThreeReads);
    QVERIFY(s.controllerCommandsEnabled(true));
    QCOMPARE(s.w().form->session().nextOp(), NextOp::None);
    s.command(QStringLiteral("btnReadFlash"), QStringLiteral("Flash read successful"));
    QVERIFY(s.dialogs().allExpectedShown());
}

void TestSafeWrites::refusedRestartMidVerify()
{
    // The port will not open again after the Basic reply: one box with the
    // port's own words, no Pedal Assist request, no time-out box later, and
    // the controller commands are usable again.
    ConnectedWindow c;
    FakeDialogs &dialogs = c.window->dialogs;
    dialogs.expectBoxes({QStringLiteral("Error opening serial port.")});
    c.window->find<QAction>(QStringLiteral("mnVerify"))->trigger();
    // The first request goes out while the action is being triggered, so no waiting is needed. The
    // next one must wait for the Basic reply.
    QCOMPARE(c.comm->writes(), QList<QByteArray>{ThreeReads[0]});
    // Set after Verify has sent its first request, so that start goes through and the one
    // following the Basic reply is refused.
    c.comm->startError = QStringLiteral("Error opening serial port");
    c.comm->events.clear();
    // The reply is handled before inject() returns, so the box can be checked right away.
    c.comm->inject(Replies::readBasic());

    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(dialogs.boxes()[0].title, AppTitle);
    QCOMPARE(dialogs.boxes()[0].text, QStringLiteral("Error opening serial port."));
    QCOMPARE(dialogs.boxes()[0].icon, BoxIcon::Error);
    // The list was emptied just before the reply. What is left says that the port was stopped and
    // neither opened again nor given another request.
    QCOMPARE(c.comm->events, QStringList{QStringLiteral("stop")});
    QCOMPARE(c.form().session().nextOp(), NextOp::None);
    QVERIFY(c.window->find<QAction>(QStringLiteral("mnVerify"))->isEnabled());
    QVERIFY(c.window->find<QPushButton>(QStringLiteral("btnReadFlash"))->isEnabled());
    // Waits out the time-out Verify had: nothing more may happen.
    QTest::qWait(ControllerCommands::TimeoutMs + 500);
    QCOMPARE(dialogs.boxes().size(), 1);
    QCOMPARE(c.comm->events, QStringList{QStringLiteral("stop")});
}

// Supplies main() with an application object and runs the slots of the class. The include below is
// needed because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestSafeWrites)
#include "tst_safewrites.moc"
