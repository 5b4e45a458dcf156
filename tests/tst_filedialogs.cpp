// The File menu's commands with the real file dialog and the real boxes,
// driven by mouse and keys as a user drives them.
#include "FileTesting.h"
#include "MainForm.h"
#include "ModalWatcher.h"
#include "ProfileTesting.h"
#include "RecordingComm.h"
#include "SpinField.h"
#include "UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A window on the real dialogs, in a temporary program folder whose
// profiles folder holds a subfolder "sub". Message boxes are taken down
// (answering No) and their texts kept, also those that come up while a
// test script runs inside a file dialog.
struct RealWindow {
    RealWindow()
    {
        QDir(dir.path()).mkpath(QStringLiteral("profiles/sub"));
        form = std::make_unique<TMainForm>(dialogs, std::make_unique<RecordingComm>(), AppPaths(dir.path()));
        form->show();
        QObject::connect(&boxCloser, &QTimer::timeout, [this] { closeBox(QApplication::activeModalWidget()); });
        boxCloser.start(10);
    }
    QString path(const QString &relative) const { return dir.filePath(relative); }
    bool closeBox(QWidget *modal)
    {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        boxes << box->text();
        box->done(QMessageBox::No);
        return true;
    }

    QTemporaryDir dir;
    QtUserDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    QStringList boxes;
    QTimer boxCloser;
};

QString canonical(const QString &path) { return QFileInfo(path).canonicalFilePath(); }

// Makes a window the active one, as a window manager does with a new
// dialog and with its parent when it closes (the offscreen platform has none).
void activate(QWidget *window)
{
    window->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), window);
}

// Clicks into the dialog's file-name field, types `text` over what it
// holds and presses Enter.
void typeName(QFileDialog *dialog, const QString &text)
{
    activate(dialog);
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Clicks the entry `name` in the dialog's list and then the accept button.
void selectAndAccept(QFileDialog *dialog, const QString &name)
{
    activate(dialog);
    auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
    QVERIFY(list);
    QModelIndex entry;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QModelIndexList found = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                               Qt::DisplayRole, name, 1, Qt::MatchExactly);
            entry = found.value(0);
            return entry.isValid();
        }(),
        10000);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(entry).center());
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QPushButton *accept = buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                           : QDialogButtonBox::Open);
    QVERIFY(accept && accept->isEnabled());
    QTest::mouseClick(accept, Qt::LeftButton);
}

// Opens a menu of the menu bar and clicks one of its items, with the mouse.
void chooseFromMenu(TMainForm &form, const QString &menuName, const QString &actionName)
{
    auto *menu = form.findChild<QMenu *>(menuName);
    auto *action = form.findChild<QAction *>(actionName);
    QVERIFY(menu && action);
    QMenuBar *bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

} // namespace

class TestFileDialogs : public QObject {
    Q_OBJECT

private slots:
    void choosingAFolderOnlyMovesTheDialog_data();
    void choosingAFolderOnlyMovesTheDialog();
    void typedValueStaysThroughMenuAndDialog_data();
    void typedValueStaysThroughMenuAndDialog();
    void movingIntoAFolderEmptiesTheName_data();
    void movingIntoAFolderEmptiesTheName();
};

void TestFileDialogs::choosingAFolderOnlyMovesTheDialog_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("how"); // "name", "path", "..", "list"
    QTest::addColumn<QString>("folder"); // where the dialog is then, below the program folder
    for (const char *action : {"mnLoad", "mnSaveAs"}) {
        QTest::addRow("%s, folder name typed", action) << action << "name" << "profiles/sub";
        QTest::addRow("%s, folder path typed", action) << action << "path" << "profiles/sub";
        QTest::addRow("%s, .. typed", action) << action << ".." << "";
        QTest::addRow("%s, folder selected in the list", action) << action << "list" << "profiles/sub";
    }
}

