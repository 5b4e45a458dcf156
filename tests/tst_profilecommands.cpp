/*
 * Drives the main window's Load, Save and Save As commands, and its loading of a default profile
 * at start, against real files in a test folder with faked dialogs. A typical test puts files on
 * disk, notes the window state or a disk snapshot, queues the user's answers, triggers a menu
 * action and then compares the recorded dialogs, the files and the window with what it expects.
 * Answers have to be queued before the action is triggered, since the command runs to its end
 * inside that call. Tests that depend on permission bits run again without root rights when
 * started as root.
 */
#include "AppPaths.h"
#include "Backups.h"
#include "EditableListField.h"
#include "FileSizeLimit.h"
#include "ProfileTesting.h"
#include "RecordingComm.h"
#include "SpinField.h"
#include "TestWindow.h"
#include "Unprivileged.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QLabel>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Kept as exact bytes because several tests compare a file with it to prove that a failed or
// disabled Save left the file alone. Its LC=33 appears in the window as 33 in speBasCurrLim.
const QByteArray RoadProfile = crlf("[Basic]\nLC=33\n");
// Serves both to check the box text and to recognise the question while it is open, in the test
// where the folder vanishes.
const QString ReplaceQuestion = QStringLiteral("File already exists. Do you want to replace it?");

// Load and Save share this text: a Save whose active file is gone, or is no longer a regular file,
// reports it too.
QString notFound(const QString &path)
{
    return QStringLiteral("File \"") + path + QStringLiteral("\" not found!");
}

// A profile of the given size whose first lines set LC to 33.
QByteArray profileOfSize(qint64 size)
{
    // The open comment line takes the filler, so the content stays a valid profile at whatever
    // size is asked. Filler is the size less this prefix and the final two-byte line end; with
    // CRLF the prefix is 9 + 7 + 1 = 17 bytes, so 1048577 needs 1048558 filler bytes. Sizes below
    // prefix plus 2 cannot be met.
    QByteArray content = crlf("[Basic]\nLC=33\n;");
    return content + QByteArray(size - content.size() - 2, 'x') + "\r\n";
}

// The title carries the bare file name, so callers pass a name and not a path.
QString titled(const QString &fileName)
{
    return AppTitle + QStringLiteral(" - ") + fileName;
}

// A shown window with a profiles folder and the File menu at hand.
struct Fixture : TestWindow {
    Fixture() : TestWindow(std::make_unique<RecordingComm>())
    {
        // Made up front so that tests can write profiles at once and Save As has an existing
        // folder to write to.
        QDir(appDir()).mkpath(QStringLiteral("profiles"));
    }
    // An empty name gives the profiles folder itself, which some tests use for its permissions or
    // to add subfolders. Nothing is created here.
    QString profile(const QString &name) const { return dir.filePath(QStringLiteral("profiles/") + name); }
    QAction *action(const QString &name) const { return find<QAction>(name); }
    bool saveEnabled() const { return action(QStringLiteral("mnSave"))->isEnabled(); }
    QString title() const { return form->windowTitle(); }
    // Runs a File menu command whose dialog the user answers with `path`
    // (nullopt: Cancel).
    void run(const QString &actionName, const std::optional<QString> &path)
    {
        // Queued first because trigger() runs the connected command synchronously; the dialog is
        // answered before the next line returns.
        dialogs.answerFileDialog(path);
        action(actionName)->trigger();
    }
    void load(const QString &path) { run(QStringLiteral("mnLoad"), path); }
    void saveAs(const QString &path) { run(QStringLiteral("mnSaveAs"), path); }
    // Queues no file dialog answer, as Save writes to the active file without asking for a name.
    void save() { action(QStringLiteral("mnSave"))->trigger(); }
    // Loads a small profile road.el, which becomes the active file.
    QString loadRoad()
    {
        const QString road = profile(QStringLiteral("road.el"));
        // Has to exist before the load, or the load would end in the "not found" box and leave no
        // active file.
        writeFile(road, RoadProfile);
        load(road);
        return road;
    }
};

// What a failed or cancelled command must leave as it was. Tests take one before and one after and
// compare them whole, so a new kind of visible state that commands may disturb belongs in here.
struct WindowState {
    QString activeFile;
    bool saveEnabled = false;
    QString title;
    QStringList fields;
    bool operator==(const WindowState &) const = default;
};

// Copies the values out, so a state taken earlier does not follow later changes in the window.
WindowState stateOf(const Fixture &f)
{
    return {f.form->activeFile(), f.saveEnabled(), f.title(), shownFields(*f.form)};
}

