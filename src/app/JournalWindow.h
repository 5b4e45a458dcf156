#pragma once

#include "Journal.h"

#include <QWidget>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class JobListModel;
class QTextBrowser;
class UserDialogs;
class WindowJournal;

// File > Journal...: the recorded writes, newest first, filtered by label,
// controller model and date (in the database, a page of rows at a time as
// the list scrolls), read afresh on F5 and after each write of this
// program, the chosen job kept chosen; the chosen job's full record; the shown jobs
// as CSV and a job's setup sheet as PDF. It also holds the bike label and
// operator for the next writes, and where the journal lives. Not modal:
// the main window stays usable beside it.
class JournalWindow : public QWidget {
    Q_OBJECT
public:
    JournalWindow(WindowJournal &journal, UserDialogs &dialogs, QWidget *parent = nullptr);

    // Shows the window with the jobs read afresh.
    void showJobs();
    void btnJnlRefreshClick();
    void btnJnlExportCsvClick();
    void btnJnlPrintSheetClick();
    void btnJnlSaveSheetClick();
    void btnJnlLocationClick();
    void tblJnlJobsSelect();

    // The list as it is shown (rows read so far).
    const JobListModel &shownJobs() const { return *m_model; }

private:
    JobFilter filter() const;
    // The chosen job's whole record (read when it was chosen).
    const JobRecord *selectedJob() const;
    qint64 selectedId() const;
    void showCount();
    // Asks before replacing; false: keep the old file.
    bool mayWrite(const QString &path);
    void saveDialog(const QString &name, const QString &title, const QString &filter, const QString &suffix,
                    const std::function<void(const QString &)> &write, const QString &suggestedName = {});
    void fillModels(const QStringList &models);

    WindowJournal &m_journal;
    UserDialogs &m_dialogs;
    JobListModel *m_model = nullptr;
    std::optional<JobRecord> m_chosen;
    quint64 m_refreshes = 0;
    QLineEdit *m_label = nullptr;
    QLineEdit *m_operator = nullptr;
    QPlainTextEdit *m_shop = nullptr;
    QLineEdit *m_location = nullptr;
    QLineEdit *m_filterLabel = nullptr;
    QComboBox *m_filterModel = nullptr;
    QDateEdit *m_since = nullptr;
    QDateEdit *m_until = nullptr;
    QTableView *m_table = nullptr;
    QTextBrowser *m_record = nullptr;
    QPushButton *m_sheet = nullptr;
    QPushButton *m_saveSheet = nullptr;
    QLabel *m_status = nullptr;
};
