/*
 * Stores jobs, one row each, in a SQLite file or a PostgreSQL database and reads them back. Calls
 * that touch the database go through open(), which connects, reads the stored schema version,
 * updates an older schema when writing and refuses a journal that needs a newer program. One
 * column table drives the schema, the INSERT and the job SELECTs; recordFrom() reads rows back by
 * column name. m_stored, set by open(), decides what a query may name, so it is used only after
 * that call. begin() stores a job as incomplete and end() completes it.
 */
#include "Journal.h"

#include "ProfileDiff.h"
#include "ProfileStore.h"
#include "ProfileValues.h"

#include <QCoreApplication>
#include <QAtomicInt>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <QVariant>

namespace {

// Fixed width, in UTC, largest unit first: comparing two such texts as text compares the times.
// The ORDER BY, the date filter and the paging rely on that.
const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ");

QString timeText(const QDateTime &when)
{
    return when.toUTC().toString(TimeFormat);
}

QDateTime timeFrom(const QString &text)
{
    QDateTime when = QDateTime::fromString(text, TimeFormat);
    // Parsing gives a local time; this relabels the same clock reading as UTC without shifting it.
    // Converting instead would move each time by the zone's offset.
    when.setTimeSpec(Qt::UTC);
    return when;
}

// The jobs table, one row per column: the name, its declaration, the schema
// version that added it, whether a list of jobs reads it, and what a new job
// stores in it (none: its default, the empty text). CREATE (version 1),
// ALTER TABLE (later versions), INSERT and SELECT all follow from it; a
// row's reading is in recordFrom below, by name. A column of version 1
// never changes.
struct NewJob {
    // References only, so a NewJob must not outlive the arguments of the begin() call that makes
    // it.
    const JobStart &start;
    const QDateTime &when;
};

QString json(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Declared ahead because the column table below calls it.
QString changesText(const std::vector<JobChange> &changes);

struct Column {
    const char *name;
    const char *declaration;
    int since;
    bool listed;
    // A plain function pointer, so the lambdas in the table cannot capture; what they need comes
    // in the NewJob.
    QVariant (*stored)(const NewJob &) = nullptr;
};

const std::vector<Column> &columns()
{
    using J = const NewJob &;
    // "%ID%" is replaced in migrate() by the database's own numbering key. A NOT NULL column of a
    // later version needs a DEFAULT, since ALTER TABLE has to give the rows already there a value.
    static const std::vector<Column> table{
        {"id", "%ID%", 1, true},
        {"started_at", "TEXT NOT NULL", 1, true, [](J j) -> QVariant { return timeText(j.when); }},
        {"ended_at", "TEXT", 1, true, [](J) { return QVariant(); }},
        {"state", "TEXT NOT NULL", 1, true, [](J) -> QVariant { return QStringLiteral("incomplete"); }},
        {"program", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.program; }},
        {"program_version", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.version; }},
        {"workstation", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.workstation; }},
        {"operator", "TEXT NOT NULL", 1, true, [](J j) -> QVariant { return j.start.operatorName; }},
        {"label", "TEXT NOT NULL", 1, true, [](J j) -> QVariant { return j.start.label; }},
        {"manufacturer", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.identity.manufacturer; }},
        {"model", "TEXT NOT NULL", 1, true, [](J j) -> QVariant { return j.start.identity.model; }},
        {"hardware", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.identity.hardwareVersion; }},
        {"firmware", "TEXT NOT NULL", 1, true, [](J j) -> QVariant { return j.start.identity.firmwareVersion; }},
        {"nominal_voltage", "TEXT NOT NULL", 1, false,
         [](J j) -> QVariant { return j.start.identity.nominalVoltage; }},
        {"max_current", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.identity.maxCurrent; }},
        {"values_before", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return json(valuesJson(j.start.before)); }},
        {"values_sent", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return json(valuesJson(j.start.sent)); }},
        {"changes", "TEXT NOT NULL", 1, true,
         [](J j) -> QVariant { return changesText(changesBetween(j.start.before, j.start.sent)); }},
        {"profile_file", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.profileFile; }},
        {"profile_sha256", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.profileSha256; }},
        {"backup", "TEXT NOT NULL", 1, true, [](J j) -> QVariant { return j.start.backup; }},
        {"result", "TEXT NOT NULL", 1, true},
        {"result_detail", "TEXT NOT NULL", 1, false},
        {"blocks", "TEXT NOT NULL", 1, false},
        {"read_back", "TEXT NOT NULL", 1, true},
        {"read_back_detail", "TEXT NOT NULL", 1, false},
        {"checks", "TEXT NOT NULL", 1, false, [](J j) -> QVariant { return j.start.checks; }},
        {"label_folded", "TEXT NOT NULL DEFAULT ''", 2, false,
         [](J j) -> QVariant { return foldedLabel(j.start.label); }},
        {"port", "TEXT NOT NULL DEFAULT ''", 3, false, [](J j) -> QVariant { return j.start.port; }},
    };
    return table;
}

// The columns of schema `version` (and of none newer than this program's).
std::vector<const Column *> columnsOf(int version)
{
    std::vector<const Column *> list;
    // For version 2 this takes the first version's columns and label_folded, but not port.
    for (const Column &c : columns())
        if (c.since <= version)
            list.push_back(&c);
    return list;
}

