#include "MainForm.h"

#include "TextFit.h"
#include "AboutForm.h"
#include "Artwork.h"
#include "BuildSettings.h"
#include "BlockEditor.h"
#include "ConnectionPanel.h"
#include "CheckMarkers.h"
#include "CheckSettingsWindow.h"
#include "EditorHistory.h"
#include "HintLine.h"
#include "SettingsCheck.h"
#include "UnsentChanges.h"
#include "ControllerInfo.h"
#include "Controls.h"
#include "EditableListField.h"
#include "ErrorGuard.h"
#include "ExchangeLog.h"
#include "JournalWindow.h"
#include "Language.h"
#include "LanguageMenu.h"
#include "Errors.h"
#include "ListField.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"
#include "PortList.h"
#include "PortWatcher.h"
#include "ProfileCommands.h"
#include "RegularFile.h"
#include "ReplyWatch.h"
#include "ControllerCommands.h"
#include "CompareWindow.h"
#include "SerialComm.h"
#include "StartupTrace.h"
#include "Style.h"
#include "TermsForm.h"
#include "TrafficLog.h"
#include "WholeFile.h"
#include "UserDialogs.h"
#include "WindowJournal.h"
#include "WindowSettings.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUrl>

namespace {

// The client area has a fixed size: the pages take the left 417 pixels and the panel gets the
// remaining 678 - 417 = 261.
constexpr int ClientWidth = 678;
constexpr int ClientHeight = 586;
constexpr int PagesWidth = 417;

} // namespace

