/*
 * Compares the editor with a profile file or with the controller, and backs up the controller's
 * settings. Back Up and Verify share one path: run() disables the controller commands and starts a
 * full read on the session's runner, and jobFinished later branches on how it ended and which
 * operation it was. Blocks read into the editor feed the automatic backup, which aboutToWrite asks
 * for before a write. connected() has to supply the controller's details and port name before a
 * backup can carry them.
 */
#include "SafeWrites.h"

#include "Backups.h"
#include "CompareWindow.h"
#include "ControllerSession.h"
#include "ErrorGuard.h"
#include "JournalSettings.h"
#include "Errors.h"
#include "ProfileCommands.h"
#include "ProfileValues.h"
#include "RegularFile.h"
#include "UserDialogs.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QMenu>
#include <QWidget>

namespace {

// Completes the sentence for both comparisons; `where` is "in the file" or "on the controller".
QString information(const QString &where)
{
    return QStringLiteral("All %1 settings %2 match the editor.").arg(settingsCount()).arg(where);
}

} // namespace

// The window is the context object of both connections, so Qt drops them when it is destroyed. The
// lambdas hold `this`, so this object has to stay alive for as long as the session can signal and
// the window exists.
SafeWrites::SafeWrites(QWidget &window, UserDialogs &dialogs, ProfileFields &editor, ProfileCommands &profiles,
                       const AppPaths &paths, ControllerSession &session,
                       std::function<void(bool)> enableControllerCommands)
    : m_window(window), m_dialogs(dialogs), m_editor(editor), m_profiles(profiles), m_paths(paths),
      m_enableControllerCommands(std::move(enableControllerCommands)), m_session(session)
{
    // Each error is handled where it arises: nothing leaves a slot through
    // the runner's signal.
    QObject::connect(&session.runner(), &JobRunner::finished, &m_window,
                     [this](const JobResult &result) { guarded([this, &result] { jobFinished(result); }); });
    // Every block read into the editor is kept for the automatic backup.
    QObject::connect(&session, &ControllerSession::blockRead, &m_window,
                     [this](BlockCode block, const std::vector<int> &values) { m_automatic.blockRead(block, values); });
}

void SafeWrites::guarded(const std::function<void()> &handler)
{
    runGuarded(m_dialogs, &m_window, handler);
}

void SafeWrites::buildControllerMenu(QMenu &menu)
{
    m_backUp = menu.addAction(QStringLiteral("&Back Up..."));
    m_backUp->setObjectName(QStringLiteral("mnBackUp"));
    m_verify = menu.addAction(QStringLiteral("&Verify"));
    m_verify->setObjectName(QStringLiteral("mnVerify"));
    connectGuarded(m_dialogs, &m_window, m_backUp, &QAction::triggered, [this] { mnBackUpClick(); });
    connectGuarded(m_dialogs, &m_window, m_verify, &QAction::triggered, [this] { mnVerifyClick(); });
    // Both items stay disabled until setControllerCommandsEnabled(true) is called.
    setControllerCommandsEnabled(false);
}

void SafeWrites::setControllerCommandsEnabled(bool enabled)
{
    // The null check lets this be called before buildControllerMenu has made the items.
    for (QAction *action : {m_backUp, m_verify})
        if (action)
            action->setEnabled(enabled);
}

// Null before the first comparison, and again once the window has been destroyed, since m_compare
// is a QPointer.
CompareWindow *SafeWrites::compareWindow() const
{
    return m_compare.data();
}

CompareWindow &SafeWrites::comparison()
{
    // One window serves both Compare with File and Verify; it is made on first use, and anew if
    // the earlier one was destroyed.
    if (!m_compare)
        m_compare = new CompareWindow(&m_window);
    return *m_compare;
}

void SafeWrites::mnCompareFileClick()
{
    const FileDialogRequest request =
        profileDialog(FileDialogRequest::Kind::Open, QStringLiteral("CompareFileDialog"),
                      QStringLiteral("Select profile to compare"), m_paths.profileDialogFolder());
    // The handler runs while the file dialog is still up, so it has its own guard.
    m_dialogs.fileDialog(&m_window, request, [this](const QString &path) {
        runGuarded(m_dialogs, &m_window, [this, &path] { CompareFileDialogCanClose(path); });
    });
}