// Step 2's own work: every stored label folded as the program folds it.
void foldLabels(QSqlDatabase &db)
{
    // Runs inside migrate()'s transaction, so an error thrown here undoes the whole update.
    QSqlQuery read(db);
    // Rows are read one after another without Qt keeping those already passed, which matters for a
    // long journal.
    read.setForwardOnly(true);
    QSqlQuery write(db);
    // Either statement may have failed; the error text of the other one is empty, so joining them
    // shows the right reason.
    if (!read.exec(QStringLiteral("SELECT id, label FROM jobs")) ||
        !write.prepare(QStringLiteral("UPDATE jobs SET label_folded = :folded WHERE id = :id")))
        throw JournalError(read.lastError().text() + write.lastError().text());
    while (read.next()) {
        write.bindValue(QStringLiteral(":folded"), foldedLabel(read.value(1).toString()));
        write.bindValue(QStringLiteral(":id"), read.value(0));
        if (!write.exec())
            throw JournalError(write.lastError().text());
    }
}

// The schema, step by step. A later version adds a step here (a new column
// adds its row above too); nothing of an earlier step changes.
const std::vector<SchemaStep> &steps()
{
    // Built once per process, from the column table and the statements below.
    static const std::vector<SchemaStep> list = [] {
        QStringList first;
        for (const Column *c : columnsOf(1))
            first << QStringLiteral("%1 %2").arg(QLatin1String(c->name), QLatin1String(c->declaration));
        // The loop further down puts each ALTER TABLE in front of its step's statements. Step 2
        // thus has label_folded before foldLabels() fills it, and step 3, empty here, gets one
        // statement that adds port.
        std::vector<SchemaStep> s{
            {1,
             true,
             {QStringLiteral("CREATE TABLE jobs (%1)").arg(first.join(QStringLiteral(", "))),
              QStringLiteral("CREATE INDEX jobs_started ON jobs (started_at)"),
              QStringLiteral("CREATE INDEX jobs_label ON jobs (label)")}},
            // The folded label for searches in every script (breaking: a
            // program that does not fill it would write unsearchable jobs);
            // the list's order and the model filter from an index.
            {2,
             true,
             {QStringLiteral("ALTER TABLE journal_schema ADD COLUMN compatible INTEGER NOT NULL DEFAULT 1"),
              QStringLiteral("CREATE INDEX jobs_order ON jobs (started_at, id)"),
              QStringLiteral("CREATE INDEX jobs_model ON jobs (model)")},
             foldLabels},
            // The serial port each job went through (additive: a program
            // that does not know it leaves it empty).
            {3, false, {}},
        };
        // A column's own step: ALTER TABLE for each column a later version adds.
        for (SchemaStep &step : s)
            for (const Column &c : columns())
                if (c.since == step.version && step.version > 1)
                    step.statements.insert(step.statements.begin(),
                                           QStringLiteral("ALTER TABLE jobs ADD COLUMN %1 %2")
                                               .arg(QLatin1String(c.name), QLatin1String(c.declaration)));
        return s;
    }();
    return list;
}

QString changesText(const std::vector<JobChange> &changes)
{
    // The member names are a stored format shared with changesFrom(): renaming one here would make
    // older rows read back with empty texts. No changes give "[]".
    QJsonArray list;
    for (const JobChange &c : changes)
        list.append(QJsonObject{{QStringLiteral("block"), c.block},
                                {QStringLiteral("field"), c.caption},
                                {QStringLiteral("key"), c.key},
                                {QStringLiteral("before"), c.before},
                                {QStringLiteral("after"), c.after}});
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

std::vector<JobChange> changesFrom(const QString &text)
{
    // Text that is no JSON array, such as the empty text of a missing column, gives an empty list;
    // a missing member gives an empty text.
    std::vector<JobChange> changes;
    for (const QJsonValue &v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        changes.push_back({o.value(QStringLiteral("block")).toString(), o.value(QStringLiteral("field")).toString(),
                           o.value(QStringLiteral("key")).toString(), o.value(QStringLiteral("before")).toString(),
                           o.value(QStringLiteral("after")).toString()});
    }
    return changes;
}

JobOutcome resultFrom(const QString &state, const QString &text)
{
    // The state decides first: until end() has run, the job is incomplete whatever the result
    // column holds.
    if (state != u"complete")
        return JobOutcome::Incomplete;
    // A text outside this list, "failed" itself included, ends as Failed, so a result name this
    // program does not know still shows as a finished job.
    for (JobOutcome r : {JobOutcome::Accepted, JobOutcome::Rejected, JobOutcome::NoAnswer, JobOutcome::PortLost})
        if (resultName(r) == text)
            return r;
    return JobOutcome::Failed;
}

// Qt binds a null text as SQL NULL; every text column but ended_at is NOT NULL.
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// An error that another try would only repeat.
class FinalError : public JournalError {
public:
    using JournalError::JournalError;
};

// Goes by the words of the message: SQLite reports "database is locked" when another connection
// holds it. ensureWal() uses this to tell a wait from a real error.
bool isBusy(const QSqlError &error)
{
    const QString text = error.text();
    return text.contains(QStringLiteral("locked"), Qt::CaseInsensitive) ||
           text.contains(QStringLiteral("busy"), Qt::CaseInsensitive);
}

void pause(int ms)
{
    // Blocks the calling thread for the whole time.
    QThread::msleep(ulong(ms));
}

} // namespace

QString foldedLabel(const QString &label)
{
    // An accented letter may be one character or a letter plus an accent; composing makes both the
    // same, and folding removes the case. Folding can leave parts uncomposed, hence the second
    // pass. Stored labels and search texts must both go through here, so a change would require
    // folding the stored ones again.
    return label.normalized(QString::NormalizationForm_C).toCaseFolded().normalized(QString::NormalizationForm_C);
}