// QCOMPARE finds this overload through the argument's namespace and frees the returned array.
// Fields take part in the comparison but not in this text: when a failure prints two equal
// descriptions, the difference lies in a field.
char *toString(const WindowState &s)
{
    return QTest::toString(QStringLiteral("active '%1', save %2, title '%3'")
                               .arg(s.activeFile, s.saveEnabled ? QStringLiteral("on") : QStringLiteral("off"),
                                    s.title));
}

} // namespace

// Qt Test calls the private slots in order of declaration. A slot with a _data partner runs once
// per row of that table, and its QFETCH names and types must match the columns. Tests build their
// own windows and folders, so none depends on what another left behind.
class ProfileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void saveAsAddsTheExtension_data();
    void saveAsAddsTheExtension();
    void replaceQuestion_data();
    void replaceQuestion();
    void loadOfAMissingNameChangesNothing();
    void loadOfAnOversizedFileChangesNothing();
    void saveAfterTheFileWasDeleted();
    void saveIsEnabledOnlyAfterLoadOrSaveAs();
    void shortcutsRunTheCommands();
    void loadOfAFileThatHoldsNoProfile_data();
    void loadOfAFileThatHoldsNoProfile();
    void saveWhenNoByteCanBeWritten();
    void defaultProfileAtStart_data();
    void defaultProfileAtStart();
    void emptyLowBatteryTextWritesNothing();
    void saveAsFailureReportsAndKeepsTheDisk_data();
    void saveAsFailureReportsAndKeepsTheDisk();
    void saveFailureReportsAndKeepsTheDisk_data();
    void saveFailureReportsAndKeepsTheDisk();
    void saveInAReadOnlyFolder();
    void profilesOfAnInstalledProgram();
};

void ProfileCommandsTest::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("open");
    // The last column picks the dialog kind, and with it whether the backup folder is expected in
    // the sidebar.
    QTest::newRow("Load") << "mnLoad" << "LoadFileDialog" << "Select profile to load" << true;
    QTest::newRow("Save As") << "mnSaveAs" << "SaveFileDialog" << "Save profile" << false;
}

void ProfileCommandsTest::cancelChangesNothing()
{
    QFETCH(QString, action);
    QFETCH(QString, objectName);
    QFETCH(QString, title);
    QFETCH(bool, open);
    Fixture f;
    const QString road = f.loadRoad();
    // Makes the fields differ from road.el. Without this, a Cancel that wrongly reloaded the
    // active file would show the same values and go unnoticed.
    scrambleFields(*f.form);
    const WindowState before = stateOf(f);
    const auto disk = snapshot(f.appDir());

    f.run(action, std::nullopt);

    // One request comes from loadRoad(), the second from the cancelled command, so last() is the
    // one under test.
    QCOMPARE(f.dialogs.fileRequests.size(), 2);
    const FileDialogRequest &request = f.dialogs.fileRequests.last();
    QCOMPARE(request.objectName, objectName);
    QCOMPARE(request.title, title);
    QCOMPARE(request.kind, open ? FileDialogRequest::Kind::Open : FileDialogRequest::Kind::Save);
    QCOMPARE(request.filter, QStringLiteral("Torvik Program Profile (*.el)"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("el"));
    QCOMPARE(request.startFolder, f.dir.filePath(QStringLiteral("profiles")));
    // Restoring a backup is a Load from the backup folder.
    QCOMPARE(request.sidebarFolders, open ? QStringList{Backups::folder()} : QStringList{});
    QCOMPARE(stateOf(f), before);
    QCOMPARE(snapshot(f.appDir()), disk);
    QVERIFY(f.dialogs.boxes().isEmpty());
}

void ProfileCommandsTest::saveAsAddsTheExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("road") << "road" << "road.el";
    QTest::newRow("road.el") << "road.el" << "road.el";
    // The extension test is case-sensitive: .EL does not count as .el and gets a second one. Other
    // suffixes are kept and extended too, giving road.txt.el.
    QTest::newRow("road.EL") << "road.EL" << "road.EL.el";
    QTest::newRow("road.txt") << "road.txt" << "road.txt.el";
    // A dot in the folder part must not pass for an extension of the file name.
    QTest::newRow("dotted folder, plain name") << "my.bikes/road" << "my.bikes/road.el";
}

void ProfileCommandsTest::saveAsAddsTheExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Fixture f;
    QDir(f.profile(QString())).mkpath(QStringLiteral("my.bikes"));
    // A value set by hand, so that LC=61 in the file proves the fields were written.
    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(61);

    f.saveAs(f.profile(typed));

    const QString target = f.profile(written);
    QVERIFY(contentLines(readFile(target)).contains(QStringLiteral("LC=61")));
    // The target must be the one file in its folder: neither the name as typed nor a leftover
    // working file may stay beside it. The my.bikes folder is not listed, as the filter takes
    // files alone.
    QCOMPARE(QDir(QFileInfo(target).path()).entryList(QDir::Files), QStringList{QFileInfo(target).fileName()});
    QCOMPARE(f.form->activeFile(), target);
    QCOMPARE(f.title(), titled(QFileInfo(written).fileName()));
    QVERIFY(f.saveEnabled());
    QVERIFY(f.dialogs.boxes().isEmpty());
}

