#include "UserDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPrintDialog>
#include <QPrinter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon toQt(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Information: return QMessageBox::Information;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Runs the confirm hook while the dialog is still up, then closes it. The
// hook waits for the dialog's own decision to close: a folder chosen in it
// (selected, typed, "..") only moves the dialog there, as in any file dialog.
class ConfirmingFileDialog : public QFileDialog {
public:
    ConfirmingFileDialog(QWidget *parent, std::function<void(const QString &)> canClose)
        : QFileDialog(parent), m_canClose(std::move(canClose))
    {
    }

    void accept() override
    {
        // A folder's name typed alone moves the dialog into it, as its path
        // does; QFileDialog would take it for a file name and append the
        // default suffix. ("..", a path and a selected folder it handles.)
        auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (name) {
            const QFileInfo typed(directory(), name->text());
            if (!name->text().isEmpty() && name->text() != QLatin1String("..") && typed.isDir()) {
                setDirectory(typed.absoluteFilePath());
                emptyName(*name);
                return;
            }
        }
        const QString before = directory().absolutePath();
        QFileDialog::accept();
        if (name && isVisible() && directory().absolutePath() != before)
            emptyName(*name);
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted && m_canClose) {
            const QStringList files = selectedFiles();
            m_canClose(files.isEmpty() ? QString() : files.constFirst());
        }
        QFileDialog::done(result);
    }

private:
    // After moving into a folder the name field is empty, as in the plain
    // file dialog, and no completion list is left open over it: one Escape
    // closes the dialog.
    static void emptyName(QLineEdit &name)
    {
        name.clear();
        if (QCompleter *completer = name.completer())
            if (completer->popup())
                completer->popup()->hide();
    }

    std::function<void(const QString &)> m_canClose;
};

} // namespace

BoxAnswer QtUserDialogs::messageBox(QWidget *parent, const QString &title, const QString &text, BoxIcon icon,
                                    BoxButtons buttons)
{
    QMessageBox box(toQt(icon), title, text,
                    buttons == BoxButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, parent);
    QPushButton *openFolder = nullptr;
    if (buttons == BoxButtons::OkOpenFolder)
        openFolder = box.addButton(QCoreApplication::translate("QtUserDialogs", "Open &Folder"), QMessageBox::ActionRole);
    const int result = box.exec();
    if (buttons == BoxButtons::YesNo)
        return result == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
    if (openFolder && box.clickedButton() == openFolder)
        return BoxAnswer::OpenFolder;
    return BoxAnswer::Ok;
}

void QtUserDialogs::fileDialog(QWidget *parent, const FileDialogRequest &request,
                               const std::function<void(const QString &)> &canClose)
{
    ConfirmingFileDialog dialog(parent, canClose);
    dialog.setObjectName(request.objectName);
    dialog.setWindowTitle(request.title);
    dialog.setNameFilter(request.filter);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.setDirectory(request.startFolder);
    if (!request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (!request.sidebarFolders.isEmpty()) {
        QList<QUrl> places = dialog.sidebarUrls();
        // Offered once it is there; opening a dialog makes no folder.
        for (const QString &folder : request.sidebarFolders)
            if (QFileInfo(folder).isDir())
                places << QUrl::fromLocalFile(folder);
        dialog.setSidebarUrls(places);
    }
    if (request.kind == FileDialogRequest::Kind::Open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::AnyFile); // the command checks that the file exists
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite); // the command asks
    }
    dialog.exec();
}

void QtUserDialogs::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

bool QtUserDialogs::printDialog(QWidget *parent, QPrinter &printer)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    return dialog.exec() == QDialog::Accepted;
}