void SafeWrites::CompareFileDialogCanClose(const QString &path)
{
    // The dialog passes an empty path when it has no selected file.
    if (path.isEmpty())
        return;
    if (!isRegularFile(path)) {
        m_profiles.showNotFound(path);
        return;
    }
    // The file's values as Load would put them into the editor.
    ProfileValues file;
    // Keyed by block and row, so a second note on the same setting replaces the first and
    // notes.size() counts settings, not messages.
    CompareWindow::Notes notes;
    for (const LoadNote &note : file.load(path))
        notes[{note.block, note.row}] = note.message;
    std::vector<FieldDifference> differences = compareProfiles(m_editor, file);
    if (differences.empty()) {
        m_dialogs.messageBox(&m_window, QStringLiteral("Information"), information(QStringLiteral("in the file")),
                             BoxIcon::Information, BoxButtons::Ok);
        return;
    }

    const QString name = QFileInfo(path).fileName();
    // differences.size() is read here because the list is moved into the window below.
    QString intro = QStringLiteral("%1 setting(s) in %2 differ from the editor. Check the values to take over and "
                                   "choose Apply to Editor; nothing is sent to the controller.")
                        .arg(differences.size())
                        .arg(name);
    if (!notes.empty())
        intro += QStringLiteral("\n%1 key(s) of the file are missing or outside their range; the File column shows "
                                "the value Load would give them.")
                     .arg(notes.size());
    comparison().showDifferences(QStringLiteral("Compare with File - ") + name, intro, QStringLiteral("File"),
                                 std::move(differences), CompareWindow::Mode::Apply, notes,
                                 [this](const std::vector<FieldDifference> &checked) {
                                     // This may run after the function has returned and `file` is
                                     // gone, so it captures no locals; each difference carries the
                                     // file's value as rightValue. Unchecked settings keep their
                                     // editor values.
                                     for (const FieldDifference &d : checked)
                                         m_editor.setProfileValue(d.block, d.row, d.rightValue);
                                 });
}

void SafeWrites::mnBackUpClick()
{
    run(NextOp::BackUp);
}

void SafeWrites::mnVerifyClick()
{
    run(NextOp::Verify);
}

// Only starts the read; the result arrives in jobFinished, which enables the commands again.
void SafeWrites::run(NextOp operation)
{
    // The other commands that talk to the controller wait until it is over.
    m_enableControllerCommands(false);
    JobRunner &runner = m_session.runner();
    // Set on each run, since the runner belongs to the session and also serves other operations.
    runner.setStepTimeout(TimeoutMs);
    runner.start(operation, Jobs::readAll());
}

void SafeWrites::jobFinished(const JobResult &result)
{
    // The runner reports operations started elsewhere through the same signal; they are ignored
    // here.
    if (result.operation != NextOp::BackUp && result.operation != NextOp::Verify)
        return;
    const bool backUp = result.operation == NextOp::BackUp;
    // Where the commands are enabled again, that comes before any message or file work, so an
    // error there cannot leave them disabled.
    switch (result.end) {
    case JobResult::End::Stopped:
        // Disconnect: the controller commands follow the connection.
        return;
    case JobResult::End::Done:
        m_enableControllerCommands(true);
        if (backUp)
            backUpRead(result.values);
        else
            verifyRead(result.values);
        return;
    case JobResult::End::TimedOut:
    case JobResult::End::PortClosed:
        m_enableControllerCommands(true);
        timedOut(backUp);
        return;
    case JobResult::End::Refused:
        m_enableControllerCommands(true);
        // Without an error text from the job, a general message is shown.
        if (result.error.isEmpty())
            m_dialogs.messageBox(&m_window, QStringLiteral("ERROR"), QStringLiteral("Communication error!"),
                                 BoxIcon::Error, BoxButtons::Ok);
        else
            reportError(m_dialogs, &m_window, result.error);
        return;
    case JobResult::End::Rejected:
        // Reads are never rejected.
        m_enableControllerCommands(true);
        return;
    }
}

