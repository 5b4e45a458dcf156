#pragma once

#include "AppPaths.h"

#include <QString>

class ProfileFields;
class QAction;
class QWidget;
class UserDialogs;

// The File menu's Load, Save As and Save, the active file they keep, the
// Save item's enabled state and the window title that names the file.
// Errors raised in a dialog's confirm handler are reported there, over the
// dialog; those of mnSaveClick go to the caller's guard.
class ProfileCommands {
public:
    ProfileCommands(QWidget &window, QAction &mnSave, UserDialogs &dialogs, ProfileFields &fields,
                    const AppPaths &paths);

    // The profile last loaded or written by Save As; empty at start.
    const QString &activeFile() const { return m_activeFile; }
    // The first showing: no active file, Save disabled, the plain title.
    void reset();
    // The last step of the first showing; reports nothing.
    void loadDefaultProfile();

    void mnLoadClick();
    void LoadFileDialogCanClose(const QString &path);
    void mnSaveAsClick();
    void SaveFileDialogCanClose(const QString &path);
    void mnSaveClick();

private:
    void becomeActive(const QString &path);
    void showLoadError(const QString &text);
    void showNotFound(const QString &path);

    QWidget &m_window;
    QAction &m_save;
    UserDialogs &m_dialogs;
    ProfileFields &m_fields;
    const AppPaths &m_paths;
    QString m_activeFile;
};