void ProfileCommandsTest::replaceQuestion_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void ProfileCommandsTest::replaceQuestion()
{
    QFETCH(bool, yes);
    Fixture f;
    const QString road = f.profile(QStringLiteral("road.el"));
    // Holds a comment, an unknown key and an unknown section, which a replace has to carry over.
    const QByteArray old = crlf("; kept comment\n[Basic]\nLC=33\nOwn=1\n[Extra]\nX=y\n");
    writeFile(road, old);
    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(77);
    f.dialogs.answers << (yes ? BoxAnswer::Yes : BoxAnswer::No);
    const auto disk = snapshot(f.appDir());

    // Typed without the extension: the question is about road.el.
    f.saveAs(f.profile(QStringLiteral("road")));

    QCOMPARE(f.dialogs.boxes().size(), 1);
    const RecordedBox &box = f.dialogs.boxes().first();
    QCOMPARE(box.title, QStringLiteral("Question"));
    QCOMPARE(box.text, ReplaceQuestion);
    QCOMPARE(box.icon, BoxIcon::None);
    QCOMPARE(box.buttons, BoxButtons::YesNo);
    if (yes) {
        const QStringList lines = contentLines(readFile(road));
        // The old file is merged, not overwritten: LC changes from 33 to 77 on its own line, the
        // comment and Own stay in place, and the keys the section lacked follow after its last
        // line, starting with LBP and ALC0.
        QCOMPARE(lines.mid(0, 6), (QStringList{QStringLiteral("; kept comment"), QStringLiteral("[Basic]"),
                                               QStringLiteral("LC=77"), QStringLiteral("Own=1"),
                                               QStringLiteral("LBP=10"), QStringLiteral("ALC0=10")}));
        QVERIFY(lines.contains(QStringLiteral("[Extra]")) && lines.contains(QStringLiteral("X=y")));
        QCOMPARE(f.form->activeFile(), road);
        QCOMPARE(f.title(), titled(QStringLiteral("road.el")));
        QVERIFY(f.saveEnabled());
    } else {
        QCOMPARE(snapshot(f.appDir()), disk);
        // After No the window must not adopt the name either, or a later Save would write to the
        // file the user chose to spare.
        QCOMPARE(f.form->activeFile(), QString());
        QCOMPARE(f.title(), AppTitle);
        QVERIFY(!f.saveEnabled());
    }
}

void ProfileCommandsTest::loadOfAMissingNameChangesNothing()
{
    Fixture f;
    // Moves the fields off their defaults, so that a failed load that reset them would show.
    scrambleFields(*f.form);
    const WindowState before = stateOf(f);
    const QString missing = f.profile(QStringLiteral("nothere.el"));

    f.load(missing);

    QCOMPARE(f.dialogs.texts(), QStringList{notFound(missing)});
    QCOMPARE(f.dialogs.boxes().first().title, QStringLiteral("File load error"));
    QCOMPARE(f.dialogs.boxes().first().icon, BoxIcon::Error);
    QCOMPARE(f.dialogs.boxes().first().buttons, BoxButtons::Ok);
    QCOMPARE(stateOf(f), before);
}

void ProfileCommandsTest::loadOfAnOversizedFileChangesNothing()
{
    Fixture f;
    f.loadRoad();
    scrambleFields(*f.form);
    const WindowState before = stateOf(f);
    const QString big = f.profile(QStringLiteral("big.el"));
    // 1048577 bytes, one more than 1 MiB. The content is otherwise a valid profile, so size alone
    // can be the reason for refusing it.
    writeFile(big, profileOfSize(1024 * 1024 + 1));

    f.load(big);

    QCOMPARE(f.dialogs.texts(),
             QStringList{QStringLiteral("File \"%1\" is too large to be a profile (over 1 MiB).").arg(big)});
    QCOMPARE(f.dialogs.boxes().first().title, QStringLiteral("File load error"));
    QCOMPARE(f.dialogs.boxes().first().icon, BoxIcon::Error);
    QCOMPARE(f.dialogs.boxes().first().buttons, BoxButtons::Ok);
    QCOMPARE(stateOf(f), before);
}