namespace JournalRows {

QStringList columnNames()
{
    QStringList names;
    for (const Column &c : columns())
        names << QLatin1String(c.name);
    return names;
}

BlockValues valuesFrom(const QString &text)
{
    // Reads what valuesJson() wrote. Unreadable or empty text becomes an empty object and so gives
    // no blocks.
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    BlockValues values;
    for (const BlockSpec *block : allBlocks()) {
        // A block that was not stored stays out of the result instead of appearing with zeros.
        if (!object.contains(block->profileSection))
            continue;
        const QJsonObject fields = object.value(block->profileSection).toObject();
        std::vector<int> list;
        // The values go back into the order of the block's fields, whatever their order in the
        // text. A key that is not there reads as 0, so the list keeps one value per field.
        for (const FieldSpec &field : block->fields)
            list.push_back(fields.value(field.profileKey).toInt());
        values[block->code] = list;
    }
    return values;
}

JobRecord recordFrom(const QSqlRecord &row)
{
    // A column that the query did not select, or that an older journal lacks, reads like NULL, as
    // a null text. That lets one reader serve the short list rows, whole records and older
    // schemas.
    auto text = [&row](const char *name) {
        const int at = row.indexOf(QLatin1String(name));
        return at < 0 || row.isNull(at) ? QString() : row.value(at).toString();
    };
    JobRecord r;
    r.id = text("id").toLongLong();
    r.started = timeFrom(text("started_at"));
    // A job that has not ended keeps `ended` at its default.
    if (const QString ended = text("ended_at"); !ended.isEmpty())
        r.ended = timeFrom(ended);
    JobStart &s = r.start;
    s.program = text("program");
    s.version = text("program_version");
    s.workstation = text("workstation");
    s.operatorName = text("operator");
    s.label = text("label");
    s.identity.manufacturer = text("manufacturer");
    s.identity.model = text("model");
    s.identity.hardwareVersion = text("hardware");
    s.identity.firmwareVersion = text("firmware");
    s.identity.nominalVoltage = text("nominal_voltage");
    s.identity.maxCurrent = text("max_current");
    s.before = valuesFrom(text("values_before"));
    s.sent = valuesFrom(text("values_sent"));
    r.changes = changesFrom(text("changes"));
    s.profileFile = text("profile_file");
    s.profileSha256 = text("profile_sha256");
    s.backup = text("backup");
    s.port = text("port");
    r.result = resultFrom(text("state"), text("result"));
    r.resultDetail = text("result_detail");
    const QString blocks = text("blocks");
    // Splitting an empty text would give a list with one empty entry, not an empty list. The line
    // break is the separator end() joins with.
    r.blocks = blocks.isEmpty() ? QStringList() : blocks.split(u'\n');
    r.readBack = text("read_back");
    r.readBackDetail = text("read_back_detail");
    r.checks = text("checks");
    s.checks = r.checks;
    return r;
}

} // namespace JournalRows

// ---- location

JournalLocation JournalLocation::standard()
{
    JournalLocation l;
    l.file = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal.sqlite");
    return l;
}

JournalLocation JournalLocation::parse(const QString &text)
{
    // Asks for "://", so a path with a drive letter, like C:\journal.sqlite, counts as a file. A
    // URL of another scheme does match here and is refused by the next pattern, instead of
    // becoming a file with an odd name.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (!scheme.match(text).hasMatch()) {
        if (text.isEmpty())
            throw JournalError(QCoreApplication::translate("Journal", "--journal wants a postgresql:// URL or a SQLite file"));
        JournalLocation l;
        // Made absolute now, so a later change of the working directory does not point to another
        // file.
        l.file = QFileInfo(text).absoluteFilePath();
        return l;
    }
    // The groups are user, host, port and database: user@host:5433/dbname gives "user", "host",
    // "5433" and "dbname". User and port may be left out; anything after "?" or "#" is refused.
    static const QRegularExpression url(
        QStringLiteral("^postgres(?:ql)?://(?:([^@/]*)@)?([^/:@]*)(?::([0-9]{1,5}))?/([^/?#]+)$"));
    const QRegularExpressionMatch m = url.match(text);
    if (!m.hasMatch())
        throw JournalError(QCoreApplication::translate("Journal", "'%1' is no journal URL: postgresql://user@host[:port]/dbname").arg(text));
    JournalLocation l;
    l.kind = Kind::PostgreSQL;
    // Tested before decoding, so a colon that belongs to the user name can still be written as
    // %3A.
    const QString user = m.captured(1);
    if (user.contains(u':'))
        throw JournalError(QCoreApplication::translate("Journal", "the journal URL must not carry a password; put it in ~/.pgpass or "
                                          "PGPASSWORD"));
    // Decoding comes after the split, so an escaped "/" in a database name does not cut the URL in
    // the wrong place.
    auto decode = [](const QString &part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    l.user = decode(user);
    l.host = decode(m.captured(2));
    l.database = decode(m.captured(4));
    if (!m.captured(3).isEmpty()) {
        l.port = m.captured(3).toInt();
        // The pattern lets five digits through, up to 99999, so the range is checked here.
        if (l.port < 1 || l.port > 65535)
            throw JournalError(QCoreApplication::translate("Journal", "'%1': the port is outside 1 to 65535").arg(text));
    }
    return l;
}

