#pragma once

#include "AppPaths.h"
#include "UserDialogs.h"

#include <QString>
#include <functional>

class CompareWindow;
class ProfileFields;
class QAction;
class QWidget;

// A profile dialog: the profile filter and suffix, and for opening, the
// backup folder among the places.
FileDialogRequest profileDialog(FileDialogRequest::Kind kind, const QString &name, const QString &title,
                                const QString &startFolder);

// The File menu's Load, Save As and Save, the active file they keep, the
// Save item's enabled state and the window title that names the file; and
// its Compare with File and Open Backups Folder.
// Errors raised in a dialog's confirm handler are reported there, over the
// dialog; those of mnSaveClick go to the caller's guard.
class ProfileCommands {
public:
    // `comparison` gives the window Compare with File shows its differences in.
    ProfileCommands(QWidget &window, QAction &mnSave, UserDialogs &dialogs, ProfileFields &fields,
                    const AppPaths &paths, std::function<CompareWindow &()> comparison);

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

    // File > Compare with File...
    void mnCompareFileClick();
    void CompareFileDialogCanClose(const QString &path);
    // File > Open Backups Folder: made when missing, then handed to the desktop.
    void mnOpenBackupsFolderClick();

    // "File load error": the file is not there.
    void showNotFound(const QString &path);

    // Told why a save failed ("Unable to write to <path>: No space left on
    // device") when the system gave a reason; the box says only that it failed.
    std::function<void(const QString &text)> saveFailed;

private:
    void becomeActive(const QString &path);
    void save(const QString &path);
    void showLoadError(const QString &text);

    QWidget &m_window;
    QAction &m_save;
    UserDialogs &m_dialogs;
    ProfileFields &m_fields;
    const AppPaths &m_paths;
    std::function<CompareWindow &()> m_comparison;
    QString m_activeFile;
};