void ProfileCommandsTest::saveAfterTheFileWasDeleted()
{
    Fixture f;
    const QString road = f.loadRoad();
    // Save relies on the file still being there: it reports the loss and does not create the file
    // anew, so the active name and the enabled Save stay as they were.
    QVERIFY(QFile::remove(road));
    const WindowState before = stateOf(f);

    f.save();

    QCOMPARE(f.dialogs.texts(), QStringList{notFound(road)});
    QCOMPARE(f.dialogs.boxes().first().title, QStringLiteral("File load error"));
    QCOMPARE(f.dialogs.boxes().first().icon, BoxIcon::Error);
    QVERIFY(!QFileInfo::exists(road));
    QCOMPARE(stateOf(f), before);
}

void ProfileCommandsTest::saveIsEnabledOnlyAfterLoadOrSaveAs()
{
    Fixture f;
    QVERIFY(!f.saveEnabled());
    f.load(f.profile(QStringLiteral("nothere.el")));
    // Answers the replace question for existing.el, so this Save As ends without a file becoming
    // active.
    f.dialogs.answers << BoxAnswer::No;
    const QString existing = f.profile(QStringLiteral("existing.el"));
    writeFile(existing, RoadProfile);
    f.saveAs(existing);
    f.saveAs(QString()); // an empty name does nothing
    QVERIFY(!f.saveEnabled());
    QCOMPARE(f.form->activeFile(), QString());
    QCOMPARE(f.title(), AppTitle);

    // A disabled Save does nothing at all.
    f.save();
    // The two boxes are the failed load and the replace question. Neither the empty name nor the
    // disabled Save added a third.
    QCOMPARE(f.dialogs.boxes().size(), 2);

    f.load(existing);
    QVERIFY(f.saveEnabled());

    // A second window shows that Save As alone enables Save, without a load before it. The later
    // Save of 44 then goes to new.el without a replace question, which the empty box list proves.
    Fixture g;
    g.saveAs(g.profile(QStringLiteral("new")));
    QVERIFY(g.saveEnabled());
    g.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(44);
    g.save();
    QVERIFY(contentLines(readFile(g.profile(QStringLiteral("new.el")))).contains(QStringLiteral("LC=44")));
    QVERIFY(g.dialogs.boxes().isEmpty());
}

