#pragma once

#include "BlockSpec.h"
#include "ControllerInfo.h"
#include "Errors.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class ProfileFields;
class QSqlDatabase;
class QSqlRecord;

// The journal could not be opened, read or written.
class JournalError : public TorvikError {
public:
    using TorvikError::TorvikError;
};

// Where the journal lives: a SQLite file, or a PostgreSQL database named by
// "postgresql://user@host[:port]/dbname". A host that starts with '/' (written
// %2F in the URL) is the folder of the server's unix socket. The password is
// never part of it: libpq finds it in ~/.pgpass or PGPASSWORD.
struct JournalLocation {
    enum class Kind { SQLite, PostgreSQL };
    Kind kind = Kind::SQLite;
    QString file;     // SQLite
    QString user;     // PostgreSQL
    QString host;
    int port = -1;
    QString database;

    // The default: <application data>/journal.sqlite.
    static JournalLocation standard();
    // A URL as --journal takes it, or a path of a SQLite file. Throws
    // JournalError for a malformed URL or one that carries a password.
    static JournalLocation parse(const QString &text);
    // What the user is shown: the file, or the URL.
    QString describe() const;
};

// The 42 settings as profile values, by block; a block that is absent was
// not read (before) or not sent.
using BlockValues = std::map<BlockCode, std::vector<int>>;

BlockValues blockValues(const ProfileFields &values, const std::vector<BlockCode> &blocks);
// {"Basic": {"LBP": 42, ...}, ...}: sections and keys as in a profile file.
QJsonObject valuesJson(const BlockValues &values);

// One field that a job set to another value, in the editor's terms.
struct JobChange {
    QString block;   // "Basic"
    QString caption; // "Current Limit [Amps]"
    QString key;     // "[Basic] LC"
    QString before;  // as the field shows it
    QString after;
};

// The fields of `sent` whose values differ from `before`, in blocks both hold.
std::vector<JobChange> changesBetween(const BlockValues &before, const BlockValues &sent);

enum class JobOutcome { Incomplete, Accepted, Rejected, NoAnswer, PortLost, Failed };

QString resultName(JobOutcome result);

// What is known when a job starts, before its first frame goes out.
struct JobStart {
    QString program; // "torvik-programmer", "torvik-cli"
    QString version;
    QString workstation;
    QString operatorName;
    QString label;
    ControllerInfo identity;
    BlockValues before;
    BlockValues sent;
    QString profileFile;
    QString profileSha256;
    QString backup;
    QString checks; // the settings check's findings when the job began, one a line
    QString port;   // the serial port the job went through, as the program named it
};

// A job as the journal holds it.
struct JobRecord {
    qint64 id = 0;
    QDateTime started; // UTC
    QDateTime ended;   // invalid while incomplete
    JobStart start;
    std::vector<JobChange> changes;
    JobOutcome result = JobOutcome::Incomplete;
    QString resultDetail;  // the rejected block, code and field; what went silent
    QStringList blocks;    // one line per block: "Basic: accepted"
    QString readBack;      // "", "equal", "2 field(s) differ"
    QString readBackDetail;
    QString checks;
};

struct JobFilter {
    QString label;      // part of the label, any case, any script
    QString model;      // the controller's model, exactly
    QDate since;        // local dates, inclusive
    QDate until;
    int limit = 0;      // 0: all
};

// The labels and operators a job takes: longer ones are refused before
// anything is sent.
constexpr int MaxLabelLength = 200;
constexpr int MaxOperatorLength = 100;

// A label as the journal searches it: case-folded and composed, the same
// for every back end and every script.
QString foldedLabel(const QString &label);

// One step of the schema: step n brings version n-1 to n. A step that only
// adds (a column with a default, an index, a table) keeps programs that know
// an earlier version reading and writing; a `breaking` one makes this
// version the oldest a program must know. `fill` runs after the statements,
// in the same transaction (the program computes what SQL cannot).
struct SchemaStep {
    int version;
    bool breaking;
    std::vector<QString> statements; // "%ID%": the key column as each database spells it
    std::function<void(QSqlDatabase &)> fill = {};
};