TMainForm::TMainForm(UserDialogs &dialogs, std::unique_ptr<SerialComm> commPort, AppPaths paths,
                     ProgramOptions options, QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_dialogs(dialogs), m_paths(std::move(paths)), m_options(std::move(options)), m_commPort(std::move(commPort))
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(AppTitle);
    // Listing the ports waits on the system's folders; the window is built
    // meanwhile. Only this thread touches the two members until it is waited for.
    m_startPortReader.reset(QThread::create(
        [this, extra = m_options.extraPorts, demo = m_options.demo, system = m_options.system] {
            m_startPorts = ListSerialPorts(extra, demo, system, &m_startKnown8250);
        }));
    m_startPortReader->start();
    QFont base(QStringLiteral("MS Sans Serif"));
    base.setPointSize(8);
    setFont(base);

    m_commPort->setObjectName(QStringLiteral("CommPort"));
    m_commPort->setParent(nullptr);
    m_session = std::make_unique<ControllerSession>(*m_commPort, static_cast<SessionHost &>(*this));
    logExchanges(m_session->wire());
    m_watch = new ReplyWatch(this);
    m_watch->watch(*m_session, *m_commPort);

    auto *client = m_client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setFont(controlFont());
    setCentralWidget(client);

    m_pages = new QTabWidget(client);
    m_pages->setObjectName(QStringLiteral("pctrlProfile"));
    m_pages->setGeometry(0, 0, PagesWidth, ClientHeight);
    QFont tabFont = controlFont();
    tabFont.setPointSize(16);
    m_pages->tabBar()->setFont(tabFont);
    // Each page is built where it will stay: a widget moved under the style
    // sheet restyles and repolishes everything below it.
    auto *stack = m_pages->findChild<QStackedWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (const BlockSpec *table : allBlocks()) {
        auto *editor = new BlockEditor(*table, stack);
        m_editors.at(static_cast<std::size_t>(table->page)) = editor;
        m_pages->addTab(editor, settingText(table->tabCaption));
        StartupTrace::mark(qPrintable(table->tabCaption + QStringLiteral(" page built")));
    }
    BlockEditor &basic = editor(bcBasic);
    onSignal(basic.readButton(), &QPushButton::clicked, &TMainForm::btnBasReadClick);
    onSignal(basic.writeButton(), &QPushButton::clicked, &TMainForm::btnBasWriteClick);
    BlockEditor &pas = editor(bcPedalAssist);
    onSignal(pas.readButton(), &QPushButton::clicked, &TMainForm::btnPASReadClick);
    onSignal(pas.writeButton(), &QPushButton::clicked, &TMainForm::btnPASWriteClick);
    BlockEditor &thr = editor(bcThrottle);
    onSignal(thr.readButton(), &QPushButton::clicked, &TMainForm::btnThrReadClick);
    onSignal(thr.writeButton(), &QPushButton::clicked, &TMainForm::btnThrWriteClick);

    EditableListField *lowBattery = basic.lowBatteryField();
    lowBattery->setKeyFilter([this](QChar c) { return cbbBasLowBatKeyPress(c); });
    onSignal(lowBattery, &EditableListField::userChanged, &TMainForm::cbbBasLowBatChange);

    QWidget *panel = buildPanel(client);
    panel->setGeometry(PagesWidth, 0, ClientWidth - PagesWidth, ClientHeight);

    StartupTrace::mark("panel built");
    m_checks = new SettingsCheck(static_cast<ProfileFields &>(*this), this);
    m_checkMarkers = new CheckMarkers(*m_checks, m_editors, m_connection->hintLine(), this);
    m_unsent = new UnsentChanges(*m_session, m_editors, *m_pages, m_connection->hintLine(), this);
    m_history = new EditorHistory(m_editors, this);
    // Every change of a value, whatever made it: the checks, the markers of
    // what the controller does not hold and the undo steps follow it.
    for (BlockEditor *e : m_editors)
        connect(e, &BlockEditor::fieldChanged, this, [this, page = e->table().page](int row) {
            m_checks->valuesChanged();
            m_unsent->valuesChanged();
            m_history->valuesChanged(page, row);
        });
    // Journal hooks: the writes are recorded where the window starts them.
    m_journal = new WindowJournal(*m_session, static_cast<SessionHost &>(*this), [this] { return activeFile(); },
                                  m_options.journal, [this](const QString &text) { showHint(text); }, this);
    buildMenu();
    m_controllerCommands->backupSaved = [this](const QString &path) { m_journal->backupSaved(path); };
    m_controllerCommands->verified = [this](const std::vector<FieldDifference> &d) { m_journal->verified(d); };
    m_controllerCommands->journalBackups = [this] { return m_journal->recentBackups(); };
    connect(m_watch, &ReplyWatch::hint, m_journal, &WindowJournal::silence);
    StartupTrace::mark("menu built");
    m_journal->setChecks([this] { return findingLines(m_checks->findings()); });

    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->setFont(controlFont(true));

    connect(m_watch, &ReplyWatch::hint, this, &TMainForm::showHint);
    connect(m_watch, &ReplyWatch::cleared, this, &TMainForm::clearHint);
    // A --log file that can no longer be written says so in the hint line.
    TrafficLog::onWriteFailure([this](const QString &text) {
        QMetaObject::invokeMethod(this, [this, text] { showHint(text); }, Qt::QueuedConnection);
    });
    onSignal(&m_session->timerConnect(), &QTimer::timeout, &TMainForm::TimerConnectTimer);
    connect(m_commPort.get(), &SerialComm::ReceiveData, this,
            [this](const QByteArray &chunk) { guarded([this, &chunk] { CommPortReceiveData(chunk); }); });

    setFixedSize(sizeHint());
}

