#pragma once

#include "AutomaticBackup.h"
#include "JobRunner.h"
#include "ProfileDiff.h"

#include <QString>
#include <functional>
#include <vector>

class CompareWindow;
class ControllerSession;
class ProfileFields;
class QAction;
class QMenu;
class QWidget;
class UserDialogs;

// The Controller menu's commands, Back Up and Verify, and what keeps a
// rider's settings safe around the writes: the automatic backup before the
// first write of a connection's read values. READ, WRITE, Read Flash and
// Write Flash send what they always sent.
class ControllerCommands {
public:
    // `enableControllerCommands` enables or disables the block buttons
    // together with the Controller menu (setControllerCommandsEnabled);
    // `comparison` gives the window Verify shows its differences in.
    ControllerCommands(QWidget &window, UserDialogs &dialogs, ProfileFields &editor, ControllerSession &session,
                       std::function<void(bool)> enableControllerCommands,
                       std::function<CompareWindow &()> comparison);

    // Adds Back Up... and Verify; disabled until a controller is connected.
    void buildControllerMenu(QMenu &menu);
    // The Controller menu follows the block buttons.
    void setControllerCommandsEnabled(bool enabled);

    // Controller > Back Up... and Verify.
    void mnBackUpClick();
    void mnVerifyClick();

    // A new connection's identity.
    void connected(const ControllerInfo &info, const QString &port);
    // A write frame about to go out; false: the user chose not to send it
    // without its backup.
    bool aboutToWrite(BlockCode block);

    // How long Back Up and Verify wait for each reply.
    static constexpr int TimeoutMs = 5000;

    // Told the path of each automatic backup, and each Verify's differences.
    std::function<void(const QString &path)> backupSaved;
    std::function<void(const std::vector<FieldDifference> &)> verified;
    // The backups the journal's newest jobs point to (pruning leaves them);
    // none when the journal cannot be read (then nothing is pruned).
    std::function<std::optional<QStringList>()> journalBackups;

private:
    void run(NextOp operation);
    void jobFinished(const JobResult &result);
    void backUpRead(const ProfileValues &values);
    void verifyRead(const ProfileValues &values);
    void timedOut(bool backUp);
    void guarded(const std::function<void()> &handler);

    QWidget &m_window;
    UserDialogs &m_dialogs;
    ProfileFields &m_editor;
    std::function<void(bool)> m_enableControllerCommands;
    std::function<CompareWindow &()> m_comparison;
    ControllerSession &m_session;
    AutomaticBackup m_automatic;
    ControllerInfo m_info;
    QString m_portName;
    QAction *m_backUp = nullptr;
    QAction *m_verify = nullptr;
};
