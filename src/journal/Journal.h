#pragma once

#include "BlockSpec.h"
#include "ControllerInfo.h"
#include "Errors.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <map>
#include <optional>
#include <vector>

class ProfileFields;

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
    QString label;      // part of the label, any case
    QString model;      // the controller's model, exactly
    QDate since;        // local dates, inclusive
    QDate until;
    int limit = 0;      // 0: all
};

// The journal: opened on first use, never before. Every write is one
// statement or one transaction, so another program writing at the same
// time (the window and a script, two benches) waits its turn instead of
// failing: SQLite in WAL mode with a busy time-out, PostgreSQL's own locks.
// The schema carries its version; an older journal is brought up to date on
// opening, a newer one is refused.
class Journal {
public:
    static constexpr int SchemaVersion = 1;

    explicit Journal(JournalLocation location = JournalLocation::standard());
    ~Journal();
    Journal(const Journal &) = delete;
    Journal &operator=(const Journal &) = delete;

    const JournalLocation &location() const { return m_location; }
    bool isOpen() const { return m_open; }

    // The schema's version as stored (0: a new database); opens it.
    int storedVersion();

    // Stores a job as incomplete and gives its id.
    qint64 begin(const JobStart &start, const QDateTime &when = QDateTime::currentDateTimeUtc());
    // Completes it.
    void end(qint64 id, JobOutcome result, const QString &detail, const QStringList &blocks,
             const QString &backup, const QDateTime &when = QDateTime::currentDateTimeUtc());
    // The read-back made after the job (a job may have ended before).
    void setReadBack(qint64 id, const QString &readBack, const QString &detail);

    std::vector<JobRecord> jobs(const JobFilter &filter = {});
    std::optional<JobRecord> job(qint64 id);
    // The models of the controllers the journal has seen.
    QStringList models();

private:
    void open();
    void migrate();
    [[noreturn]] void fail(const QString &what, const QString &why) const;

    JournalLocation m_location;
    QString m_connection;
    bool m_open = false;
};
