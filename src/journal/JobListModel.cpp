/*
 * Feeds a table view with journal jobs, one page at a time. show() reads the first page, and the
 * view then calls canFetchMore() and fetchMore(), which continue behind the last row held. The
 * journal, the filter and m_more together describe how to go on, so show() and clear() replace
 * them inside a model reset.
 */
#include "JobListModel.h"

#include "JournalExport.h"

#include <QCoreApplication>

JobListModel::JobListModel(QObject *parent) : QAbstractTableModel(parent) {}

void JobListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_more = false;
    m_journal.reset();
    endResetModel();
}

void JobListModel::show(std::shared_ptr<Journal> journal, const JobFilter &filter)
{
    beginResetModel();
    m_rows.clear();
    m_more = false;
    m_journal = std::move(journal);
    m_filter = filter;
    try {
        m_rows = m_journal->page(m_filter, nullptr, PageRows);
        // A full page means there may be more. With exactly 200 jobs the next page comes back
        // empty, and fetchMore() then ends the paging.
        m_more = int(m_rows.size()) == PageRows;
    } catch (...) {
        // Without a journal canFetchMore() says no. The reset has to be closed before the error
        // leaves, or attached views would wait for its end.
        m_journal.reset();
        endResetModel();
        throw;
    }
    endResetModel();
}

const JobRecord *JobListModel::jobAt(int row) const
{
    // The pointer goes into m_rows, so it holds only until the next show(), clear() or
    // fetchMore().
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[std::size_t(row)] : nullptr;
}

int JobListModel::rowOf(qint64 id) const
{
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].id == id)
            return int(row);
    return -1;
}

int JobListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JobListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant JobListModel::data(const QModelIndex &index, int role) const
{
    const JobRecord *job = jobAt(index.row());
    if (!job || role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time: return job->started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A stored label longer than a program takes shows cut: measuring a
    // megabyte of text for the column's width would stall the list.
    case Label:
        return job->start.label.size() <= MaxLabelLength ? job->start.label
                                                         : job->start.label.left(MaxLabelLength) + QChar(0x2026);
    case Controller: return QString(job->start.identity.model + u' ' + job->start.identity.firmwareVersion);
    case Result: return resultName(job->result);
    case Changed: return JournalExport::changesLine(*job);
    default: return {};
    }
}

QVariant JobListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Time: return QCoreApplication::translate("JournalWindow", "Time");
    case Label: return QCoreApplication::translate("JournalWindow", "Label");
    case Controller: return QCoreApplication::translate("JournalWindow", "Controller");
    case Result: return QCoreApplication::translate("JournalWindow", "Result");
    case Changed: return QCoreApplication::translate("JournalWindow", "Changed");
    default: return {};
    }
}

bool JobListModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_more && m_journal;
}

void JobListModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    std::vector<JobRecord> next;
    try {
        // back() is valid here: m_more is true only after a full page, so there are rows.
        next = m_journal->page(m_filter, &m_rows.back(), PageRows);
    } catch (const JournalError &error) {
        // Keeps the view from asking again and again for a page that fails; show() starts afresh.
        m_more = false;
        emit failed(error.text());
        return;
    }
    m_more = int(next.size()) == PageRows;
    // An empty page has no row range to announce.
    if (next.empty())
        return;
    // The last row is included: 35 jobs behind 200 are rows 200 to 234.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + next.size()) - 1);
    m_rows.insert(m_rows.end(), std::make_move_iterator(next.begin()), std::make_move_iterator(next.end()));
    endInsertRows();
}
