#include "ControllerCommands.h"

#include "Backups.h"
#include "CompareWindow.h"
#include "ControllerSession.h"
#include "ErrorGuard.h"
#include "JournalSettings.h"
#include "Errors.h"
#include "ProfileValues.h"
#include "UserDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QMenu>
#include <QWidget>

// The window is the context object of both connections, so they end when it is destroyed. The
// handlers use this object too, which must therefore live as long as the session can emit to them.
ControllerCommands::ControllerCommands(QWidget &window, UserDialogs &dialogs, ProfileFields &editor,
                                       ControllerSession &session, std::function<void(bool)> enableControllerCommands,
                                       std::function<CompareWindow &()> comparison)
    : m_window(window), m_dialogs(dialogs), m_editor(editor),
      m_enableControllerCommands(std::move(enableControllerCommands)), m_comparison(std::move(comparison)),
      m_session(session)
{
    // Each error is handled where it arises: nothing leaves a slot through
    // the runner's signal.
    QObject::connect(&session.runner(), &JobRunner::finished, &m_window,
                     [this](const JobResult &result) { guarded([this, &result] { jobFinished(result); }); });
    // Every block read into the editor is kept for the automatic backup.
    QObject::connect(&session, &ControllerSession::blockRead, &m_window,
                     [this](BlockCode block, const std::vector<int> &values) { m_automatic.blockRead(block, values); });
}

void ControllerCommands::guarded(const std::function<void()> &handler)
{
    runGuarded(m_dialogs, &m_window, handler);
}

void ControllerCommands::buildControllerMenu(QMenu &menu)
{
    m_backUp = menu.addAction(QCoreApplication::translate("ControllerCommands", "&Back Up..."));
    m_backUp->setObjectName(QStringLiteral("mnBackUp"));
    m_verify = menu.addAction(QCoreApplication::translate("ControllerCommands", "&Verify"));
    m_verify->setObjectName(QStringLiteral("mnVerify"));
    connectGuarded(m_dialogs, &m_window, m_backUp, &QAction::triggered, [this] { mnBackUpClick(); });
    connectGuarded(m_dialogs, &m_window, m_verify, &QAction::triggered, [this] { mnVerifyClick(); });
    setControllerCommandsEnabled(false);
}

void ControllerCommands::setControllerCommandsEnabled(bool enabled)
{
    for (QAction *action : {m_backUp, m_verify})
        if (action)
            action->setEnabled(enabled);
}

void ControllerCommands::mnBackUpClick()
{
    run(NextOp::BackUp);
}

void ControllerCommands::mnVerifyClick()
{
    run(NextOp::Verify);
}

void ControllerCommands::run(NextOp operation)
{
    // The other commands that talk to the controller wait until it is over.
    m_enableControllerCommands(false);
    JobRunner &runner = m_session.runner();
    // Set before the start so that the limit holds from the first step.
    runner.setStepTimeout(TimeoutMs);
    runner.start(operation, Jobs::readAll());
}