void SafeWrites::backUpRead(const ProfileValues &values)
{
    Backups::Saved saved;
    // Only a FileError is reported here; any other exception passes on to guarded(), under which
    // jobFinished runs.
    try {
        saved = Backups::save(values, m_info, m_portName, QDateTime::currentDateTime(), JournalSettings::label());
    } catch (const FileError &error) {
        m_dialogs.messageBox(&m_window, QStringLiteral("Back Up"),
                             QStringLiteral("The controller's settings could not be backed up:\n%1")
                                 .arg(error.withReason()),
                             BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    const QString path = saved.path;
    QString text =
        QStringLiteral("The controller's settings were saved to\n%1").arg(QDir::toNativeSeparators(path));
    // The sentence is left out when no old backup had to go.
    if (saved.removed > 0)
        text += QStringLiteral("\n\n%1 old backup(s) were removed; the newest %2 are kept.")
                    .arg(saved.removed)
                    .arg(Backups::Kept);
    // absolutePath() gives the folder that holds the backup, so the desktop opens the folder and
    // not the file.
    if (m_dialogs.messageBox(&m_window, QStringLiteral("Back Up"), text, BoxIcon::Information,
                             BoxButtons::OkOpenFolder) == BoxAnswer::OpenFolder)
        m_dialogs.openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void SafeWrites::verifyRead(const ProfileValues &values)
{
    std::vector<FieldDifference> differences = compareProfiles(m_editor, values);
    // Called before a box or window opens, and with an empty list when all settings match.
    if (verified)
        verified(differences);
    if (differences.empty()) {
        m_dialogs.messageBox(&m_window, QStringLiteral("Information"), information(QStringLiteral("on the controller")),
                             BoxIcon::Information, BoxButtons::Ok);
        return;
    }
    const QString intro =
        QStringLiteral("%1 setting(s) on the controller differ from the editor.").arg(differences.size());
    // Unlike Compare with File, this passes no apply handler: the differences are for reading
    // only.
    comparison().showDifferences(QStringLiteral("Verify"), intro, QStringLiteral("Controller"), std::move(differences),
                                 CompareWindow::Mode::Review);
}

void SafeWrites::timedOut(bool backUp)
{
    // The division drops fractions: a TimeoutMs of 2500 would read as 2 s.
    const QString text = QStringLiteral("The controller did not answer within %1 s. %2 was stopped; %3")
                             .arg(TimeoutMs / 1000)
                             .arg(backUp ? QStringLiteral("Back Up") : QStringLiteral("Verify"),
                                  backUp ? QStringLiteral("no backup was saved.")
                                         : QStringLiteral("nothing was compared."));
    m_dialogs.messageBox(&m_window, backUp ? QStringLiteral("Back Up") : QStringLiteral("Verify"), text,
                         BoxIcon::Error, BoxButtons::Ok);
}

// The details are kept here for Back Up and passed on for the automatic backups.
void SafeWrites::connected(const ControllerInfo &info, const QString &port)
{
    m_info = info;
    m_portName = port;
    m_automatic.connected(info, port);
}

// Returns whether the write may go ahead: true when the backup step raised no FileError, or when
// the user answers Yes after one.
bool SafeWrites::aboutToWrite(BlockCode block)
{
    try {
        const std::optional<Backups::Saved> saved = m_automatic.beforeWrite(block, JournalSettings::label());
        // `saved` is empty when beforeWrite made no backup; the write goes ahead all the same.
        if (saved && backupSaved)
            backupSaved(saved->path);
        return true;
    } catch (const FileError &error) {
        const QString text = QStringLiteral("The settings read from the controller could not be backed up before "
                                            "this write:\n%1\n\nWrite anyway?")
                                 .arg(error.withReason());
        if (m_dialogs.messageBox(&m_window, QStringLiteral("Back Up"), text, BoxIcon::Warning, BoxButtons::YesNo) !=
            BoxAnswer::Yes)
            return false;
        // Reached only on Yes; after any other answer m_automatic is left as it was.
        m_automatic.forget();
        return true;
    }
}

void SafeWrites::mnOpenBackupsFolderClick()
{
    const QString folder = Backups::folder();
    // mkpath also makes missing parents and accepts a folder that is already there, so it can run
    // every time.
    QDir().mkpath(folder);
    m_dialogs.openUrl(QUrl::fromLocalFile(folder));
}
