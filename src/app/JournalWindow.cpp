/*
 * Shows the jobs recorded in a journal, lets the user filter them and turns the chosen one into a
 * setup sheet. The filter fields, the Refresh button, its shortcut and newly recorded writes lead
 * to btnJnlRefreshClick, which reads the rows again and selects the earlier job if it is still
 * among them. Selecting a row runs tblJnlJobsSelect, which loads the record into m_chosen, and the
 * print and PDF handlers work from that. A JournalError while reading rows or a record goes to the
 * status line. The label, operator and shop fields are stored in JournalSettings as they are
 * typed.
 */
#include "JournalWindow.h"

#include "ErrorGuard.h"
#include "Errors.h"
#include "JobListModel.h"
#include "JournalExport.h"
#include "JournalSettings.h"
#include "SetupSheet.h"
#include "UserDialogs.h"
#include "WholeFile.h"
#include "WindowJournal.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDateEdit>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The date fields' lowest date stands for "any".
const QDate AnyDate(2000, 1, 1);

// The lowest date shows as "any" through the special value text, and filter() leaves it out;
// 2000-01-01 itself can thus not serve as a limit, while 2000-01-02 can.
QDateEdit *dateField(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setMinimumDate(AnyDate);
    edit->setSpecialValueText(QCoreApplication::translate("JournalWindow", "any"));
    edit->setCalendarPopup(true);
    edit->setDate(AnyDate);
    return edit;
}

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

