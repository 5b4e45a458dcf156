#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class UserDialogs;

// The About dialog: the program's name, the maker and the credit line, the
// last two as links opened through the desktop.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(UserDialogs &dialogs, QWidget *parent = nullptr);

    void lbOriginalAuthorClick();
    void lbAuthorClick();
    // Escape typed on the Close button closes the dialog.
    void btnCloseKeyPress(QChar key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    UserDialogs &m_dialogs;
    QLabel *m_originalAuthor = nullptr;
    QLabel *m_author = nullptr;
    QPushButton *m_close = nullptr;
};

// Shows a fresh About dialog modally, with the application title filled in,
// and destroys it when it closes.
void ShowAboutDialog(UserDialogs &dialogs, QWidget *owner);