void TMainForm::fitToScreen(const QScreen &screen)
{
    const QRect available = screen.availableGeometry();
    // The window manager's frame, where it is known already; else a title bar's height.
    QSize frame = frameGeometry().size() - size();
    if (frame.height() <= 0)
        frame = QSize(std::max(frame.width(), 0), style()->pixelMetric(QStyle::PM_TitleBarHeight));
    const QSize room = available.size() - frame;
    const QSize whole = sizeHint();
    if (whole.width() <= room.width() && whole.height() <= room.height())
        return;
    if (!qobject_cast<QScrollArea *>(centralWidget())) {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("saClient"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(takeCentralWidget());
        setCentralWidget(scroll);
    }
    setMinimumSize(whole.boundedTo(QSize(320, 240)));
    setMaximumSize(whole);
    resize(whole.boundedTo(room));
}

TMainForm::~TMainForm()
{
    TrafficLog::onWriteFailure({});
    // Children die after this body; no handler may run on a half-destroyed
    // window meanwhile.
    const QList<QObject *> children = findChildren<QObject *>();
    for (QObject *child : children)
        child->blockSignals(true);
    m_commPort->blockSignals(true);
    // Focus moves while the widgets go; nothing may look at them then.
    disconnect(qApp, nullptr, m_unsent, nullptr);
    disconnect(qApp, nullptr, m_history, nullptr);
    m_session->timerConnect().stop();
    // The session refers to the serial component; it goes first.
    m_session.reset();
}

QWidget *TMainForm::buildPanel(QWidget *client)
{
    auto *panel = new QWidget(client);
    panel->setObjectName(QStringLiteral("pGeneral"));

    // First, so that the logo and the flash buttons lie above its empty parts.
    m_connection = new ConnectionPanel(panel);
    m_connection->setGeometry(0, 0, ClientWidth - PagesWidth, ClientHeight);
    connect(m_connection, &ConnectionPanel::connectClicked, this, [this] { connectClicked(); });
    onSignal(m_connection, &ConnectionPanel::disconnectClicked, &TMainForm::btnPortDisconnectClick);
    onSignal(m_connection, &ConnectionPanel::rescanClicked, &TMainForm::imgSearchPortsClick);
    m_connection->setDescribe([](const QStringList &names) { return DescribeSerialPorts(names); });

    m_logo = new QLabel(panel);
    m_logo->setObjectName(QStringLiteral("imgLogo"));
    m_logo->setGeometry(3, 0, 254, 113);
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(builtInLogo());
    m_logo->installEventFilter(this);

    m_readFlash = makeButton(panel, QStringLiteral("btnReadFlash"), tr("Read Flash"), {20, 538, 100, 25},
                             tr("Read all settings from controller"));
    m_writeFlash = makeButton(panel, QStringLiteral("btnWriteFlash"), tr("Write Flash"),
                              {141, 538, 100, 25}, tr("Write all settings to controller"));
    onSignal(m_readFlash, &QPushButton::clicked, &TMainForm::btnReadFlashClick);
    onSignal(m_writeFlash, &QPushButton::clicked, &TMainForm::btnWriteFlashClick);
    return panel;
}

void TMainForm::buildMenu()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnFile"));
    auto add = [](QMenu *menu, const char *name, const QString &text, const QKeySequence &shortcut) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        return action;
    };
    m_save = add(file, "mnSave", tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    QAction *saveAs = add(file, "mnSaveAs", tr("Save &As..."), {});
    QAction *load = add(file, "mnLoad", tr("&Load"), QKeySequence(Qt::CTRL | Qt::Key_L));
    m_profiles = std::make_unique<ProfileCommands>(*this, *m_save, m_dialogs, static_cast<ProfileFields &>(*this),
                                                   m_paths, [this]() -> CompareWindow & { return comparison(); });
    m_profiles->saveFailed = [this](const QString &text) { showHint(text); };
    onSignal(m_save, &QAction::triggered, [this] { m_profiles->mnSaveClick(); });
    onSignal(saveAs, &QAction::triggered, [this] { m_profiles->mnSaveAsClick(); });
    onSignal(load, &QAction::triggered, [this] { m_profiles->mnLoadClick(); });
    m_controllerCommands = std::make_unique<ControllerCommands>(
        *this, m_dialogs, static_cast<ProfileFields &>(*this), *m_session,
        [this](bool on) { setControllerCommandsEnabled(on); }, [this]() -> CompareWindow & { return comparison(); });
    QAction *compare = add(file, "mnCompareFile", tr("Compare with &File..."), {});
    QAction *backups = add(file, "mnOpenBackupsFolder", tr("Open &Backups Folder"), {});
    onSignal(compare, &QAction::triggered, [this] { m_profiles->mnCompareFileClick(); });
    onSignal(backups, &QAction::triggered, [this] { m_profiles->mnOpenBackupsFolderClick(); });
    QAction *journal = add(file, "mnJournal", tr("&Journal..."), {});
    onSignal(journal, &QAction::triggered, &TMainForm::mnJournalClick);
    QAction *exit = add(file, "mnExit", tr("E&xit"), QKeySequence(Qt::ALT | Qt::Key_X));
    onSignal(exit, &QAction::triggered, &TMainForm::mnExitClick);

    QMenu *edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnEdit"));
    m_history->buildMenu(*edit);

    QMenu *controller = menuBar()->addMenu(tr("&Controller"));
    controller->setObjectName(QStringLiteral("mnController"));
    m_controllerCommands->buildControllerMenu(*controller);
    QAction *checkSettings = add(controller, "mnCheckSettings", tr("Check &Settings..."), {});
    onSignal(checkSettings, &QAction::triggered, &TMainForm::mnCheckSettingsClick);
    m_unsent->buildMenu(*controller);
    controller->addSeparator();
    QAction *rescan = add(controller, "mnRescanPorts", tr("&Rescan Ports"), QKeySequence(Qt::Key_F5));
    onSignal(rescan, &QAction::triggered, &TMainForm::imgSearchPortsClick);

    QMenu *help = menuBar()->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("mnHelp"));
    QAction *helpFile = add(help, "mnHelpFile", tr("&Help File"), QKeySequence(Qt::Key_F1));
    QAction *supportFile = add(help, "mnSaveSupportFile", tr("Save &Support File..."), {});
    QAction *about = add(help, "mnAbout", tr("&About"), {});
    onSignal(helpFile, &QAction::triggered, &TMainForm::mnHelpFileClick);
    onSignal(supportFile, &QAction::triggered, &TMainForm::mnSaveSupportFileClick);
    onSignal(about, &QAction::triggered, &TMainForm::mnAboutClick);
    help->addSeparator();
    addLanguageMenu(*help);
    addStyleMenu(*help);
}