JournalWindow::JournalWindow(WindowJournal &journal, UserDialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window), m_journal(journal), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("JournalForm"));
    setWindowTitle(tr("Journal"));
    resize(900, 620);

    auto *next = new QGroupBox(tr("Next writes"), this);
    auto *nextForm = new QFormLayout(next);
    // The stored values go in before the textChanged connections below, so filling the fields does
    // not write them back.
    m_label = new QLineEdit(JournalSettings::label(), next);
    m_label->setObjectName(QStringLiteral("edJnlLabel"));
    m_label->setPlaceholderText(tr("frame number, customer"));
    m_label->setMaxLength(MaxLabelLength);
    m_operator = new QLineEdit(JournalSettings::operatorName(), next);
    m_operator->setObjectName(QStringLiteral("edJnlOperator"));
    m_operator->setMaxLength(MaxOperatorLength);
    nextForm->addRow(tr("Bike &label:"), m_label);
    nextForm->addRow(tr("&Operator:"), m_operator);
    // The shop, printed at the top of every setup sheet.
    m_shop = new QPlainTextEdit(JournalSettings::shop(), next);
    m_shop->setObjectName(QStringLiteral("edJnlShop"));
    m_shop->setPlaceholderText(tr("name, address, phone: printed at the top of the setup sheet"));
    m_shop->setTabChangesFocus(true);
    m_shop->setFixedHeight(m_shop->fontMetrics().lineSpacing() * 3 + 12);
    auto *shopLabel = new QLabel(tr("S&hop:"), next);
    shopLabel->setBuddy(m_shop);
    nextForm->addRow(shopLabel, m_shop);
    connect(m_shop, &QPlainTextEdit::textChanged, this, [this] { JournalSettings::setShop(m_shop->toPlainText()); });
    connect(m_label, &QLineEdit::textChanged, this, [](const QString &text) { JournalSettings::setLabel(text); });
    connect(m_operator, &QLineEdit::textChanged, this,
            [](const QString &text) { JournalSettings::setOperatorName(text); });
    auto *whereRow = new QHBoxLayout;
    m_location = new QLineEdit(m_journal.locationSetting(), next);
    m_location->setObjectName(QStringLiteral("edJnlLocation"));
    m_location->setPlaceholderText(tr("this computer; or postgresql://user@host/dbname"));
    auto *use = button("btnJnlLocation", tr("&Use"), next);
    whereRow->addWidget(m_location);
    whereRow->addWidget(use);
    // A row whose field is a layout gets no buddy from addRow: its own label.
    auto *whereLabel = new QLabel(tr("&Journal:"), next);
    whereLabel->setBuddy(m_location);
    nextForm->addRow(whereLabel, whereRow);
    if (m_journal.locationFixed()) {
        m_location->setText(m_journal.fixedLocation());
        m_location->setEnabled(false);
        use->setEnabled(false);
        m_location->setToolTip(tr("Set by --journal"));
    }
    connect(use, &QPushButton::clicked, this,
            [this] { runGuarded(m_dialogs, this, [this] { btnJnlLocationClick(); }); });

    auto *filters = new QHBoxLayout;
    m_filterLabel = new QLineEdit(this);
    m_filterLabel->setObjectName(QStringLiteral("edJnlFilterLabel"));
    m_filterLabel->setPlaceholderText(tr("Label contains"));
    m_filterModel = new QComboBox(this);
    m_filterModel->setObjectName(QStringLiteral("cbbJnlFilterModel"));
    // Has to stay item 0: filter() and fillModels() take an index above 0 as a chosen model.
    m_filterModel->addItem(tr("All models"));
    m_since = dateField("dtJnlSince", this);
    m_until = dateField("dtJnlUntil", this);
    auto *refresh = button("btnJnlRefresh", tr("&Refresh"), this);
    filters->addWidget(m_filterLabel, 2);
    filters->addWidget(m_filterModel, 1);
    filters->addWidget(new QLabel(tr("From"), this));
    filters->addWidget(m_since);
    filters->addWidget(new QLabel(tr("to"), this));
    filters->addWidget(m_until);
    filters->addWidget(refresh);

    m_model = new JobListModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("tblJnlJobs"));
    // The model is set before the selection signal is connected further down, because setModel
    // gives the view a new selection model and a connection to the old one would hear nothing.
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_record = new QTextBrowser(this);
    m_record->setObjectName(QStringLiteral("edJnlRecord"));
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(m_table);
    split->addWidget(m_record);

    auto *buttons = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbJnlStatus"));
    m_status->setWordWrap(true);
    auto *csv = button("btnJnlExportCsv", tr("Export &CSV..."), this);
    m_sheet = button("btnJnlPrintSheet", tr("Print &Sheet..."), this);
    m_sheet->setEnabled(false);
    m_saveSheet = button("btnJnlSaveSheet", tr("Save as &PDF..."), this);
    m_saveSheet->setEnabled(false);
    buttons->addWidget(m_status, 1);
    buttons->addWidget(csv);
    buttons->addWidget(m_sheet);
    buttons->addWidget(m_saveSheet);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(next);
    layout->addLayout(filters);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);

    // Makes a slot from a handler: the lambda takes no arguments, so it fits signals that carry a
    // text, an index or a date, and it runs the handler under runGuarded.
    auto guard = [this](void (JournalWindow::*handler)()) {
        return [this, handler] { runGuarded(m_dialogs, this, [this, handler] { (this->*handler)(); }); };
    };
    connect(refresh, &QPushButton::clicked, this, guard(&JournalWindow::btnJnlRefreshClick));
    connect(csv, &QPushButton::clicked, this, guard(&JournalWindow::btnJnlExportCsvClick));
    connect(m_sheet, &QPushButton::clicked, this, guard(&JournalWindow::btnJnlPrintSheetClick));
    connect(m_saveSheet, &QPushButton::clicked, this, guard(&JournalWindow::btnJnlSaveSheetClick));
    connect(m_filterLabel, &QLineEdit::textChanged, this, guard(&JournalWindow::btnJnlRefreshClick));
    connect(m_filterModel, &QComboBox::currentIndexChanged, this, guard(&JournalWindow::btnJnlRefreshClick));
    connect(m_since, &QDateEdit::dateChanged, this, guard(&JournalWindow::btnJnlRefreshClick));
    connect(m_until, &QDateEdit::dateChanged, this, guard(&JournalWindow::btnJnlRefreshClick));
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guard(&JournalWindow::tblJnlJobsSelect));
    connect(m_model, &JobListModel::failed, m_status, &QLabel::setText);
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    f5->setContext(Qt::WindowShortcut);
    connect(f5, &QShortcut::activated, this, guard(&JournalWindow::btnJnlRefreshClick));
    // This program's own writes show as they are recorded.
    connect(&m_journal, &WindowJournal::recorded, this, [this] {
        // A hidden window skips this, as showJobs() reads the list afresh when it opens.
        if (isVisible())
            runGuarded(m_dialogs, this, [this] { btnJnlRefreshClick(); });
    });
}

void JournalWindow::showJobs()
{
    show();
    raise();
    activateWindow();
    btnJnlRefreshClick();
}

