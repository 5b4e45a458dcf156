#include "ProfileCommands.h"

#include "Backups.h"
#include "CompareWindow.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "ProfileStore.h"
#include "ProfileValues.h"
#include "RegularFile.h"
#include "UserDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {

QString profileFilter() { return QCoreApplication::translate("ProfileCommands", "Torvik Program Profile (*.el)"); }
const QString ProfileSuffix = QStringLiteral("el");

} // namespace

FileDialogRequest profileDialog(FileDialogRequest::Kind kind, const QString &name, const QString &title,
                                const QString &startFolder)
{
    FileDialogRequest request{kind, name, title, profileFilter(), ProfileSuffix, startFolder, {}};
    // Restoring a backup is a Load, then a write.
    if (kind == FileDialogRequest::Kind::Open)
        request.sidebarFolders << Backups::folder();
    return request;
}

namespace {

FileDialogRequest loadDialog(const QString &startFolder)
{
    return profileDialog(FileDialogRequest::Kind::Open, QStringLiteral("LoadFileDialog"),
                         QCoreApplication::translate("ProfileCommands", "Select profile to load"), startFolder);
}

FileDialogRequest saveDialog(const QString &startFolder)
{
    return profileDialog(FileDialogRequest::Kind::Save, QStringLiteral("SaveFileDialog"),
                         QCoreApplication::translate("ProfileCommands", "Save profile"), startFolder);
}

// The name itself when its extension (from the last dot of the file-name
// part) is exactly ".el", letter case counting; else the name with ".el"
// appended. "el" holds no dot, so a name ending in ".el" has that extension.
QString withProfileExtension(const QString &name)
{
    const QString suffix = QLatin1Char('.') + ProfileSuffix;
    return QFileInfo(name).fileName().endsWith(suffix, Qt::CaseSensitive) ? name : name + suffix;
}

} // namespace

ProfileCommands::ProfileCommands(QWidget &window, QAction &mnSave, UserDialogs &dialogs, ProfileFields &fields,
                                 const AppPaths &paths, std::function<CompareWindow &()> comparison)
    : m_window(window), m_save(mnSave), m_dialogs(dialogs), m_fields(fields), m_paths(paths),
      m_comparison(std::move(comparison))
{
}

void ProfileCommands::reset()
{
    m_activeFile.clear();
    m_save.setEnabled(false);
    m_window.setWindowTitle(AppTitle);
}

void ProfileCommands::loadDefaultProfile()
{
    // The first one there that is a profile and not too large; nothing is
    // reported. Without one the fields take the defaults.
    for (const QString &path : m_paths.defaultProfiles()) {
        try {
            if (isRegularFile(path) && LoadProfile(path, m_fields))
                return;
        } catch (const FileError &) {
            // Unreadable, or no profile: the next one.
        }
    }
    LoadProfileDefaults(m_fields);
}

void ProfileCommands::becomeActive(const QString &path)
{
    m_save.setEnabled(true);
    m_window.setWindowTitle(AppTitle + QStringLiteral(" - ") + QFileInfo(path).fileName());
}

void ProfileCommands::showLoadError(const QString &text)
{
    m_dialogs.messageBox(&m_window, QCoreApplication::translate("ProfileCommands", "File load error"), text, BoxIcon::Error, BoxButtons::Ok);
}

void ProfileCommands::showNotFound(const QString &path)
{
    showLoadError(QCoreApplication::translate("ProfileCommands", "File \"%1\" not found!").arg(path));
}

void ProfileCommands::mnLoadClick()
{
    // The confirm handler runs inside the dialog's own event loop, which an
    // error must not cross: it is reported there, over the dialog.
    m_dialogs.fileDialog(&m_window, loadDialog(m_paths.profileDialogFolder()), [this](const QString &path) {
        runGuarded(m_dialogs, &m_window, [this, &path] { LoadFileDialogCanClose(path); });
    });
}

void ProfileCommands::LoadFileDialogCanClose(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!isRegularFile(path)) {
        showNotFound(path);
        return;
    }
    // Loaded first, so that a file too large to be a profile, one that holds
    // no profile or cannot be read changes nothing.
    try {
        if (!LoadProfile(path, m_fields)) {
            showLoadError(profileTooLargeText(path));
            return;
        }
    } catch (const FileError &error) {
        showLoadError(error.withReason());
        return;
    }
    m_activeFile = path;
    becomeActive(path);
}