// The journal: opened on first use, never before; reading opens it for
// reading only (nothing is created, upgraded or locked), the first write
// opens it for writing. Every write is one statement or one transaction, so
// another program writing at the same time (the window and a script, two
// benches) waits its turn instead of failing: SQLite in WAL mode with a busy
// time-out, PostgreSQL's own locks. Creating and upgrading is one program at
// a time under a lock; the others wait and find it done. The end of a job is
// retried, with a new connection, for `EndPatienceMs`.
class Journal {
public:
    // The schema this program writes.
    static constexpr int SchemaVersion = 3;
    static constexpr int EndPatienceMs = 20000;

    // `laterSteps`: steps after this program's own (a test's newer program).
    explicit Journal(JournalLocation location = JournalLocation::standard(), std::vector<SchemaStep> laterSteps = {});
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    const JournalLocation &location() const { return m_location; }
    bool isOpen() const { return m_open; }
    // The newest version this program knows (with `laterSteps`).
    int version() const;

    // The schema's version as stored (0: no journal yet); opens it for reading.
    int storedVersion();
    // The oldest version a program must know to use it (0: no journal yet).
    int compatibleVersion();

    // Stores a job as incomplete and gives its id.
    qint64 begin(const JobStart &start, const QDateTime &when = QDateTime::currentDateTimeUtc());
    // Completes it; retried for EndPatienceMs.
    void end(qint64 id, JobOutcome result, const QString &detail, const QStringList &blocks,
             const QString &backup, const QDateTime &when = QDateTime::currentDateTimeUtc());
    // The read-back made after the job (a job may have ended before); retried.
    void setReadBack(qint64 id, const QString &readBack, const QString &detail);

    // The jobs, newest first, each handed to `each` as it is read (false
    // from `each` stops). Nothing is kept in memory.
    void eachJob(const JobFilter &filter, const std::function<bool(const JobRecord &)> &each);
    std::vector<JobRecord> jobs(const JobFilter &filter = {});
    // The jobs that `filter` takes, newest first, after `after` (null: from
    // the newest), at most `rows`; only what a list of jobs shows is read
    // (no values, no read-back detail).
    std::vector<JobRecord> page(const JobFilter &filter, const JobRecord *after, int rows);
    qint64 count(const JobFilter &filter = {});
    std::optional<JobRecord> job(qint64 id);
    // The models of the controllers the journal has seen.
    QStringList models();
    // The backups of the newest `jobs` jobs.
    QStringList recentBackups(int jobs);

private:
    enum class Access { None, Read, Write };
    void open(Access access);
    void connect(Access access);
    void readSchema();
    void ensureWal();
    void migrate();
    void disconnect();
    // Runs `work` until it succeeds, reconnecting between tries, for `patienceMs`.
    void retrying(int patienceMs, const std::function<void()> &work);
    QString where(const JobFilter &filter, const QString &more) const;
    QString select(const JobFilter &filter, bool listOnly, const QString &more) const;
    [[noreturn]] void fail(const QString &what, const QString &why) const;

    JournalLocation m_location;
    std::vector<SchemaStep> m_laterSteps;
    QString m_connection;
    bool m_open = false;
    Access m_access = Access::None;
    bool m_absent = false; // opened for reading, and there is no journal yet
    int m_stored = 0;
    int m_compatible = 0;
};

// The stored text of a row, read back: what the journal's reader and its
// fuzz target share. Columns the row lacks stay empty.
namespace JournalRows {
// The jobs table's columns, in the table's order.
QStringList columnNames();
JobRecord recordFrom(const QSqlRecord &row);
BlockValues valuesFrom(const QString &text);
} // namespace JournalRows