JobFilter JournalWindow::filter() const
{
    JobFilter f;
    f.label = m_filterLabel->text().trimmed();
    if (m_filterModel->currentIndex() > 0)
        f.model = m_filterModel->currentText();
    if (m_since->date() != AnyDate)
        f.since = m_since->date();
    if (m_until->date() != AnyDate)
        f.until = m_until->date();
    return f;
}

void JournalWindow::fillModels(const QStringList &models)
{
    const QString chosen = m_filterModel->currentIndex() > 0 ? m_filterModel->currentText() : QString();
    // Refilling would otherwise emit currentIndexChanged and start another refresh from within
    // this one.
    const QSignalBlocker quiet(m_filterModel);
    m_filterModel->clear();
    m_filterModel->addItem(tr("All models"));
    m_filterModel->addItems(models);
    const int index = chosen.isEmpty() ? 0 : int(m_filterModel->findText(chosen));
    // findText gives -1 for a model no longer listed, which becomes 0, All models: with B chosen
    // from A and B, a new list of A and C falls back to it.
    m_filterModel->setCurrentIndex(std::max(0, index));
}

void JournalWindow::btnJnlRefreshClick()
{
    // Read before the rows are replaced, which loses the selection; 0 means none was selected, and
    // then no row is looked up. Selecting its row again further down runs tblJnlJobsSelect, which
    // reloads the record and enables the sheet buttons.
    const qint64 chosen = selectedId();
    // Numbers this run so that a count scheduled by an earlier one can tell that it is out of
    // date.
    const quint64 refresh = ++m_refreshes;
    // The record and the buttons are cleared first, so that after a journal error nothing of the
    // old job can be printed.
    m_chosen.reset();
    m_record->clear();
    m_sheet->setEnabled(false);
    m_saveSheet->setEnabled(false);
    std::shared_ptr<Journal> journal;
    try {
        journal = m_journal.journal();
        // Comes before filter() is read: if the chosen model is gone from the list, the rows are
        // already read for All models.
        fillModels(journal->models());
        m_model->show(journal, filter());
    } catch (const JournalError &error) {
        m_model->clear();
        m_status->setText(error.text());
        return;
    }
    m_table->resizeColumnsToContents();
    // The chosen job stays chosen where it is among the rows read.
    if (const int row = chosen ? m_model->rowOf(chosen) : -1; row >= 0)
        m_table->selectRow(row);
    // The count after the first rows are on the screen.
    const QString where = journal->location().describe();
    m_status->setText(m_model->complete() ? tr("%n job(s) in %1", nullptr, int(m_model->rowCount())).arg(where)
                                          : tr("Counting the jobs in %1...").arg(where));
    // The zero timer lets the window paint before a count that may take long. The lambda shares
    // ownership of the journal, so it stays alive even if another one is taken into use meanwhile;
    // with this window as context, the call is dropped if the window is gone.
    if (!m_model->complete())
        QTimer::singleShot(0, this, [this, refresh, journal, where] {
            // Typing "ab" in the label field may start runs 7 and 8; the count of run 7 then finds
            // m_refreshes at 8 and leaves the newer status alone.
            if (refresh != m_refreshes)
                return;
            // Runs from the event loop, outside runGuarded, so the journal's error is caught here.
            try {
                // The filter can be read again here, because a change to it would have started a
                // new run.
                const int jobs = int(journal->count(filter()));
                m_status->setText(tr("%n job(s) in %1", nullptr, jobs).arg(where));
            } catch (const JournalError &error) {
                m_status->setText(error.text());
            }
        });
}

qint64 JournalWindow::selectedId() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    const JobRecord *job = rows.isEmpty() ? nullptr : m_model->jobAt(rows.first().row());
    return job ? job->id : 0;
}

const JobRecord *JournalWindow::selectedJob() const
{
    // Points into m_chosen, so it is valid until the next refresh or selection resets that; a
    // caller that opens a dialog copies the record.
    return m_chosen ? &*m_chosen : nullptr;
}