void ProfileCommands::mnSaveAsClick()
{
    m_dialogs.fileDialog(&m_window, saveDialog(m_paths.profileDialogFolder()), [this](const QString &path) {
        runGuarded(m_dialogs, &m_window, [this, &path] { SaveFileDialogCanClose(path); });
    });
}

void ProfileCommands::SaveFileDialogCanClose(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString target = withProfileExtension(path);
    if (isRegularFile(target) &&
        m_dialogs.messageBox(&m_window, QCoreApplication::translate("ProfileCommands", "Question"),
                             QCoreApplication::translate("ProfileCommands", "File already exists. Do you want to replace it?"), BoxIcon::None,
                             BoxButtons::YesNo) != BoxAnswer::Yes)
        return;
    // A failed write leaves the target active but Save and the title as
    // they were.
    m_activeFile = target;
    save(target);
    becomeActive(target);
}

void ProfileCommands::mnSaveClick()
{
    if (m_activeFile.isEmpty()) {
        m_save.setEnabled(false);
        return;
    }
    // Save never creates a file: Save As is the way to write one anew.
    if (!isRegularFile(m_activeFile)) {
        showNotFound(m_activeFile);
        return;
    }
    save(m_activeFile);
}

void ProfileCommands::save(const QString &path)
{
    try {
        SaveProfile(path, m_fields);
    } catch (const FileError &error) {
        // The box keeps its text; the reason goes beside it.
        if (!error.reason().isEmpty() && saveFailed)
            saveFailed(error.withReason());
        throw;
    }
}

void ProfileCommands::mnCompareFileClick()
{
    const FileDialogRequest request =
        profileDialog(FileDialogRequest::Kind::Open, QStringLiteral("CompareFileDialog"),
                      QCoreApplication::translate("ProfileCommands", "Select profile to compare"), m_paths.profileDialogFolder());
    m_dialogs.fileDialog(&m_window, request, [this](const QString &path) {
        runGuarded(m_dialogs, &m_window, [this, &path] { CompareFileDialogCanClose(path); });
    });
}

void ProfileCommands::CompareFileDialogCanClose(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!isRegularFile(path)) {
        showNotFound(path);
        return;
    }
    // The file's values as Load would put them into the editor.
    ProfileValues file;
    CompareWindow::Notes notes;
    for (const LoadNote &note : file.load(path))
        notes[{note.block, note.row}] = note.message;
    std::vector<FieldDifference> differences = compareProfiles(m_fields, file);
    if (differences.empty()) {
        m_dialogs.messageBox(&m_window, QCoreApplication::translate("ProfileCommands", "Information"), CompareWindow::allMatch(QCoreApplication::translate("ProfileCommands", "in the file")),
                             BoxIcon::Information, BoxButtons::Ok);
        return;
    }

    const QString name = QFileInfo(path).fileName();
    QString intro = QCoreApplication::translate("ProfileCommands", "%n setting(s) in %1 differ from the editor. Check the values to take over and "
                                   "choose Apply to Editor; nothing is sent to the controller.", nullptr, int(differences.size()))
                        .arg(name);
    if (!notes.empty())
        intro += QCoreApplication::translate("ProfileCommands", "\n%n key(s) of the file are missing or outside their range; the File column shows "
                                "the value Load would give them.", nullptr, int(notes.size()));
    m_comparison().showDifferences(QCoreApplication::translate("ProfileCommands", "Compare with File - ") + name, intro, QCoreApplication::translate("ProfileCommands", "File"),
                                 std::move(differences), CompareWindow::Mode::Apply, notes,
                                 [this](const std::vector<FieldDifference> &checked) {
                                     for (const FieldDifference &d : checked)
                                         m_fields.setProfileValue(d.block, d.row, d.rightValue);
                                 });
}

void ProfileCommands::mnOpenBackupsFolderClick()
{
    const QString folder = Backups::folder();
    QDir().mkpath(folder);
    m_dialogs.openUrl(QUrl::fromLocalFile(folder));
}
