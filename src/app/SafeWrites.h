#pragma once

#include "AppPaths.h"

#include <QPointer>
#include <QString>

class CompareWindow;
class ProfileCommands;
class ProfileFields;
class QWidget;
class UserDialogs;

// What keeps a rider's settings safe around the writes: comparing the editor
// with a profile file and taking chosen values over, and the backup folder.
class SafeWrites {
public:
    SafeWrites(QWidget &window, UserDialogs &dialogs, ProfileFields &editor, ProfileCommands &profiles,
               const AppPaths &paths);

    // File > Compare with File...
    void mnCompareFileClick();
    void CompareFileDialogCanClose(const QString &path);
    // File > Open Backups Folder: made when missing, then handed to the desktop.
    void mnOpenBackupsFolderClick();

    // The comparison window, once it has been shown.
    CompareWindow *compareWindow() const;

private:
    CompareWindow &comparison();

    QWidget &m_window;
    UserDialogs &m_dialogs;
    ProfileFields &m_editor;
    ProfileCommands &m_profiles;
    const AppPaths &m_paths;
    QPointer<CompareWindow> m_compare;
};