// A folder chosen in Load or Save As only moves the dialog into it: no
// file, no box, the title and the active file stay. The name confirmed
// next is then taken in that folder.
void TestFileDialogs::choosingAFolderOnlyMovesTheDialog()
{
    QFETCH(QString, action);
    QFETCH(QString, how);
    QFETCH(QString, folder);
    RealWindow w;
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    const QString target = w.path(folder);
    writeFile(QDir(target).filePath("road.el"), crlf("[Basic]\nLC=33\n"));
    const bool load = action == QLatin1String("mnLoad");
    const auto disk = snapshot(w.dir.path());

    ModalWatcher watcher([&](QDialog *modal) {
        if (w.closeBox(modal))
            return;
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        if (how == QLatin1String("list"))
            selectAndAccept(dialog, QStringLiteral("sub"));
        else
            typeName(dialog, how == QLatin1String("name") ? QStringLiteral("sub")
                             : how == QLatin1String("path") ? w.path(QStringLiteral("profiles/sub"))
                                                            : QStringLiteral(".."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(canonical(dialog->directory().absolutePath()), canonical(target));
        QCOMPARE(w.boxes, QStringList());
        QCOMPARE(snapshot(w.dir.path()), disk);
        QCOMPARE(w.form->windowTitle(), AppTitle);
        QCOMPARE(w.form->activeFile(), QString());

        typeName(dialog, load ? QStringLiteral("road.el") : QStringLiteral("fresh"));
    });
    w.form->findChild<QAction *>(action)->trigger();

    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.leftOpen, 0);
    QCOMPARE(w.boxes, QStringList());
    const QString chosen = QDir(target).filePath(load ? QStringLiteral("road.el") : QStringLiteral("fresh.el"));
    QCOMPARE(canonical(w.form->activeFile()), canonical(chosen));
    QCOMPARE(w.form->windowTitle(), AppTitle + QStringLiteral(" - ") + QFileInfo(chosen).fileName());
    if (load)
        QCOMPARE(w.form->findChild<SpinField *>("speBasCurrLim")->fieldValue(), 33);
    else
        QVERIFY(contentLines(readFile(chosen)).contains(QStringLiteral("LC=10")));
}

void TestFileDialogs::movingIntoAFolderEmptiesTheName_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("path"); // the folder's whole path typed, or its name
    for (const char *action : {"mnSaveAs", "mnLoad"}) {
        QTest::addRow("%s, folder path typed", action) << action << true;
        QTest::addRow("%s, folder name typed", action) << action << false;
    }
}

// After Return has moved the dialog into a typed folder, the name field is
// empty and no completion list is open: the first Escape closes the dialog.
void TestFileDialogs::movingIntoAFolderEmptiesTheName()
{
    QFETCH(QString, action);
    QFETCH(bool, path);
    RealWindow w;
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    const QString target = w.path(QStringLiteral("profiles/sub"));
    QVERIFY(QDir().mkpath(target));
    QString nameAfter = QStringLiteral("<not seen>");
    bool closedByOneEscape = false;
    ModalWatcher watcher([&](QDialog *modal) {
        if (w.closeBox(modal))
            return;
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        QVERIFY(dialog);
        typeName(dialog, path ? target : QStringLiteral("sub"));
        QTRY_COMPARE(canonical(dialog->directory().absolutePath()), canonical(target));
        nameAfter = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        closedByOneEscape = QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000);
        if (!closedByOneEscape)
            dialog->reject();
    });
    w.form->findChild<QAction *>(action)->trigger();

    QCOMPARE(watcher.seen, 1);
    QCOMPARE(nameAfter, QString());
    QVERIFY(closedByOneEscape);
    QCOMPARE(w.boxes, QStringList());
    QCOMPARE(w.form->activeFile(), QString());
}

void TestFileDialogs::typedValueStaysThroughMenuAndDialog_data()
{
    QTest::addColumn<QString>("how"); // File > Save As with the "mouse" or the "keys" (Alt, Enter, A); "Ctrl+S"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("afterLeaving");
    QTest::newRow("500, File > Save As with the mouse") << "mouse" << "500" << "LC=500" << "100";
    QTest::newRow("500, File > Save As with the keys") << "keys" << "500" << "LC=500" << "100";
    QTest::newRow("500, Ctrl+S") << "Ctrl+S" << "500" << "LC=500" << "100";
    QTest::newRow("nothing, File > Save As with the mouse") << "mouse" << "" << "LC=1" << "1";
}

// A value being typed is not clamped when the menu pops up or the file
// dialog becomes the active window; leaving the field still clamps it.
void TestFileDialogs::typedValueStaysThroughMenuAndDialog()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(QString, afterLeaving);
    RealWindow w;
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    ModalWatcher watcher([&](QDialog *modal) {
        if (w.closeBox(modal))
            return;
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            typeName(dialog, QStringLiteral("road"));
    });
    const QString road = w.path(QStringLiteral("profiles/road.el"));
    if (how == QLatin1String("Ctrl+S")) {
        chooseFromMenu(*w.form, QStringLiteral("mnFile"), QStringLiteral("mnSaveAs"));
        QVERIFY(contentLines(readFile(road)).contains(QStringLiteral("LC=10")));
        activate(w.form.get());
    }

    auto *field = w.form->findChild<SpinField *>(QStringLiteral("speBasCurrLim"));
    QTest::mouseClick(field->findChild<QLineEdit *>(), Qt::LeftButton);
    QVERIFY(field->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), typed);
    if (how == QLatin1String("mouse")) {
        chooseFromMenu(*w.form, QStringLiteral("mnFile"), QStringLiteral("mnSaveAs"));
    } else if (how == QLatin1String("keys")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Alt); // the menu bar takes the keys
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    }

    QVERIFY2(contentLines(readFile(road)).contains(saved), readFile(road).constData());
    QCOMPARE(w.form->activeFile(), road);
    QCOMPARE(field->text(), typed);
    QCOMPARE(w.boxes, QStringList());
    QCOMPARE(watcher.leftOpen, 0);

    activate(w.form.get());
    QVERIFY(field->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->text(), afterLeaving);
}

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
