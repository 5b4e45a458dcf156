#pragma once

#include "Journal.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

// The jobs a filter takes, newest first, as a list: a page of rows read
// from the database as the view comes to them (keyset paging on the time
// and id), only the columns the list shows. A job's whole record is for the
// caller to read (Journal::job) when it is chosen.
class JobListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageRows = 200;
    enum Column { Time, Label, Controller, Result, Changed, ColumnCount };

    explicit JobListModel(QObject *parent = nullptr);

    // Shows the jobs of `journal` that `filter` takes; reads the first page
    // now. Throws JournalError (the list is then empty).
    void show(std::shared_ptr<Journal> journal, const JobFilter &filter);
    void clear();

    // The job of a row, as the list reads it (no values, no details).
    const JobRecord *jobAt(int row) const;
    // The row of a job among those read so far; -1.
    int rowOf(qint64 id) const;
    // Every job the filter takes has been read.
    bool complete() const { return !m_more; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

signals:
    // Reading the next page failed; the list stays as it is.
    void failed(const QString &text);

private:
    std::shared_ptr<Journal> m_journal;
    JobFilter m_filter;
    std::vector<JobRecord> m_rows;
    bool m_more = false;
};
