#pragma once

#include "AppPaths.h"
#include "ControllerSession.h"
#include "PortList.h"
#include "ProfileStore.h"
#include "ProgramOptions.h"
#include "SerialComm.h"
#include "SupportFile.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <array>
#include <memory>

class BlockEditor;
class CheckMarkers;
class CheckSettingsWindow;
class EditorHistory;
class SettingsCheck;
class UnsentChanges;
struct FieldRef;
class ConnectionPanel;
class EditableListField;
class JournalWindow;
class WindowJournal;
class ListField;
class PortWatcher;
class ProfileCommands;
class ControllerCommands;
class CompareWindow;
class QAction;
class QGroupBox;
class QLabel;
class QPushButton;
class QScreen;
class QTabWidget;
class ReplyWatch;
class SerialComm;
class UserDialogs;

// The main window: it owns the serial component, the session that holds
// the conversation with the controller, and the editor tabs, and wires them
// together.
class TMainForm : public QMainWindow, private SessionHost, private ProfileFields {
    Q_OBJECT
public:
    TMainForm(UserDialogs &dialogs, std::unique_ptr<SerialComm> commPort, AppPaths paths = AppPaths(),
              ProgramOptions options = {}, QWidget *parent = nullptr);
    ~TMainForm() override;

    ControllerSession &session() { return *m_session; }
    SerialComm &commPort() { return *m_commPort; }
    BlockEditor &editor(BlockCode block) const;
    const AppPaths &paths() const { return m_paths; }
    QString activeFile() const;
    ControllerCommands &controllerCommands() const { return *m_controllerCommands; }
    // The window Verify and Compare with File show differences in, once shown.
    CompareWindow *compareWindow() const;
    // The settings check of the values shown; Controller > Check Settings...
    // shows it once opened.
    SettingsCheck &checks() const { return *m_checks; }
    CheckSettingsWindow *checkWindow() const;
    // The values the controller does not hold yet, and Revert to Controller.
    UnsentChanges &unsentChanges() const { return *m_unsent; }
    // Edit > Undo and Redo.
    EditorHistory &history() const { return *m_history; }
    // Shows a field's tab and puts the cursor on it.
    void showField(const FieldRef &field);

    // Handlers, each run inside the unhandled-error guard.
    void FormShow();
    void mnExitClick();
    void imgSearchPortsClick();
    void PortWatcherChange();
    void btnPortConnectClick();
    void btnPortDisconnectClick();
    void btnBasReadClick();
    void btnPASReadClick();
    void btnThrReadClick();
    void btnBasWriteClick();
    void btnPASWriteClick();
    void btnThrWriteClick();
    void btnReadFlashClick();
    void btnWriteFlashClick();
    void TimerConnectTimer();
    void CommPortReceiveData(const QByteArray &chunk);
    bool cbbBasLowBatKeyPress(QChar typed) const;
    void cbbBasLowBatChange();
    void imgLogoClick();
    void mnHelpFileClick();
    void mnAboutClick();
    void mnSaveSupportFileClick();
    void mnJournalClick();
    void mnCheckSettingsClick();
    // File > Journal..., once it has been shown.
    JournalWindow *journalWindow() const;

    // What declining the terms of use does; by default the process ends.
    void setTermsDeclineAction(std::function<void()> action) { m_declineTerms = std::move(action); }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CompareWindow &comparison();

    // SessionHost
    void showLinkState(LinkState state) override;
    void showControllerInfo(const ControllerInfo &info, const QStringList &lowBatteryItems) override;
    void showBlockValues(BlockCode block, const std::vector<int> &values,
                         const QStringList &lowBatteryItems) override;
    std::vector<FieldState> fieldStates(BlockCode block) const override;
    void showRejection(BlockCode block, const FieldSpec &field) override;
    void showMessage(Message kind, const QString &text) override;
    bool confirmWrite(BlockCode block) override;

    // ProfileFields
    int profileValue(BlockCode block, int row) const override;
    void setProfileValue(BlockCode block, int row, int value) override;

    void guarded(const std::function<void()> &handler);
    // Connects a signal to a handler run inside the unhandled-error guard.
    template <typename Sender, typename Signal>
    void onSignal(Sender *sender, Signal signal, void (TMainForm::*handler)());
    template <typename Sender, typename Signal>
    void onSignal(Sender *sender, Signal signal, std::function<void()> handler);
    // The block buttons and the Controller menu, together.
    void setControllerCommandsEnabled(bool enabled);
    void buildMenu();
    QWidget *buildPanel(QWidget *client);
    void loadLogo();
    // The window at its fixed size where the screen has room for it; where
    // not, as large as fits, its content scrolling, its title bar on screen.
    void fitToScreen(const QScreen &screen);
    QList<QPushButton *> blockButtons() const;
    // The port list anew, `preferred` chosen when it is there, else the first item.
    void fillPortList(const QString &preferred = {});
    // What waits until the window has been painted, so that the start
    // waits for nothing of it: watching serial devices, and on a dark
    // desktop's first start the offer of the dark style.
    void afterFirstPaint();
    void startWatchingPorts();
    // The line under Controller Info that names a cause and its fix; it
    // goes into the log as well.
    void showHint(const QString &text);
    void clearHint();
    // A command starts: nothing said about earlier ones holds any more.
    void startCommand();
    void connectClicked();
    void writeSupportFile(const QString &path);
    SupportFacts supportFacts() const;

    UserDialogs &m_dialogs;
    AppPaths m_paths;
    ProgramOptions m_options;
    std::unique_ptr<SerialComm> m_commPort;
    std::unique_ptr<ControllerSession> m_session;
    std::unique_ptr<ProfileCommands> m_profiles;
    std::unique_ptr<ControllerCommands> m_controllerCommands;
    QPointer<CompareWindow> m_compare;
    bool m_shown = false;
    std::function<void()> m_declineTerms;
    PortWatcher *m_portWatcher = nullptr;
    // What opening each legacy port showed at the last listing; the
    // watcher's listings do not open them again.
    Present8250 m_known8250;
    // The start's port list, read on a thread of its own while the window
    // is built; the first fillPortList waits for it and takes it. The thread
    // is declared after what it writes, so it is waited for before they go.
    struct WaitedThread {
        void operator()(QThread *thread) const
        {
            thread->wait();
            delete thread;
        }
    };
    QStringList m_startPorts;
    Present8250 m_startKnown8250;
    std::unique_ptr<QThread, WaitedThread> m_startPortReader;
    // The system's ports changed while the port was open.
    bool m_portsChanged = false;

    QWidget *m_client = nullptr;
    QTabWidget *m_pages = nullptr;
    std::array<BlockEditor *, 3> m_editors{};
    QLabel *m_logo = nullptr;
    ConnectionPanel *m_connection = nullptr;
    QPushButton *m_readFlash = nullptr;
    QPushButton *m_writeFlash = nullptr;
    ReplyWatch *m_watch = nullptr;
    WindowJournal *m_journal = nullptr;
    QPointer<JournalWindow> m_journalWindow;
    // The cause of a failed open, shown once the error box has closed.
    QString m_openFailure;
    QAction *m_save = nullptr;
    SettingsCheck *m_checks = nullptr;
    CheckMarkers *m_checkMarkers = nullptr;
    QPointer<CheckSettingsWindow> m_checkWindow;
    UnsentChanges *m_unsent = nullptr;
    EditorHistory *m_history = nullptr;
    // Numbers each Read Flash, whose three blocks are one undo step.
    int m_readFlashes = 0;
};