// Finds a block's editor by way of its page number. The constructor fills the array, so a call
// before that loop would dereference an empty entry.
BlockEditor &TMainForm::editor(BlockCode block) const
{
    return *m_editors.at(static_cast<std::size_t>(blockSpec(block).page));
}

void TMainForm::guarded(const std::function<void()> &handler)
{
    runGuarded(m_dialogs, this, handler);
}

// Connects a signal to a method of this window, guarded and without the signal's arguments. Both
// onSignal templates are defined in this source, so code elsewhere can't instantiate them.
template <typename Sender, typename Signal>
void TMainForm::onSignal(Sender *sender, Signal signal, void (TMainForm::*handler)())
{
    connectGuarded(m_dialogs, this, sender, signal, [this, handler] { (this->*handler)(); });
}

// The same for handlers that aren't methods of this window, such as the calls into m_profiles.
template <typename Sender, typename Signal>
void TMainForm::onSignal(Sender *sender, Signal signal, std::function<void()> handler)
{
    connectGuarded(m_dialogs, this, sender, signal, std::move(handler));
}

// The buttons that need a connected controller: Read and Write of each page and the two flash
// buttons.
QList<QPushButton *> TMainForm::blockButtons() const
{
    QList<QPushButton *> buttons;
    for (BlockEditor *e : m_editors)
        buttons << e->readButton() << e->writeButton();
    return buttons << m_readFlash << m_writeFlash;
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (const QScreen *screen = this->screen()) {
        fitToScreen(*screen);
        const QRect available = screen->availableGeometry();
        QPoint at = available.center() - frameGeometry().center() + frameGeometry().topLeft();
        at.setX(std::max(at.x(), available.left()));
        at.setY(std::max(at.y(), available.top()));
        move(at);
    }
    guarded([this] { FormShow(); });
    m_client->installEventFilter(this);
    // Once every page has its place: a longer translation's captions fit.
    // The tabs not shown yet get the shown page's size only when they are
    // chosen; their captions are measured against that room now.
    if (const QWidget *shownPage = m_pages->currentWidget())
        for (BlockEditor *page : m_editors)
            page->resize(shownPage->size());
    fitTexts(*this);
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Another style: the built-in logo in its colours.
    if (event->type() == QEvent::PaletteChange && m_logo && !isRegularFile(m_paths.logo()))
        m_logo->setPixmap(builtInLogo());
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Paint) {
        m_client->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { afterFirstPaint(); }, Qt::QueuedConnection);
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_logo) {
            guarded([this] { imgLogoClick(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::FormShow()
{
    setWindowTitle(AppTitle);
    m_session->timerConnect().stop();
    m_client->setFixedSize(ClientWidth, ClientHeight);
    m_profiles->reset();
    m_session->setNextOp(NextOp::None);
    // The start's choice: the demo, else the first --port device, else the
    // port last connected to when it is there.
    fillPortList(m_options.demo               ? demoPortName()
                 : !m_options.extraPorts.isEmpty() ? m_options.extraPorts.constFirst()
                                                   : WindowSettings::lastPort());
    StartupTrace::mark("port list filled");
    m_connection->showLinkState(LinkState::Closed);
    m_pages->setCurrentIndex(0);
    static_cast<ListField *>(editor(bcBasic).field(QStringLiteral("cbbBasWheelDiam")))
        ->setItems(Items::wheelDiameters());
    setControllerCommandsEnabled(false);
    loadLogo();
    StartupTrace::mark("wheel list and logo");
    m_profiles->loadDefaultProfile();
    // Undo starts from the values the window opens with.
    m_history->reset();
    StartupTrace::mark("default profile loaded");
}

void TMainForm::loadLogo()
{
    // A file that is there but no picture keeps the built-in logo; the link
    // follows the file's existence all the same, as imgLogoClick does.
    const bool custom = isRegularFile(m_paths.logo());
    QPixmap picture;
    // When the load fails, the label keeps the pixmap that buildPanel gave it.
    if (custom && picture.load(m_paths.logo()))
        m_logo->setPixmap(picture);
    m_logo->setCursor(custom ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TMainForm::mnExitClick()
{
    close();
}

void TMainForm::imgSearchPortsClick()
{
    fillPortList();
}

void TMainForm::fillPortList(const QString &preferred)
{
    QStringList ports;
    if (m_startPortReader) {
        m_startPortReader.reset();
        ports = std::move(m_startPorts);
        m_known8250 = std::move(m_startKnown8250);
    } else {
        m_known8250.clear();
        ports = ListSerialPorts(m_options.extraPorts, m_options.demo, m_options.system, &m_known8250);
    }
    m_connection->setPorts(ports, preferred);
    m_portsChanged = false;
}

void TMainForm::afterFirstPaint()
{
    startWatchingPorts();
    guarded([this] { offerDarkStyle(m_dialogs, this); });
}

void TMainForm::startWatchingPorts()
{
    if (m_portWatcher)
        return;
    m_portWatcher = new PortWatcher(m_options.system, this);
    onSignal(m_portWatcher, &PortWatcher::changed, &TMainForm::PortWatcherChange);
    m_portWatcher->start();
    StartupTrace::mark("watching serial devices");
}

void TMainForm::PortWatcherChange()
{
    // While a port is open the list stays as it is; a pulled cable is the
    // connection lost.
    if (m_session->linkState() != LinkState::Closed || m_commPort->isOpen()) {
        m_portsChanged = true;
        return;
    }
    m_portsChanged = false;
    const QString chosen = m_connection->port();
    const ConnectionPanel::PortChanges changes = m_connection->followPorts(
        ListSerialPorts(m_options.extraPorts, m_options.demo, m_options.system, &m_known8250));
    if (changes.empty())
        return;
    QStringList lines;
    for (const QString &name : changes.added) {
        const QString description = sysfsPortDescription(name, m_options.system);
        lines << (description.isEmpty() ? tr("%1 plugged in").arg(name)
                                        : tr("%1 plugged in: %2").arg(name, description));
    }
    for (const QString &name : changes.removed)
        lines << (name == chosen ? tr("%1 unplugged: plug it in again or choose another port.").arg(name)
                                 : tr("%1 unplugged").arg(name));
    showHint(lines.join(u'\n'));
}

void TMainForm::imgLogoClick()
{
    // The logo links to the maker's site only while the built-in one shows.
    if (!isRegularFile(m_paths.logo()))
        m_dialogs.openUrl(QUrl(QStringLiteral(TORVIK_MAKER_SITE_ADDRESS)));
}

void TMainForm::mnHelpFileClick()
{
    // A missing manual is the desktop's to report; a folder, pipe or device
    // of that name is not handed over at all.
    // The manual in the language of the window's texts, where there is one.
    const QString manual = m_paths.helpPdf(Language::installed());
    if (!QFileInfo::exists(manual) || isRegularFile(manual))
        m_dialogs.openUrl(QUrl::fromLocalFile(manual));
}

// Null until comparison() has created the window.
CompareWindow *TMainForm::compareWindow() const
{
    return m_compare.data();
}

// Creates the compare window at first use and returns the same one afterwards; this window is its
// parent and deletes it at the latest.
CompareWindow &TMainForm::comparison()
{
    if (!m_compare)
        m_compare = new CompareWindow(this);
    return *m_compare;
}

JournalWindow *TMainForm::journalWindow() const
{
    return m_journalWindow.data();
}

void TMainForm::mnJournalClick()
{
    // The journal window is created at the first click and reused, so its filters survive being
    // closed; showJobs reads the jobs again each time.
    if (!m_journalWindow)
        m_journalWindow = new JournalWindow(*m_journal, m_dialogs, this);
    m_journalWindow->showJobs();
}

CheckSettingsWindow *TMainForm::checkWindow() const
{
    return m_checkWindow.data();
}

void TMainForm::mnCheckSettingsClick()
{
    if (!m_checkWindow)
        m_checkWindow = new CheckSettingsWindow(*m_checks, [this](const FieldRef &f) { showField(f); }, this);
    m_checkWindow->show();
    m_checkWindow->raise();
    m_checkWindow->activateWindow();
}

void TMainForm::showField(const FieldRef &ref)
{
    QWidget *w = editor(ref.block).field(ref.name);
    if (!w)
        return;
    m_pages->setCurrentIndex(blockSpec(ref.block).page);
    activateWindow();
    raise();
    w->setFocus(Qt::OtherFocusReason);
}

void TMainForm::mnAboutClick()
{
    ShowAboutDialog(m_dialogs, this);
}

void TMainForm::mnSaveSupportFileClick()
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.objectName = QStringLiteral("SupportFileDialog");
    request.title = tr("Save Support File");
    request.filter = tr("Text file (*.txt)");
    request.defaultSuffix = QStringLiteral("txt");
    request.startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The confirm handler runs inside the dialog's event loop; an error is
    // reported there.
    m_dialogs.fileDialog(this, request, [this](const QString &path) {
        // The path is taken by reference because guarded runs the handler at once.
        guarded([this, &path] { writeSupportFile(path); });
    });
}

void TMainForm::writeSupportFile(const QString &path)
{
    // An empty path writes nothing and asks nothing.
    if (path.isEmpty())
        return;
    if (QFileInfo::exists(path) &&
        m_dialogs.messageBox(this, tr("Question"),
                             tr("File already exists. Do you want to replace it?"), BoxIcon::None,
                             BoxButtons::YesNo) != BoxAnswer::Yes)
        return;
    try {
        // The text is built only now, after the user's consent, so it holds the state and the log
        // at the moment of writing.
        WholeFile::replace(path, supportFileText(supportFacts()).toUtf8(),
                           tr("Unable to write to %1").arg(path));
    } catch (const FileError &error) {
        // The box names the system's reason (a full disk, a size limit).
        throw FileError(error.withReason());
    }
}

SupportFacts TMainForm::supportFacts() const
{
    SupportFacts facts;
    facts.ports = DescribeSerialPorts(ListSerialPorts(m_options.extraPorts, m_options.demo, m_options.system));
    facts.chosenPort = m_connection->port();
    facts.connected = m_commPort->isOpen() && m_session->linkState() == LinkState::Connected;
    const std::optional<ControllerInfo> &info = m_session->controllerInfo();
    for (const IdentityField &field : identityFields())
        facts.identity.append({QLatin1String(field.label) + u':', info ? (*info).*field.value : QString()});
    for (const ReadValues &read : m_session->lastRead())
        if (read.block)
            facts.lastRead << read;
    facts.log = TrafficLog::instance().lines();
    return facts;
}

void TMainForm::showHint(const QString &text)
{
    m_connection->showHint(text);
    // The log line carries the hint as shown, in the window's language.
    TrafficLog::instance().add(lcSession(), QStringLiteral("hint: ") + text);
}

void TMainForm::clearHint()
{
    m_connection->clearHint();
}

// Begins a command from the port or block buttons. The watch on the previous reply is stopped
// before the hint is cleared, so that it can't put a new hint about the old command in its place.
void TMainForm::startCommand()
{
    m_watch->stop();
    clearHint();
}

void TMainForm::connectClicked()
{
    // Forgets the reason of an earlier attempt, which would otherwise be shown again after a
    // successful one.
    m_openFailure.clear();
    // guarded returns once the error box is closed, so the hint below appears after the box. It
    // also has to come after btnPortConnectClick, whose startCommand clears the hint line.
    guarded([this] { btnPortConnectClick(); });
    if (!m_openFailure.isEmpty())
        showHint(m_openFailure);
}

void TMainForm::btnPortConnectClick()
{
    if (!passTermsGate(m_paths, this, m_declineTerms ? m_declineTerms : TermsDeclineAction(terminateApplication)))
        return;
    startCommand();
    const QString port = m_connection->port();
    try {
        m_session->connectPort(port);
    } catch (const CommError &) {
        // Found now, while the device is as it was; shown after the box.
        m_openFailure = diagnoseOpenFailure(port, UserIdentity::current(), m_options.system).text;
        throw;
    }
    if (port != demoPortName())
        WindowSettings::setLastPort(port);
}

void TMainForm::btnPortDisconnectClick()
{
    startCommand();
    // The journal is told before the session closes the port, while the connection it belongs to
    // still exists.
    m_journal->disconnected();
    m_session->disconnectPort();
}

void TMainForm::btnBasReadClick() { startCommand(); m_session->readBlock(bcBasic); }
void TMainForm::btnPASReadClick() { startCommand(); m_session->readBlock(bcPedalAssist); }
void TMainForm::btnThrReadClick() { startCommand(); m_session->readBlock(bcThrottle); }
void TMainForm::btnBasWriteClick()
{
    startCommand();
    m_journal->record(NextOp::WriteBlock, bcBasic, [this] { m_session->writeBlock(bcBasic); });
}
void TMainForm::btnPASWriteClick()
{
    startCommand();
    m_journal->record(NextOp::WriteBlock, bcPedalAssist, [this] { m_session->writeBlock(bcPedalAssist); });
}
void TMainForm::btnThrWriteClick()
{
    startCommand();
    m_journal->record(NextOp::WriteBlock, bcThrottle, [this] { m_session->writeBlock(bcThrottle); });
}
void TMainForm::btnReadFlashClick()
{
    startCommand();
    ++m_readFlashes;
    m_session->readFlash();
}
void TMainForm::btnWriteFlashClick()
{
    startCommand();
    m_journal->record(NextOp::WriteFlash, bcBasic, [this] { m_session->writeFlash(); });
}
void TMainForm::TimerConnectTimer() { m_session->TimerConnectTimer(); }
void TMainForm::CommPortReceiveData(const QByteArray &chunk) { m_session->CommPortReceiveData(chunk); }

bool TMainForm::cbbBasLowBatKeyPress(QChar typed) const
{
    // Accepts digits and backspace, character 8; a minus sign or a decimal point doesn't reach the
    // field. EditableListField asks only about keys that type a single character, so the arrow
    // keys still work.
    return (typed >= QLatin1Char('0') && typed <= QLatin1Char('9')) || typed == QChar(8);
}

// Keeps the low-battery value within the list at each change by the user. With items from 30 to
// 40, 45 selects the last item, 12 the first, and 35 stays as typed.
void TMainForm::cbbBasLowBatChange()
{
    EditableListField *field = editor(bcBasic).lowBatteryField();
    const QStringList items = field->items();
    const QString first = items.isEmpty() ? QString() : items.constFirst();
    const QString last = items.isEmpty() ? QString() : items.constLast();
    // setItemIndex blocks the field's signals, so the correction doesn't call this handler again.
    if (StrToInt(field->text()) > StrToInt(last))
        field->setItemIndex(static_cast<int>(items.size()) - 1);
    if (StrToInt(field->text()) < StrToInt(first))
        field->setItemIndex(0);
}

// SessionHost

void TMainForm::showLinkState(LinkState state)
{
    m_connection->showLinkState(state);
    if (state == LinkState::Closed)
        m_unsent->forget();
    setControllerCommandsEnabled(state == LinkState::Connected);
    // What changed while the port was open shows once it is closed.
    if (state == LinkState::Closed && m_portsChanged)
        QMetaObject::invokeMethod(this, [this] { guarded([this] { PortWatcherChange(); }); }, Qt::QueuedConnection);
}

// The one place that switches the block buttons and the Controller menu, so that they can't
// disagree. ControllerCommands reaches it through the function passed in buildMenu.
void TMainForm::setControllerCommandsEnabled(bool enabled)
{
    const QList<QPushButton *> buttons = blockButtons();
    for (QPushButton *button : buttons)
        button->setEnabled(enabled);
    m_controllerCommands->setControllerCommandsEnabled(enabled);
}

void TMainForm::showControllerInfo(const ControllerInfo &info, const QStringList &lowBatteryItems)
{
    m_connection->showIdentity(info);
    editor(bcBasic).lowBatteryField()->setItems(lowBatteryItems);
    m_controllerCommands->connected(info, m_connection->port());
    m_checks->setIdentity(info);
    m_journal->connected(info, m_connection->port());
}

void TMainForm::showBlockValues(BlockCode block, const std::vector<int> &values, const QStringList &lowBatteryItems)
{
    BlockEditor &e = editor(block);
    if (m_session->nextOp() == NextOp::ReadFlash)
        m_history->joinStep(m_readFlashes);
    if (EditableListField *lowBattery = e.lowBatteryField())
        lowBattery->setItems(lowBatteryItems);
    e.applyDecoded(values);
}

// A false answer means that the write isn't sent; ControllerCommands decides, after seeing to the
// backup.
bool TMainForm::confirmWrite(BlockCode block)
{
    return m_controllerCommands->aboutToWrite(block);
}

std::vector<FieldState> TMainForm::fieldStates(BlockCode block) const
{
    return editor(block).states();
}

void TMainForm::showRejection(BlockCode block, const FieldSpec &field)
{
    BlockEditor &e = editor(block);
    m_dialogs.messageBox(this, tr("Error"), settingText(field.rejectMessage), BoxIcon::Warning, BoxButtons::Ok);
    // The page is switched before the focus is set, since a field on a hidden page can't take the
    // focus. Both follow the box, so the user lands in the rejected field on closing it.
    m_pages->setCurrentIndex(e.table().page);
    e.field(field.name)->setFocus();
}

void TMainForm::showMessage(Message kind, const QString &text)
{
    // Link errors get the error icon; the other kinds are shown as information.
    if (kind == Message::LinkError)
        m_dialogs.messageBox(this, QStringLiteral("ERROR"), text, BoxIcon::Error, BoxButtons::Ok);
    else
        m_dialogs.messageBox(this, tr("Information"), text, BoxIcon::Information, BoxButtons::Ok);
}

// ProfileFields

int TMainForm::profileValue(BlockCode block, int row) const
{
    return editor(block).profileValue(row);
}

void TMainForm::setProfileValue(BlockCode block, int row, int value)
{
    editor(block).setProfileValue(row, value);
}

// The journal asks for this through the function given to it in the constructor, so the answer is
// the file that is active at that moment. It needs m_profiles, which buildMenu creates.
QString TMainForm::activeFile() const
{
    return m_profiles->activeFile();
}