void ProfileCommandsTest::shortcutsRunTheCommands()
{
    Fixture f;
    QCOMPARE(f.action(QStringLiteral("mnSave"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    QCOMPARE(f.action(QStringLiteral("mnLoad"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QVERIFY(f.action(QStringLiteral("mnSaveAs"))->shortcut().isEmpty());

    // Key sequences reach a shortcut only in the active window, so the test waits for activation
    // before it sends any.
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    const QString road = f.profile(QStringLiteral("road.el"));
    writeFile(road, RoadProfile);

    // Ctrl+S does nothing until a profile is active.
    QTest::keySequence(f.form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    QVERIFY(f.dialogs.boxes().isEmpty());
    QCOMPARE(readFile(road), RoadProfile);

    f.dialogs.answerFileDialog(road);
    QTest::keySequence(f.form.get(), QKeySequence(QStringLiteral("Ctrl+L")));
    // Also shows that the earlier Ctrl+S opened no file dialog.
    QCOMPARE(f.dialogs.fileRequests.size(), 1);
    QCOMPARE(f.form->activeFile(), road);
    QCOMPARE(f.spin(QStringLiteral("speBasCurrLim"))->fieldValue(), 33);

    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(34);
    QTest::keySequence(f.form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    QVERIFY(contentLines(readFile(road)).contains(QStringLiteral("LC=34")));
}

void ProfileCommandsTest::loadOfAFileThatHoldsNoProfile_data()
{
    QTest::addColumn<QString>("path"); // empty: notes.txt of `content` in the test folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("report"); // %1: the path

    const QString noProfile = QStringLiteral("File \"%1\" is not a profile: it holds none of the sections [Basic], "
                                             "[Pedal Assist] and [Throttle Handle].");
    QTest::newRow("text without sections") << QString() << crlf("hello\nworld=1\n") << noProfile;
    QTest::newRow("empty file") << QString() << QByteArray() << noProfile;
    // For rows with a path of their own the content column is ignored; the file is one the system
    // provides.
    QTest::newRow("a program") << QStringLiteral("/bin/ls") << QByteArray() << noProfile;
    // On Linux this file opens, but a read at its start fails because address 0 is not mapped.
    // That reaches the read error path, which a missing or unreadable file would not.
    QTest::newRow("read error") << QStringLiteral("/proc/self/mem") << QByteArray()
                                << QStringLiteral("File \"%1\" cannot be read: Input/output error");
}

// A file that holds none of the three sections, or cannot be read to its
// end, is reported in the load error box and changes nothing: no field, not
// the active file, Save or the title.
void ProfileCommandsTest::loadOfAFileThatHoldsNoProfile()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, report);
    Fixture f;
    f.loadRoad();
    // The path depends on the test's own folder, which does not exist yet when the rows are built,
    // so it is filled in here.
    if (path.isEmpty()) {
        path = f.dir.filePath(QStringLiteral("notes.txt"));
        writeFile(path, content);
    }
    scrambleFields(*f.form);
    const WindowState before = stateOf(f);

    f.load(path);

    QCOMPARE(f.dialogs.texts(), QStringList{report.arg(path)});
    QCOMPARE(f.dialogs.boxes().first().title, QStringLiteral("File load error"));
    QCOMPARE(f.dialogs.boxes().first().icon, BoxIcon::Error);
    QCOMPARE(stateOf(f), before);
}

// Ctrl+S while no byte can be written (a full disk; a file-size limit of 0
// shows it): the write error box, and the profile as it was.
void ProfileCommandsTest::saveWhenNoByteCanBeWritten()
{
    Fixture f;
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    const QString road = f.loadRoad();
    // Differs from the 33 on disk, so the file shows which of the two saves got through.
    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(34);
    const WindowState before = stateOf(f);
    {
        // The braces limit its lifetime to the one keystroke. The successful save at the end
        // depends on the limit being gone by then.
        const FileSizeLimit full(0);
        QTest::keySequence(f.form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    }
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("Unable to write to %1.").arg(road)});
    QCOMPARE(f.dialogs.boxes().first().title, AppTitle);
    QCOMPARE(readFile(road), RoadProfile);
    QCOMPARE(stateOf(f), before);

    // With room again, the same keys save.
    QTest::keySequence(f.form.get(), QKeySequence(QStringLiteral("Ctrl+S")));
    QVERIFY(contentLines(readFile(road)).contains(QStringLiteral("LC=34")));
}

void ProfileCommandsTest::defaultProfileAtStart_data()
{
    QTest::addColumn<QString>("folder"); // empty: no profiles folder
    QTest::addColumn<QByteArray>("content"); // "<shipped>": the profile the build ships
    // Fields that must show these values, as name=value. An empty list means that the window has
    // to show its plain defaults throughout.
    QTest::addColumn<QStringList>("changed");

    const QByteArray own = crlf("[Basic]\nLC=33\n[Throttle Handle]\nEV=30\n");
    // LC=33 and EV=30 from two different sections, so reading just the first section would fail
    // the row.
    const QStringList ownShown{QStringLiteral("speBasCurrLim=33"), QStringLiteral("speThrEndVolt=30")};
    QTest::newRow("profiles") << "profiles" << own << ownShown;
    // The folder is found in other spellings too, and the dialogs must then start in the folder as
    // spelled on disk.
    QTest::newRow("Profiles") << "Profiles" << own << ownShown;
    QTest::newRow("PROFILES") << "PROFILES" << own << ownShown;
    QTest::newRow("no folder") << QString() << QByteArray() << QStringList();
    // This file would set LC to 33 if it were read, so showing the defaults proves it was skipped.
    QTest::newRow("too large to be a profile") << "profiles" << profileOfSize(1024 * 1024 + 1) << QStringList();
    // A key outside a section does not make a profile: LC=33 stands here without [Basic] above it.
    QTest::newRow("no profile in it") << "profiles" << crlf("LC=33\nnotes\n") << QStringList();
    QTest::newRow("shipped profile")
        << "profiles" << QByteArray("<shipped>")
        << QStringList{QStringLiteral("cbbBasLowBat=42"), QStringLiteral("speBasCurrLim=25")};
}

void ProfileCommandsTest::defaultProfileAtStart()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, changed);
    // The window is shown further down, after the file is written, because the default profile is
    // looked for at start.
    TestWindow w(std::make_unique<RecordingComm>(), {}, false);
    if (!folder.isEmpty()) {
        QDir(w.appDir()).mkpath(folder);
        const QString path = w.dir.filePath(folder + QStringLiteral("/defaultprofile.el"));
        // The marker stands for the file in the source tree, read when the test runs, so the row
        // checks what is really shipped.
        writeFile(path, content == "<shipped>" ? readFile(QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el"))
                                               : content);
    }
    w.form->show();
    // Lets work that the window queued while being shown finish before the fields are read.
    QCoreApplication::processEvents();

    const QStringList shown = shownFields(*w.form);
    for (const QString &field : changed)
        QVERIFY2(shown.contains(field), qPrintable(field));
    if (changed.isEmpty())
        QCOMPARE(shown, defaultShownFields());
    // A default profile fills the fields but does not become the active file: the title stays
    // plain and Save disabled, so a quick Save cannot overwrite it. Files that cannot be used are
    // passed over without a box.
    QCOMPARE(w.form->windowTitle(), AppTitle);
    QVERIFY(!w.find<QAction>(QStringLiteral("mnSave"))->isEnabled());
    QCOMPARE(w.form->activeFile(), QString());
    QVERIFY(w.dialogs.boxes().isEmpty());

    // The dialogs start in the same folder.
    w.dialogs.answerFileDialog(std::nullopt);
    w.find<QAction>(QStringLiteral("mnLoad"))->trigger();
    // Without a folder on disk the dialog is still pointed at the lower-case name.
    QCOMPARE(w.dialogs.fileRequests.first().startFolder,
             w.dir.filePath(folder.isEmpty() ? QStringLiteral("profiles") : folder));
}

void ProfileCommandsTest::emptyLowBatteryTextWritesNothing()
{
    Fixture f;
    const QString road = f.loadRoad();
    // An empty text has no integer value, so the command fails while it gathers the fields, before
    // the file is touched.
    f.lowBattery()->setText(QString());
    const QString failure = QStringLiteral("'' is not a valid integer value.");

    f.save();
    QCOMPARE(f.dialogs.texts(), QStringList{failure});
    QCOMPARE(f.dialogs.boxes().last().title, AppTitle);
    QCOMPARE(f.dialogs.boxes().last().icon, BoxIcon::Error);
    QCOMPARE(readFile(road), RoadProfile);

    // Save As: the target becomes active although nothing was written, while
    // Save and the title stay; Save then finds no file.
    const QString fresh = f.profile(QStringLiteral("fresh.el"));
    f.saveAs(f.profile(QStringLiteral("fresh")));
    QCOMPARE(f.dialogs.texts().last(), failure);
    QVERIFY(!QFileInfo::exists(fresh));
    QCOMPARE(f.form->activeFile(), fresh);
    QCOMPARE(f.title(), titled(QStringLiteral("road.el")));
    QVERIFY(f.saveEnabled());

    // A valid text again, so that the next Save gets past the fields and fails on the missing file
    // instead.
    f.lowBattery()->setText(QStringLiteral("42"));
    f.save();
    QCOMPARE(f.dialogs.texts().last(), notFound(fresh));
    QVERIFY(!QFileInfo::exists(fresh));
    // One box for each of the three commands: the bad number from Save, the same from Save As,
    // then the missing file.
    QCOMPARE(f.dialogs.boxes().size(), 3);
}

void ProfileCommandsTest::saveAsFailureReportsAndKeepsTheDisk_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("typed"); // below the profiles folder
    QTest::addColumn<QString>("target");
    // Whether the replace question comes before the failure. It does for an existing regular file;
    // a folder or a pipe in the target's place goes straight to the write error.
    QTest::addColumn<bool>("asked");

    QTest::newRow("folder does not exist") << "" << "missing/road" << "missing/road.el" << false;
    QTest::newRow("folder is a file") << "file" << "plain/road" << "plain/road.el" << false;
    QTest::newRow("target is a folder") << "folder" << "road" << "road.el" << false;
#ifdef Q_OS_UNIX
    // Opening a pipe for writing blocks until a reader appears, so a command that tried it would
    // hang here instead of failing.
    QTest::newRow("target is a named pipe") << "pipe" << "road" << "road.el" << false;
    QTest::newRow("target cannot be read") << "unreadable" << "road" << "road.el" << true;
#endif
    // The file exists when the question is asked and is gone with its folder when the answer
    // arrives, so the write meets a state the check before it did not see.
    QTest::newRow("folder vanished during the question") << "vanish" << "work/road" << "work/road.el" << true;
}

void ProfileCommandsTest::saveAsFailureReportsAndKeepsTheDisk()
{
    QFETCH(QString, setup);
    QFETCH(QString, typed);
    QFETCH(QString, target);
    QFETCH(bool, asked);
    Fixture f;
    const QString path = f.profile(target);
    if (setup == QLatin1String("file"))
        writeFile(f.profile(QStringLiteral("plain")), "not a folder");
    if (setup == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
#ifdef Q_OS_UNIX
    if (setup == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Its other lines could not be kept, so it is not replaced.
    if (setup == QLatin1String("unreadable") && runsAsRoot()) {
        // Root reads files whatever their permission bits say, so the row would not fail as
        // intended. The rest of the test is left to the rerun.
        rerunUnprivileged();
        return;
    }
    if (setup == QLatin1String("unreadable"))
        writeFile(path, crlf("; mine\n[Basic]\nLC=33\n"));
#endif
    // Taken before the read permission goes. It is not const because the vanishing folder changes
    // the disk halfway, and the callback below then takes a new one.
    auto disk = snapshot(f.appDir());
    if (setup == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    if (setup == QLatin1String("vanish")) {
        QVERIFY(QDir().mkpath(f.profile(QStringLiteral("work"))));
        writeFile(path, RoadProfile);
        // Runs while the box is open, after the command has seen the file and before it writes.
        // The text is checked so that the later error box does not trigger the removal and a new
        // snapshot, which would hide what the command left on disk.
        f.dialogs.whileOpen = [&](const RecordedBox &box) {
            if (box.text == ReplaceQuestion) {
                QDir(f.profile(QStringLiteral("work"))).removeRecursively();
                disk = snapshot(f.appDir());
            }
        };
    }

    if (asked)
        f.dialogs.answers << BoxAnswer::Yes;
    f.saveAs(f.profile(typed));
    // Read permission has to be back before the snapshot below, which would otherwise meet a file
    // it cannot read.
    if (setup == QLatin1String("unreadable"))
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    QStringList expected;
    // The order counts: the question comes first, then the error, although Yes was answered.
    if (asked)
        expected << ReplaceQuestion;
    expected << QStringLiteral("Unable to write to ") + path + QLatin1Char('.');
    QCOMPARE(f.dialogs.texts(), expected);
    QCOMPARE(f.dialogs.boxes().last().title, AppTitle);
    QCOMPARE(f.dialogs.boxes().last().icon, BoxIcon::Error);
    QCOMPARE(snapshot(f.appDir()), disk);
    // The target became active before the write; Save and the title stay.
    QCOMPARE(f.form->activeFile(), path);
    QVERIFY(!f.saveEnabled());
    QCOMPARE(f.title(), AppTitle);
}

void ProfileCommandsTest::saveFailureReportsAndKeepsTheDisk_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("report"); // %1: the path
    // Save looks for a regular file, so anything else under that name is reported as missing and
    // left in place.
    QTest::newRow("a folder") << "folder" << "File \"%1\" not found!";
#ifdef Q_OS_UNIX
    QTest::newRow("a named pipe") << "pipe" << "File \"%1\" not found!";
#endif
}

void ProfileCommandsTest::saveFailureReportsAndKeepsTheDisk()
{
    QFETCH(QString, replacement);
    QFETCH(QString, report);
    Fixture f;
    const QString road = f.loadRoad();
    // Another program put something else where the profile was.
    QVERIFY(QFile::remove(road));
    if (replacement == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(road + QStringLiteral("/inside")));
#ifdef Q_OS_UNIX
    if (replacement == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(road).constData(), 0600), 0);
#endif
    const auto disk = snapshot(f.appDir());
    // Taken after the swap but before Save, with road.el still the active file: the window does
    // not notice the change on disk by itself.
    const WindowState before = stateOf(f);

    f.save();

    QCOMPARE(f.dialogs.texts(), QStringList{report.arg(road)});
    QCOMPARE(f.dialogs.boxes().last().icon, BoxIcon::Error);
    QCOMPARE(snapshot(f.appDir()), disk);
    QCOMPARE(stateOf(f), before);
}

// An installed program's folder may be read-only while a profile in it is
// writable: Save then writes the file in place, keeping its other lines,
// while a new file there still cannot be made.
void ProfileCommandsTest::saveInAReadOnlyFolder()
{
    // Root may write to a folder whatever its mode, which would make the read-only setup below
    // meaningless.
    if (runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    Fixture f;
    const QString road = f.profile(QStringLiteral("road.el"));
    writeFile(road, crlf("; kept comment\n[Basic]\nLC=33\nOwn=1\n[Extra]\nX=y\n"));
    f.load(road);
    f.spin(QStringLiteral("speBasCurrLim"))->setFieldValue(77);
    const QString folder = f.profile(QString());
    const QFileDevice::Permissions writable = QFile::permissions(folder);
    // Without write permission no file can be created, renamed or removed in the folder. The
    // execute bit stays because it is needed to reach the files inside.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Runs on early returns from failed checks too, and before the fixture is destroyed, so the
    // test folder can still be deleted.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, writable); });
    QVERIFY2(!QFileInfo(folder).isWritable(), "the folder is still writable");

    f.save();
    QVERIFY(f.dialogs.boxes().isEmpty());
    const QStringList lines = contentLines(readFile(road));
    QCOMPARE(lines.mid(0, 5), (QStringList{QStringLiteral("; kept comment"), QStringLiteral("[Basic]"),
                                           QStringLiteral("LC=77"), QStringLiteral("Own=1"),
                                           QStringLiteral("LBP=10")}));
    QVERIFY(lines.contains(QStringLiteral("[Extra]")) && lines.contains(QStringLiteral("X=y")));
    // A fixed total of 49 lines catches a lost or doubled line that the checks by name would miss.
    QCOMPARE(lines.size(), 4 + 3 + 42);
    // Hidden entries are included so that a leftover working file would show as well.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("road.el")});

    const QString fresh = f.profile(QStringLiteral("fresh.el"));
    f.saveAs(fresh);
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("Unable to write to ") + fresh + QLatin1Char('.')});
    QVERIFY(!QFileInfo::exists(fresh));
}

// Installed, the folder beside the program is read-only for its users: the
// dialogs open in the user's own profiles folder, made on first use, and a
// default profile saved there is loaded at start in place of the shipped
// one. While the folder beside is writable, it is used as before.
void ProfileCommandsTest::profilesOfAnInstalledProgram()
{
    if (runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    QTemporaryDir data;
    // Sends the user's data folder to a temporary one, so the test neither reads nor changes real
    // profiles. It must be set before the first window is made. A null result means the variable
    // was unset, which differs from set but empty; the guard restores whichever it was.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const auto restoreDataHome = qScopeGuard([&] {
        if (dataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", dataHome);
    });
    // The folder that is expected for the user's own profiles: the application name directly below
    // the data folder, then profiles.
    const QString own = data.path() + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral("/profiles");

    QTemporaryDir app;
    const QString beside = app.filePath(QStringLiteral("profiles"));
    QVERIFY(QDir().mkpath(beside));
    writeFile(beside + QStringLiteral("/defaultprofile.el"), crlf("[Basic]\nLC=25\n"));
    const QFileDevice::Permissions writable = QFile::permissions(beside);
    QVERIFY(QFile::setPermissions(beside, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Declared after the temporary folder, so it runs before that folder is deleted and its
    // content can be removed.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(beside, writable); });
    // Imitates a program start for a given program folder. Unlike the fixture it lets several
    // starts share one folder and one set of user files.
    struct Window {
        explicit Window(const QString &appDir) : form(dialogs, std::make_unique<RecordingComm>(), AppPaths(appDir))
        {
            form.show();
            QCoreApplication::processEvents();
        }
        void run(const char *action, const std::optional<QString> &answer)
        {
            dialogs.answerFileDialog(answer);
            form.findChild<QAction *>(QLatin1String(action))->trigger();
        }
        QString startFolder() const { return dialogs.fileRequests.last().startFolder; }
        bool shows(const char *field) const { return shownFields(form).contains(QLatin1String(field)); }
        // Has to stand before the form: members are built in this order, and the form is given a
        // reference to the dialogs. In reverse order, the form is also destroyed first.
        FakeDialogs dialogs;
        TMainForm form;
    };

    Window first(app.path());
    QVERIFY(first.shows("speBasCurrLim=25"));
    // Starting and reading the shipped profile must not create the user's folder; it appears when
    // a dialog needs it.
    QVERIFY(!QFileInfo::exists(own));
    first.form.findChild<SpinField *>(QStringLiteral("speBasCurrLim"))->setFieldValue(61);
    // The extension is left off, as a user would type it. No box may follow, so the folder must
    // exist by the time the file is written.
    first.run("mnSaveAs", own + QStringLiteral("/defaultprofile"));
    QCOMPARE(first.startFolder(), own);
    QVERIFY(first.dialogs.boxes().isEmpty());
    QVERIFY(contentLines(readFile(own + QStringLiteral("/defaultprofile.el"))).contains(QStringLiteral("LC=61")));

    // A new start with the same folders: 61 from the user's file wins over the shipped 25.
    Window second(app.path());
    QVERIFY(second.shows("speBasCurrLim=61"));
    second.run("mnLoad", std::nullopt);
    QCOMPARE(second.startFolder(), own);

    // A default profile of one's own that holds no profile is skipped
    // silently for the shipped one.
    writeFile(own + QStringLiteral("/defaultprofile.el"), crlf("LC=61\n"));
    Window noProfile(app.path());
    QVERIFY(noProfile.shows("speBasCurrLim=25"));
    QVERIFY(noProfile.dialogs.boxes().isEmpty());

    // With the folder writable again, the next start goes back to it. The user's default profile
    // still holds no section at this point, so 25 would show either way; the dialog's start folder
    // is what proves the switch.
    QVERIFY(QFile::setPermissions(beside, writable));
    Window third(app.path());
    QVERIFY(third.shows("speBasCurrLim=25"));
    third.run("mnLoad", std::nullopt);
    QCOMPARE(third.startFolder(), beside);
}

// Supplies main() with an application object, then runs the class. The .moc include after it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ProfileCommandsTest)
#include "tst_profilecommands.moc"