QString JournalLocation::describe() const
{
    if (kind == Kind::SQLite)
        return QDir::toNativeSeparators(file);
    // The parts are encoded again, which keeps the text in the form parse() reads. A port that is
    // not above 0 is left out, just as connect() does not set it.
    QString text = QStringLiteral("postgresql://");
    if (!user.isEmpty())
        text += QString::fromUtf8(QUrl::toPercentEncoding(user)) + u'@';
    text += QString::fromUtf8(QUrl::toPercentEncoding(host));
    if (port > 0)
        text += u':' + QString::number(port);
    return text + u'/' + QString::fromUtf8(QUrl::toPercentEncoding(database));
}

// ---- values

BlockValues blockValues(const ProfileFields &values, const std::vector<BlockCode> &blocks)
{
    BlockValues result;
    for (BlockCode code : blocks) {
        std::vector<int> list;
        // The position in a list is the field's row in its BlockSpec. valuesJson(), valuesFrom()
        // and changesBetween() count on that order.
        for (std::size_t row = 0; row < blockSpec(code).fields.size(); ++row)
            list.push_back(values.profileValue(code, int(row)));
        result[code] = list;
    }
    return result;
}

std::vector<JobChange> changesBetween(const BlockValues &before, const BlockValues &sent)
{
    ProfileValues left;
    ProfileValues right;
    for (const auto &[code, list] : sent) {
        const auto old = before.find(code);
        // Without an earlier value there is nothing to compare with, so a block that was sent but
        // not read before adds no change.
        if (old == before.end())
            continue;
        for (std::size_t row = 0; row < list.size(); ++row) {
            // The earlier list must be at least as long as the one sent: at() throws when a row is
            // missing.
            left.setProfileValue(code, int(row), old->second.at(row));
            right.setProfileValue(code, int(row), list[row]);
        }
    }
    std::vector<JobChange> changes;
    // Both sides hold just the blocks known before and after, so blocks that were not sent cannot
    // show up as differences. The key keeps its section, in the form "[section] key".
    for (const FieldDifference &d : compareProfiles(left, right))
        changes.push_back({d.blockName, d.caption, QStringLiteral("[%1] %2").arg(d.section, d.key), d.left, d.right});
    return changes;
}

QJsonObject valuesJson(const BlockValues &values)
{
    QJsonObject object;
    for (const auto &[code, list] : values) {
        const BlockSpec &block = blockSpec(code);
        QJsonObject fields;
        // Stops at the shorter of the two, so a value without a field is not stored. Naming the
        // values by key lets them be read back even if the order of the fields changes.
        for (std::size_t row = 0; row < list.size() && row < block.fields.size(); ++row)
            fields.insert(block.fields[row].profileKey, list[row]);
        object.insert(block.profileSection, fields);
    }
    return object;
}

QString resultName(JobOutcome result)
{
    // These names are stored in the result column and compared by resultFrom(), so they are not
    // translated. A changed name would turn rows already stored into "failed".
    switch (result) {
    case JobOutcome::Incomplete: return QStringLiteral("incomplete");
    case JobOutcome::Accepted: return QStringLiteral("accepted");
    case JobOutcome::Rejected: return QStringLiteral("rejected");
    case JobOutcome::NoAnswer: return QStringLiteral("no answer");
    case JobOutcome::PortLost: return QStringLiteral("port lost");
    case JobOutcome::Failed: return QStringLiteral("failed");
    }
    return {};
}

// ---- the database

Journal::Journal(JournalLocation location, std::vector<SchemaStep> laterSteps)
    : m_location(std::move(location)), m_laterSteps(std::move(laterSteps))
{
    // Qt keeps connections in one list by name, so two Journal objects with the same name would
    // take over each other's connection. The counter only has to give different numbers, which a
    // relaxed add does.
    static QAtomicInt count;
    m_connection = QStringLiteral("torvik-journal-%1").arg(count.fetchAndAddRelaxed(1));
}

Journal::~Journal()
{
    disconnect();
}

int Journal::version() const
{
    // Takes the last later step as the newest, so the steps passed in must be in ascending order.
    return m_laterSteps.empty() ? SchemaVersion : m_laterSteps.back().version;
}

// Always throws, so the code after a call to it does not run.
void Journal::fail(const QString &what, const QString &why) const
{
    throw JournalError(QCoreApplication::translate("Journal", "journal %1: %2: %3").arg(m_location.describe(), what, why));
}

