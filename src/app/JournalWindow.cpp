#include "JournalWindow.h"

#include "ErrorGuard.h"
#include "Errors.h"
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
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The date fields' lowest date stands for "any".
const QDate AnyDate(2000, 1, 1);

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
    m_label = new QLineEdit(JournalSettings::label(), next);
    m_label->setObjectName(QStringLiteral("edJnlLabel"));
    m_label->setPlaceholderText(tr("frame number, customer"));
    m_operator = new QLineEdit(JournalSettings::operatorName(), next);
    m_operator->setObjectName(QStringLiteral("edJnlOperator"));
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
    nextForm->addRow(tr("&Journal:"), whereRow);
    if (m_journal.locationFixed()) {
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

    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("tblJnlJobs"));
    m_table->setHorizontalHeaderLabels({tr("Time"), tr("Label"), tr("Controller"),
                                        tr("Result"), tr("Changed")});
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
    connect(m_table, &QTableWidget::itemSelectionChanged, this, guard(&JournalWindow::tblJnlJobsSelect));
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
    const QSignalBlocker quiet(m_filterModel);
    m_filterModel->clear();
    m_filterModel->addItem(tr("All models"));
    m_filterModel->addItems(models);
    const int index = chosen.isEmpty() ? 0 : int(m_filterModel->findText(chosen));
    m_filterModel->setCurrentIndex(std::max(0, index));
}

void JournalWindow::btnJnlRefreshClick()
{
    m_jobs.clear();
    m_table->setRowCount(0);
    m_record->clear();
    m_sheet->setEnabled(false);
    m_saveSheet->setEnabled(false);
    try {
        std::shared_ptr<Journal> journal = m_journal.journal();
        fillModels(journal->models());
        m_jobs = journal->jobs(filter());
        m_status->setText(tr("%n job(s) in %1", nullptr, int(m_jobs.size())).arg(journal->location().describe()));
    } catch (const JournalError &error) {
        m_status->setText(error.text());
        return;
    }
    m_table->setRowCount(int(m_jobs.size()));
    for (int row = 0; row < int(m_jobs.size()); ++row) {
        const JobRecord &job = m_jobs[std::size_t(row)];
        const QStringList cells{job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                job.start.label,
                                job.start.identity.model + u' ' + job.start.identity.firmwareVersion,
                                resultName(job.result), JournalExport::changesLine(job)};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    m_table->resizeColumnsToContents();
}

const JobRecord *JournalWindow::selectedJob() const
{
    const QList<QTableWidgetItem *> items = m_table->selectedItems();
    if (items.isEmpty())
        return nullptr;
    const int row = items.first()->row();
    return row >= 0 && row < int(m_jobs.size()) ? &m_jobs[std::size_t(row)] : nullptr;
}

void JournalWindow::tblJnlJobsSelect()
{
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
    m_dialogs.fileDialog(this, request, [this, &write](const QString &path) {
        runGuarded(m_dialogs, this, [this, &path, &write] {
            if (!path.isEmpty() && mayWrite(path))
                write(path);
        });
    });
}

void JournalWindow::btnJnlExportCsvClick()
{
    const std::vector<JobRecord> jobs = m_jobs;
    saveDialog(QStringLiteral("JournalCsvDialog"), tr("Export Journal"), tr("CSV file (*.csv)"),
               QStringLiteral("csv"), [&jobs](const QString &path) {
                   // As every file: every byte checked, the system's reason on a failure.
                   WholeFile::replace(path, JournalExport::csv(jobs), tr("Unable to write to %1").arg(path));
               });
}

void JournalWindow::btnJnlPrintSheetClick()
{
    const JobRecord *chosen = selectedJob();
    if (!chosen)
        return;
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
        m_status->setText(error.text());
        return;
    }
    btnJnlRefreshClick();
}
