#include "SafeWrites.h"

#include "Backups.h"
#include "CompareWindow.h"
#include "ErrorGuard.h"
#include "ProfileCommands.h"
#include "ProfileValues.h"
#include "UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {

constexpr int SettingsCount = 42;

QString information(const QString &where)
{
    return QStringLiteral("All %1 settings %2 match the editor.").arg(SettingsCount).arg(where);
}

} // namespace

SafeWrites::SafeWrites(QWidget &window, UserDialogs &dialogs, ProfileFields &editor, ProfileCommands &profiles,
                       const AppPaths &paths)
    : m_window(window), m_dialogs(dialogs), m_editor(editor), m_profiles(profiles), m_paths(paths)
{
}

CompareWindow *SafeWrites::compareWindow() const
{
    return m_compare.data();
}

CompareWindow &SafeWrites::comparison()
{
    if (!m_compare)
        m_compare = new CompareWindow(&m_window);
    return *m_compare;
}

void SafeWrites::mnCompareFileClick()
{
    const FileDialogRequest request =
        profileDialog(FileDialogRequest::Kind::Open, QStringLiteral("CompareFileDialog"),
                      QStringLiteral("Select profile to compare"), m_paths.profilesFolder());
    m_dialogs.fileDialog(&m_window, request, [this](const QString &path) {
        runGuarded(m_dialogs, &m_window, [this, &path] { CompareFileDialogCanClose(path); });
    });
}

void SafeWrites::CompareFileDialogCanClose(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        m_profiles.showNotFound(path);
        return;
    }
    // The file's values as Load would put them into the editor.
    ProfileValues file;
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
                                     for (const FieldDifference &d : checked)
                                         m_editor.setProfileValue(d.block, d.row, d.rightValue);
                                 });
}

void SafeWrites::mnOpenBackupsFolderClick()
{
    const QString folder = Backups::folder();
    QDir().mkpath(folder);
    m_dialogs.openUrl(QUrl::fromLocalFile(folder));
}