void Journal::disconnect()
{
    m_open = false;
    m_access = Access::None;
    m_absent = false;
    if (QSqlDatabase::contains(m_connection)) {
        // `false` keeps Qt from opening the connection just to close it. The temporary object is
        // gone by the end of the line, as removeDatabase() needs: no copy may still be in use.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void Journal::connect(Access access)
{
    const bool sqlite = m_location.kind == JournalLocation::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
#ifdef Q_OS_WIN
    // Debian has no libpq for Windows: the Windows build records into SQLite only.
    if (!sqlite)
        fail(QStringLiteral("opening"), QStringLiteral("this Windows build has no PostgreSQL driver; give a SQLite file instead"));
#endif
    if (!QSqlDatabase::isDriverAvailable(driver))
        fail(QStringLiteral("opening"), QStringLiteral("Qt's %1 driver is not installed").arg(driver));
    // The name must be free, which is why open() calls disconnect() before it gets here.
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connection);
    if (sqlite) {
        if (access == Access::Read) {
            // Reading creates nothing: no journal yet is no jobs yet.
            if (!QFileInfo(m_location.file).isFile()) {
                // The connection stays closed. readSchema() then reports version 0, and the
                // reading methods return nothing before they run a query.
                m_absent = true;
                return;
            }
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=15000"));
        } else {
            const QString folder = QFileInfo(m_location.file).absolutePath();
            if (!QDir().mkpath(folder))
                fail(QStringLiteral("opening"), QStringLiteral("the folder %1 cannot be created").arg(folder));
            // Another program writing at the same time makes this one wait, not fail.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        }
        db.setDatabaseName(m_location.file);
    } else {
        db.setDatabaseName(m_location.database);
        db.setHostName(m_location.host);
        db.setUserName(m_location.user);
        if (m_location.port > 0)
            db.setPort(m_location.port);
        // A shop's server that is away costs a write seconds, not minutes.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    }
    if (!db.open())
        fail(QStringLiteral("opening"), db.lastError().text());
    // SQLite reads the file only with the first statement, so open() can succeed on a journal that
    // cannot be read. This small query finds that out while there is still another way to try.
    if (sqlite && access == Access::Read && !QSqlQuery(db).exec(QStringLiteral("SELECT 1 FROM sqlite_master LIMIT 1"))) {
        // A journal in WAL mode whose folder this user may not write, and
        // whose shared-memory file is not there (no program has it open):
        // SQLite cannot make that file, so the journal is read as a file
        // nobody changes while it is read.
        db.close();
        // "immutable" can only be given in a file URI, hence the URI option and the encoded path:
        // a "?" in a folder name would otherwise start the parameters.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=15000"));
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(m_location.file).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?immutable=1"));
        if (!db.open())
            fail(QStringLiteral("opening"), db.lastError().text());
    }
    QSqlQuery q(db);
    // "already exists, skipping" and the like stay off the user's screen.
    if (!sqlite && !q.exec(QStringLiteral("SET client_min_messages TO WARNING")))
        fail(QStringLiteral("opening"), q.lastError().text());
    // NORMAL: a commit does not wait for the disk, and a crash still leaves
    // every committed job whole (a per-connection setting: nothing is written).
    if (sqlite && access == Access::Write && !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        fail(QStringLiteral("opening"), q.lastError().text());
}

// The stored version and the oldest a program must know, without a lock;
// a database without the schema table holds no journal yet.
void Journal::readSchema()
{
    // Version 0 stands for no journal, whether the file, the table or its row is missing.
    m_stored = 0;
    m_compatible = 0;
    if (m_absent)
        return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // The table may appear between the two looks: another program made it.
    if (!q.exec(QStringLiteral("SELECT * FROM journal_schema"))) {
        // Tells a missing table, which is no error, from a query that failed for another reason.
        if (!db.tables().contains(QStringLiteral("journal_schema")))
            return;
        if (!q.exec(QStringLiteral("SELECT * FROM journal_schema")))
            fail(QStringLiteral("opening"), q.lastError().text());
    }
    if (!q.next())
        return;
    const QSqlRecord row = q.record();
    m_stored = row.value(QStringLiteral("version")).toInt();
    // The query takes every column because a schema 1 table has no "compatible" yet; such a
    // journal can be read by a program that knows version 1.
    const int compatible = row.indexOf(QStringLiteral("compatible"));
    m_compatible = compatible < 0 ? 1 : row.value(compatible).toInt();
}

// WAL: readers never block the writer. Switching needs the database to
// itself, which SQLite does not wait for: several programs opening a new
// journal at once try again until one has switched it.
void Journal::ensureWal()
{
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    QElapsedTimer clock;
    clock.start();
    // The pauses are 10, 20, 40, 80 and 160 ms, then 200 ms each time.
    for (int wait = 10;; wait = std::min(wait * 2, 200)) {
        // The statement answers with the mode now in force, so it can run without an error and
        // still not have switched; only the answer "wal" counts.
        if (q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next() &&
            q.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) == 0)
            return;
        // An error that waiting cannot cure ends the loop at once.
        if (!isBusy(q.lastError()) && q.lastError().isValid())
            fail(QStringLiteral("opening"), q.lastError().text());
        if (clock.elapsed() > 15000)
            fail(QStringLiteral("opening"), q.lastError().isValid() ? q.lastError().text()
                                                                    : QStringLiteral("WAL mode cannot be set"));
        // Ends the statement before the pause, so it holds nothing while another program tries to
        // switch.
        q.finish();
        pause(wait);
    }
}

void Journal::open(Access access)
{
    // No journal yet (no file, no schema) is looked for again: another
    // program may have made it since.
    if (m_open && !m_absent && m_stored > 0 && (m_access == access || m_access == Access::Write))
        return;
    // A connection opened for writing also serves reads, but one opened for reading is replaced
    // before the first write.
    disconnect();
    try {
        connect(access);
        const bool sqlite = m_location.kind == JournalLocation::Kind::SQLite;
        if (sqlite && access == Access::Write)
            ensureWal();
        // Reading the version first means a journal that is up to date goes through no update
        // transaction.
        readSchema();
        // Opening for reading leaves an older schema as it is; select() and where() then keep to
        // what it has.
        if (access == Access::Write && m_stored < version())
            migrate();
        // A newer journal is fine as long as its newer steps are additive. With version 5 and
        // compatible 2, a program that knows 3 goes on; with compatible 4 it stops here.
        if (m_compatible > version())
            fail(QStringLiteral("opening"),
                 QCoreApplication::translate("Journal",
                                             "its schema version %1 needs a program that knows schema version %2 "
                                             "or newer; this one knows %3")
                     .arg(m_stored)
                     .arg(m_compatible)
                     .arg(version()));
    } catch (...) {
        disconnect();
        throw;
    }
    // Set only after the checks, so a refused or half-opened journal is not taken for an open one
    // by the next call.
    m_open = true;
    m_access = access;
}

void Journal::migrate()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const bool sqlite = m_location.kind == JournalLocation::Kind::SQLite;
    QSqlQuery q(db);
    // Turns a failed statement into an exception, which leads to the ROLLBACK below.
    auto exec = [&q, this](const QString &statement) {
        if (!q.exec(statement))
            fail(QStringLiteral("setting up"), q.lastError().text());
    };
    // One program at a time sets up or updates the schema; the others wait
    // and then find it done.
    exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    try {
        // The lock belongs to the transaction, so COMMIT or ROLLBACK frees it. Programs keep each
        // other out only if they use the same number.
        if (!sqlite)
            exec(QStringLiteral("SELECT pg_advisory_xact_lock(7418263)"));
        // Also makes the next read succeed: in PostgreSQL a query on a missing table would spoil
        // the whole transaction.
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS journal_schema (version INTEGER NOT NULL)"));
        // Read again now that the lock is held: another program may have finished the update
        // during the wait, and then the loop skips the steps it did.
        readSchema();
        // Version 0 may mean an empty table or a row that holds 0. Counting the rows avoids
        // inserting a second one, as the UPDATE below has no WHERE.
        const bool stored = m_stored > 0 || [&] {
            exec(QStringLiteral("SELECT COUNT(*) FROM journal_schema"));
            return q.next() && q.value(0).toInt() > 0;
        }();
        int compatible = std::max(m_compatible, 1);
        // Both forms number the rows in ascending order, which the list uses to order jobs of the
        // same time.
        const QString id = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                  : QStringLiteral("BIGSERIAL PRIMARY KEY");
        std::vector<const SchemaStep *> all;
        for (const SchemaStep &step : steps())
            all.push_back(&step);
        // Later steps come behind the built-in ones, because the loop expects ascending versions.
        for (const SchemaStep &step : m_laterSteps)
            all.push_back(&step);
        int version = m_stored;
        if (!stored)
            exec(QStringLiteral("INSERT INTO journal_schema (version) VALUES (0)"));
        for (const SchemaStep *step : all) {
            // Skips what the journal already has: at version 2, only step 3 and later ones run.
            if (step->version <= version)
                continue;
            for (const QString &statement : step->statements)
                exec(QString(statement).replace(QStringLiteral("%ID%"), id));
            // Runs after the step's statements, since it fills columns they have just added.
            if (step->fill) {
                try {
                    step->fill(db);
                } catch (const JournalError &error) {
                    fail(QStringLiteral("setting up"), error.text());
                }
            }
            // A new journal goes through 1, 2 and 3. Steps 1 and 2 are breaking and step 3 is not,
            // so it ends with version 3 and compatible 2.
            version = step->version;
            if (step->breaking)
                compatible = version;
        }
        if (version > m_stored) {
            // Looked up only now, because step 2 adds the column during this same update.
            const bool hasCompatible = QSqlRecord(db.record(QStringLiteral("journal_schema")))
                                           .indexOf(QStringLiteral("compatible")) >= 0;
            exec(hasCompatible ? QStringLiteral("UPDATE journal_schema SET version = %1, compatible = %2")
                                     .arg(version)
                                     .arg(compatible)
                               : QStringLiteral("UPDATE journal_schema SET version = %1").arg(version));
        }
        exec(QStringLiteral("COMMIT"));
        // Brings m_stored and m_compatible up to date for the check in open() and the queries
        // after it.
        readSchema();
    } catch (...) {
        // Called on the query itself, not through exec(), so a failing ROLLBACK does not replace
        // the error that led here.
        q.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void Journal::retrying(int patienceMs, const std::function<void()> &work)
{
    // `work` may run several times and must come to the same result each time. The updates passed
    // in do: they set fixed values in the row of one id.
    QElapsedTimer clock;
    clock.start();
    // The pauses double from 100 ms up to 2000 ms.
    for (int wait = 100;; wait = std::min(wait * 2, 2000)) {
        try {
            // Inside the try, so a failed connection is tried again like a failed statement.
            open(Access::Write);
            work();
            // Reached only when both the opening and the work went through.
            return;
        } catch (const FinalError &) {
            // Has to stand before the JournalError handler, which would also catch it, being its
            // base class.
            throw;
        } catch (const JournalError &) {
            // Gives up when the next pause would pass the limit. With 1000 ms and attempts that
            // fail at once, it waits 100, 200 and 400, and then 700 + 800 is too much. An attempt
            // already running is not cut short.
            if (clock.elapsed() + wait > patienceMs)
                throw;
        }
        // A server that restarted, a lock held past the busy time-out: a
        // new connection after a pause.
        disconnect();
        pause(wait);
    }
}

int Journal::storedVersion()
{
    // Opens for reading, so asking for the version neither creates nor updates a journal.
    open(Access::Read);
    return m_stored;
}

int Journal::compatibleVersion()
{
    open(Access::Read);
    return m_compatible;
}

qint64 Journal::begin(const JobStart &s, const QDateTime &when)
{
    // Tried once, without retrying(): a repeated INSERT could store the same job twice.
    open(Access::Write);
    QStringList names;
    QStringList values;
    const NewJob job{s, when};
    std::vector<std::pair<QString, QVariant>> bindings;
    for (const Column *c : columnsOf(SchemaVersion)) {
        // The database numbers the job itself. The other columns without a `stored` function get
        // an empty text, since they are NOT NULL and have no default.
        if (!c->stored && QLatin1String(c->name) == u"id")
            continue;
        const QString name = QLatin1String(c->name);
        names << name;
        // The placeholder has the column's name, so names, placeholders and bindings cannot get
        // out of step.
        values << u':' + name;
        QVariant value = c->stored ? c->stored(job) : QVariant(QString());
        // Qt binds a null text as SQL NULL; only ended_at may be NULL.
        if (name != u"ended_at" && (!value.isValid() || value.toString().isNull()))
            value = QStringLiteral("");
        bindings.emplace_back(u':' + name, value);
    }
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // RETURNING gives the new id in the same statement, for SQLite and PostgreSQL alike.
    q.prepare(QStringLiteral("INSERT INTO jobs (%1) VALUES (%2) RETURNING id")
                  .arg(names.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    for (const auto &[name, value] : bindings)
        q.bindValue(name, value);
    if (!q.exec() || !q.next())
        fail(QStringLiteral("recording a job"), q.lastError().text());
    return q.value(0).toLongLong();
}

void Journal::end(qint64 id, JobOutcome result, const QString &detail, const QStringList &blocks, const QString &backup,
                  const QDateTime &when)
{
    retrying(EndPatienceMs, [&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        // State, time and result change in one statement, so no reader sees a complete job without
        // its result. The backup column is touched only when a path is given; otherwise the one
        // from begin() stays.
        q.prepare(QStringLiteral("UPDATE jobs SET ended_at = :ended, state = 'complete', result = :result,"
                                 " result_detail = :detail, blocks = :blocks%1 WHERE id = :id")
                      .arg(backup.isEmpty() ? QString() : QStringLiteral(", backup = :backup")));
        q.bindValue(QStringLiteral(":ended"), timeText(when));
        q.bindValue(QStringLiteral(":result"), resultName(result));
        q.bindValue(QStringLiteral(":detail"), bound(detail));
        q.bindValue(QStringLiteral(":blocks"), bound(blocks.join(u'\n')));
        // Bound under the same condition that puts the placeholder into the statement.
        if (!backup.isEmpty())
            q.bindValue(QStringLiteral(":backup"), backup);
        q.bindValue(QStringLiteral(":id"), id);
        if (!q.exec())
            fail(QStringLiteral("completing job %1").arg(id), q.lastError().text());
        // No row has this id, and another try would find the same, so the error is one that
        // retrying() passes on at once.
        if (q.numRowsAffected() != 1)
            throw FinalError(QCoreApplication::translate("Journal", "journal %1: completing job %2: no such job")
                                 .arg(m_location.describe())
                                 .arg(id));
    });
}

void Journal::setReadBack(qint64 id, const QString &readBack, const QString &detail)
{
    // Touches only the two read-back columns, so it works before and after end().
    retrying(EndPatienceMs, [&] {
        QSqlQuery q(QSqlDatabase::database(m_connection, false));
        q.prepare(QStringLiteral("UPDATE jobs SET read_back = :readBack, read_back_detail = :detail WHERE id = :id"));
        q.bindValue(QStringLiteral(":readBack"), bound(readBack));
        q.bindValue(QStringLiteral(":detail"), bound(detail));
        q.bindValue(QStringLiteral(":id"), id);
        if (!q.exec())
            fail(QStringLiteral("recording the read-back of job %1").arg(id), q.lastError().text());
    });
}

namespace {

QString likePattern(const QString &text)
{
    QString pattern = text;
    // The escape sign is doubled first; done later, it would double the signs just added for "%"
    // and "_". "50%_a" becomes "%50!%!_a%", which finds the text anywhere in a label. The sign
    // must match ESCAPE in where().
    pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
    return u'%' + pattern + u'%';
}

void bindFilter(QSqlQuery &q, const JobFilter &filter, bool folded)
{
    // The conditions here must mirror those in where(), so that each placeholder in the statement
    // gets its value. `folded` follows the same version test that picks the column there.
    if (!filter.label.isEmpty())
        q.bindValue(QStringLiteral(":label"),
                    likePattern(folded ? foldedLabel(filter.label) : filter.label.toLower()));
    if (!filter.model.isEmpty())
        q.bindValue(QStringLiteral(":model"), filter.model);
    // The day begins at local midnight and is then turned into UTC, like the stored times.
    if (filter.since.isValid())
        q.bindValue(QStringLiteral(":since"), timeText(filter.since.startOfDay()));
    // The last day counts in full: the limit is the start of the day after, compared with "<".
    // Going by the calendar also fits days of 23 or 25 hours.
    if (filter.until.isValid())
        q.bindValue(QStringLiteral(":until"), timeText(filter.until.addDays(1).startOfDay()));
}

} // namespace

// " WHERE ..." for the filter and `more`, or nothing.
QString Journal::where(const JobFilter &filter, const QString &more) const
{
    // Only placeholders go into the text; bindFilter() supplies the values.
    QStringList terms;
    // A journal no program of schema 2 has written yet has no folded label.
    if (!filter.label.isEmpty())
        terms << (m_stored >= 2 ? QStringLiteral("label_folded LIKE :label ESCAPE '!'")
                                : QStringLiteral("LOWER(label) LIKE :label ESCAPE '!'"));
    if (!filter.model.isEmpty())
        terms << QStringLiteral("model = :model");
    if (filter.since.isValid())
        terms << QStringLiteral("started_at >= :since");
    if (filter.until.isValid())
        terms << QStringLiteral("started_at < :until");
    if (!more.isEmpty())
        terms << more;
    return terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

// SELECT ... FROM jobs WHERE (the filter) [AND more], newest first [LIMIT]:
// the columns this program and the journal both know.
QString Journal::select(const JobFilter &filter, bool listOnly, const QString &more) const
{
    QStringList names;
    // Stops at the older of the two: a journal at version 2 is not asked for port, and a newer one
    // is not asked for columns unknown here. recordFrom() leaves what is missing empty.
    for (const Column *c : columnsOf(std::min(m_stored, SchemaVersion)))
        if (c->listed || !listOnly)
            names << QLatin1String(c->name);
    // The id settles the order of jobs with the same time. page() needs that fixed order to go on
    // without gaps or repeats.
    QString statement = QStringLiteral("SELECT %1 FROM jobs").arg(names.join(QStringLiteral(", "))) +
                        where(filter, more) + QStringLiteral(" ORDER BY started_at DESC, id DESC");
    // A limit of 0 or less means no limit.
    if (filter.limit > 0)
        statement += QStringLiteral(" LIMIT %1").arg(filter.limit);
    return statement;
}

void Journal::eachJob(const JobFilter &filter, const std::function<bool(const JobRecord &)> &each)
{
    open(Access::Read);
    // There may be no open connection in this case, so it has to return before making a query.
    if (m_stored == 0)
        return;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(select(filter, false, {}));
    bindFilter(q, filter, m_stored >= 2);
    if (!q.exec())
        fail(QStringLiteral("reading"), q.lastError().text());
    // Jobs are handed over one by one until `each` returns false. It must not write to this
    // Journal: a switch from reading to writing closes the connection this query still runs on.
    while (q.next())
        if (!each(JournalRows::recordFrom(q.record())))
            break;
}

std::vector<JobRecord> Journal::jobs(const JobFilter &filter)
{
    std::vector<JobRecord> records;
    eachJob(filter, [&records](const JobRecord &r) {
        records.push_back(r);
        return true;
    });
    return records;
}

std::vector<JobRecord> Journal::page(const JobFilter &filter, const JobRecord *after, int rows)
{
    open(Access::Read);
    std::vector<JobRecord> records;
    if (m_stored == 0)
        return records;
    JobFilter limited = filter;
    // The page size replaces whatever limit the filter had.
    limited.limit = rows;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // Goes on from the last row shown, not from a row count: after a job with time T and id 7 come
    // the earlier ones and those of time T with id 6 or lower. Jobs added at the top meanwhile do
    // not shift the page.
    q.prepare(select(limited, true,
                     after ? QStringLiteral("(started_at < :after OR (started_at = :after2 AND id < :afterId))")
                           : QString()));
    bindFilter(q, filter, m_stored >= 2);
    if (after) {
        // The record's time came from a text with milliseconds, so it turns back into exactly the
        // stored text, which the "=" in the condition needs.
        q.bindValue(QStringLiteral(":after"), timeText(after->started));
        q.bindValue(QStringLiteral(":after2"), timeText(after->started));
        q.bindValue(QStringLiteral(":afterId"), after->id);
    }
    if (!q.exec())
        fail(QStringLiteral("reading"), q.lastError().text());
    while (q.next())
        records.push_back(JournalRows::recordFrom(q.record()));
    return records;
}

qint64 Journal::count(const JobFilter &filter)
{
    open(Access::Read);
    if (m_stored == 0)
        return 0;
    // Counts every job the filter matches; its limit is not used.
    const QString statement = QStringLiteral("SELECT COUNT(*) FROM jobs") + where(filter, {});
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(statement);
    bindFilter(q, filter, m_stored >= 2);
    if (!q.exec() || !q.next())
        fail(QStringLiteral("reading"), q.lastError().text());
    return q.value(0).toLongLong();
}

std::optional<JobRecord> Journal::job(qint64 id)
{
    open(Access::Read);
    if (m_stored == 0)
        return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // An empty filter adds no condition of its own, so the id alone decides, and the record comes
    // with its details.
    QString statement = select({}, false, QStringLiteral("id = :id"));
    q.prepare(statement);
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        fail(QStringLiteral("reading"), q.lastError().text());
    // No job with this id is an ordinary answer, not an error.
    if (!q.next())
        return std::nullopt;
    return JournalRows::recordFrom(q.record());
}

QStringList Journal::models()
{
    open(Access::Read);
    QStringList list;
    if (m_stored == 0)
        return list;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    // The exact spellings stored, as the model filter compares with "=".
    if (!q.exec(QStringLiteral("SELECT DISTINCT model FROM jobs ORDER BY model")))
        fail(QStringLiteral("reading"), q.lastError().text());
    while (q.next())
        list << q.value(0).toString();
    return list;
}

QStringList Journal::recentBackups(int jobs)
{
    open(Access::Read);
    QStringList list;
    if (m_stored == 0)
        return list;
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    // The limit counts jobs, not paths: of 20 jobs, 5 without a backup leave 15 paths. A path used
    // by two jobs appears twice.
    if (!q.exec(QStringLiteral("SELECT backup FROM jobs ORDER BY started_at DESC, id DESC LIMIT %1").arg(jobs)))
        fail(QStringLiteral("reading"), q.lastError().text());
    while (q.next())
        if (const QString path = q.value(0).toString(); !path.isEmpty())
            list << path;
    return list;
}