void ControllerCommands::jobFinished(const JobResult &result)
{
    // The runner belongs to the session, so the signal may concern an operation that was not
    // started here.
    if (result.operation != NextOp::BackUp && result.operation != NextOp::Verify)
        return;
    const bool backUp = result.operation == NextOp::BackUp;
    switch (result.end) {
    case JobResult::End::Stopped:
        // Disconnect: the controller commands follow the connection.
        return;
    case JobResult::End::Done:
        // Switched on before the result is shown: the dialogs that follow may hold up this call,
        // and an exception on the way must not leave the commands disabled.
        m_enableControllerCommands(true);
        if (backUp)
            backUpRead(result.values);
        else
            verifyRead(result.values);
        return;
    case JobResult::End::TimedOut:
    case JobResult::End::PortClosed:
        // Both ends get the same message: the read is incomplete, so its values are not used.
        m_enableControllerCommands(true);
        timedOut(backUp);
        return;
    case JobResult::End::Refused:
        m_enableControllerCommands(true);
        // An empty error carries no detail to report, so a general message is shown instead.
        if (result.error.isEmpty())
            m_dialogs.messageBox(&m_window, QCoreApplication::translate("ControllerCommands", "ERROR"), QCoreApplication::translate("ControllerCommands", "Communication error!"),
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

void ControllerCommands::backUpRead(const ProfileValues &values)
{
    Backups::Saved saved;
    try {
        saved = Backups::save(values, m_info, m_portName, QDateTime::currentDateTime(), JournalSettings::label(),
                              journalBackups ? journalBackups() : QStringList());
    } catch (const FileError &error) {
        m_dialogs.messageBox(&m_window, QCoreApplication::translate("ControllerCommands", "Back Up"),
                             QCoreApplication::translate("ControllerCommands", "The controller's settings could not be backed up:\n%1")
                                 .arg(error.withReason()),
                             BoxIcon::Error, BoxButtons::Ok);
        return;
    }
    const QString path = saved.path;
    QString text =
        QCoreApplication::translate("ControllerCommands", "The controller's settings were saved to\n%1").arg(QDir::toNativeSeparators(path));
    if (saved.removed > 0)
        text += QCoreApplication::translate("ControllerCommands", "\n\n%n old backup(s) were removed; the newest %1 are kept.", nullptr, saved.removed)
                    .arg(Backups::Kept);
    if (m_dialogs.messageBox(&m_window, QCoreApplication::translate("ControllerCommands", "Back Up"), text, BoxIcon::Information,
                             BoxButtons::OkOpenFolder) == BoxAnswer::OpenFolder)
        m_dialogs.openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void ControllerCommands::verifyRead(const ProfileValues &values)
{
    std::vector<FieldDifference> differences = compareProfiles(m_editor, values);
    if (verified)
        verified(differences);
    if (differences.empty()) {
        m_dialogs.messageBox(&m_window, QCoreApplication::translate("ControllerCommands", "Information"), CompareWindow::allMatch(QCoreApplication::translate("ControllerCommands", "on the controller")),
                             BoxIcon::Information, BoxButtons::Ok);
        return;
    }
    const QString intro =
        QCoreApplication::translate("ControllerCommands", "%n setting(s) on the controller differ from the editor.", nullptr, int(differences.size()));
    m_comparison().showDifferences(QCoreApplication::translate("ControllerCommands", "Verify"), intro, QCoreApplication::translate("ControllerCommands", "Controller"), std::move(differences),
                                 CompareWindow::Mode::Review);
}

void ControllerCommands::timedOut(bool backUp)
{
    // One whole sentence for each, so that each language orders its words.
    const QString text =
        (backUp ? QCoreApplication::translate("ControllerCommands",
                                              "The controller did not answer within %1 s. Back Up was stopped; no "
                                              "backup was saved.")
                : QCoreApplication::translate("ControllerCommands",
                                              "The controller did not answer within %1 s. Verify was stopped; nothing "
                                              "was compared."))
            .arg(TimeoutMs / 1000);
    m_dialogs.messageBox(&m_window, backUp ? QCoreApplication::translate("ControllerCommands", "Back Up") : QCoreApplication::translate("ControllerCommands", "Verify"), text,
                         BoxIcon::Error, BoxButtons::Ok);
}

void ControllerCommands::connected(const ControllerInfo &info, const QString &port)
{
    m_info = info;
    m_portName = port;
    m_automatic.connected(info, port);
}

bool ControllerCommands::aboutToWrite(BlockCode block)
{
    try {
        const std::optional<Backups::Saved> saved = m_automatic.beforeWrite(block, JournalSettings::label(),
                                                                            journalBackups ? journalBackups()
                                                                                           : QStringList());
        if (saved && backupSaved)
            backupSaved(saved->path);
        return true;
    } catch (const FileError &error) {
        const QString text = QCoreApplication::translate("ControllerCommands", "The settings read from the controller could not be backed up before "
                                            "this write:\n%1\n\nWrite anyway?")
                                 .arg(error.withReason());
        if (m_dialogs.messageBox(&m_window, QCoreApplication::translate("ControllerCommands", "Back Up"), text, BoxIcon::Warning, BoxButtons::YesNo) !=
            BoxAnswer::Yes)
            return false;
        m_automatic.forget();
        return true;
    }
}