void JournalWindow::tblJnlJobsSelect()
{
    // Cleared first so that a failed read leaves no job, which disables both buttons and empties
    // the text just as no selection does.
    m_chosen.reset();
    if (const qint64 id = selectedId()) {
        try {
            m_chosen = m_journal.journal()->job(id);
        } catch (const JournalError &error) {
            m_status->setText(error.text());
        }
    }
    const JobRecord *job = selectedJob();
    m_sheet->setEnabled(job != nullptr);
    m_saveSheet->setEnabled(job != nullptr);
    if (job)
        m_record->setMarkdown(SetupSheet::markdown(*job, m_shop->toPlainText()));
    else
        m_record->clear();
}

bool JournalWindow::mayWrite(const QString &path)
{
    return !QFileInfo::exists(path) ||
           m_dialogs.messageBox(this, tr("Question"),
                                tr("File already exists. Do you want to replace it?"), BoxIcon::None,
                                BoxButtons::YesNo) == BoxAnswer::Yes;
}

void JournalWindow::saveDialog(const QString &name, const QString &title, const QString &filter,
                               const QString &suffix, const std::function<void(const QString &)> &write,
                               const QString &suggestedName)
{
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Save;
    request.objectName = name;
    request.title = title;
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.startFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.suggestedName = suggestedName;
    // The callback holds a reference to write, so it must run before saveDialog returns.
    m_dialogs.fileDialog(this, request, [this, &write](const QString &path) {
        // An error from write is reported here, inside the callback, and does not pass through the
        // dialog's code.
        runGuarded(m_dialogs, this, [this, &path, &write] {
            if (!path.isEmpty() && mayWrite(path))
                write(path);
        });
    });
}

void JournalWindow::btnJnlExportCsvClick()
{
    // The jobs the filter takes, each read whole as its line is made.
    const JobFilter shown = filter();
    saveDialog(QStringLiteral("JournalCsvDialog"), tr("Export Journal"), tr("CSV file (*.csv)"),
               QStringLiteral("csv"), [this, &shown](const QString &path) {
                   // All lines are gathered in memory before the file is touched, so a journal
                   // that fails halfway leaves an existing file as it was.
                   QByteArray bytes = JournalExport::csvHeader();
                   try {
                       m_journal.journal()->eachJob(shown, [&bytes](const JobRecord &job) {
                           bytes += JournalExport::csvLine(job);
                           return true;
                       });
                   } catch (const JournalError &error) {
                       // Turned into a FileError that names the target file and keeps the
                       // journal's text as the reason.
                       throw FileError(tr("Unable to write to %1").arg(path), error.text());
                   }
                   // As every file: every byte checked, the system's reason on a failure.
                   WholeFile::replace(path, bytes, tr("Unable to write to %1").arg(path));
               });
}

void JournalWindow::btnJnlPrintSheetClick()
{
    const JobRecord *chosen = selectedJob();
    if (!chosen)
        return;
    // A copy, because a refresh while the print dialog is open, for instance after a recorded
    // write, resets m_chosen and would leave the pointer dangling.
    const JobRecord job = *chosen;
    QPrinter printer;
    printer.setDocName(SetupSheet::title(job));
    if (m_dialogs.printDialog(this, printer))
        SetupSheet::print(job, m_shop->toPlainText(), printer);
}

void JournalWindow::btnJnlSaveSheetClick()
{
    const JobRecord *chosen = selectedJob();
    if (!chosen)
        return;
    const JobRecord job = *chosen;
    const QString shop = m_shop->toPlainText();
    saveDialog(
        QStringLiteral("SheetDialog"), tr("Save Setup Sheet as PDF"), tr("PDF file (*.pdf)"), QStringLiteral("pdf"),
        [this, &job, &shop](const QString &path) {
            SetupSheet::writePdf(job, shop, path);
            // Reached if writePdf raised nothing. The folder opened is the one that holds the
            // file: for /home/u/a.pdf it is /home/u.
            if (m_dialogs.messageBox(this, tr("Setup Sheet"),
                                     tr("The setup sheet was saved to\n%1").arg(QDir::toNativeSeparators(path)),
                                     BoxIcon::Information, BoxButtons::OkOpenFolder) == BoxAnswer::OpenFolder)
                m_dialogs.openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        },
        SetupSheet::suggestedFileName(job));
}

void JournalWindow::btnJnlLocationClick()
{
    try {
        m_journal.setLocationSetting(m_location->text());
    } catch (const JournalError &error) {
        // The rows already listed stay, and so does the typed location, which can be corrected and
        // tried again.
        m_status->setText(error.text());
        return;
    }
    btnJnlRefreshClick();
}
