#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QUrl;
class QWidget;

enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxButtons { Ok, YesNo, OkOpenFolder };
enum class BoxAnswer { Ok, Yes, No, OpenFolder };

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString objectName; // LoadFileDialog / SaveFileDialog
    QString title;
    QString filter;        // "Torvik Program Profile (*.el)"
    QString defaultSuffix; // "el"
    QString startFolder;
    QStringList sidebarFolders; // offered beside the system's places
    QString suggestedName;      // a Save dialog's file name to start with
};

// Every message box and file dialog of the program goes through this one
// door, so that tests can see what was asked and answer it.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Modal; returns when the user has closed the box.
    virtual BoxAnswer messageBox(QWidget *parent, const QString &title, const QString &text, BoxIcon icon,
                                 BoxButtons buttons) = 0;

    // Modal; when the user confirms a name, `canClose` runs with it while the
    // dialog is still open, and the dialog closes when it returns. Cancel
    // runs nothing.
    virtual void fileDialog(QWidget *parent, const FileDialogRequest &request,
                            const std::function<void(const QString &path)> &canClose) = 0;

    // Hands an address or a file to the desktop; the result is not examined.
    virtual void openUrl(const QUrl &url) = 0;
    // The system's print dialog, modal: true when the user chose to print,
    // with `printer` set up as chosen.
    virtual bool printDialog(QWidget *parent, QPrinter &printer) = 0;
};

// The real boxes and dialogs.
class QtUserDialogs : public UserDialogs {
public:
    BoxAnswer messageBox(QWidget *parent, const QString &title, const QString &text, BoxIcon icon,
                         BoxButtons buttons) override;
    void fileDialog(QWidget *parent, const FileDialogRequest &request,
                    const std::function<void(const QString &path)> &canClose) override;
    void openUrl(const QUrl &url) override;
    bool printDialog(QWidget *parent, QPrinter &printer) override;
};
