#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class AppPaths;
class QLabel;
class QPushButton;
class QTextEdit;

// What declining the terms does. The real one never returns; tests put in
// one that records the call and returns.
using TermsDeclineAction = std::function<void()>;

// Tells the application to quit and ends the process at once with exit
// code 0: nothing after the terms gate may run.
[[noreturn]] void terminateApplication();

// The terms-of-use dialog. Only "I Don't Accept Terms" takes the keyboard
// focus, so Enter or Space declines.
class TTermsForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermsForm(QWidget *parent = nullptr, TermsDeclineAction decline = terminateApplication);

    // Replaces the memo's lines.
    void setLines(const QStringList &lines);
    bool declined() const { return m_declined; }

    void btnAcceptClickClick();
    void btnExitClickClick();

    // The terms shown when there is no terms file beside the executable.
    static QStringList builtInLines();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    TermsDeclineAction m_decline;
    bool m_declined = false;
    QLabel *m_title = nullptr;
    QTextEdit *m_terms = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_exit = nullptr;
};

// The lines of a terms file: UTF-8 or UTF-16 when it begins with a
// byte-order mark, otherwise the system's 8-bit encoding. Throws FileError
// when the file exists but cannot be opened.
QStringList readTermsFile(const QString &path);

// Shows a fresh terms dialog modally, with the terms file's lines when it
// is a regular file (a folder, pipe or device there counts as no file).
// Returns when the dialog has closed: true to go on, false if the terms
// were declined and the decline action returned.
bool ShowTermsDialog(const AppPaths &paths, QWidget *owner, const TermsDeclineAction &decline = terminateApplication);

// The step in front of Connect: skipped when the terms marker is a regular
// file, otherwise ShowTermsDialog. False when Connect must not go on.
bool passTermsGate(const AppPaths &paths, QWidget *owner, const TermsDeclineAction &decline = terminateApplication);
