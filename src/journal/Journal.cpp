#include "Journal.h"

#include "ProfileDiff.h"
#include "ProfileStore.h"
#include "ProfileValues.h"

#include <QCoreApplication>
#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QVariant>

namespace {

const QString TimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ");

QString timeText(const QDateTime &when)
{
    return when.toUTC().toString(TimeFormat);
}

QDateTime timeFrom(const QString &text)
{
    QDateTime when = QDateTime::fromString(text, TimeFormat);
    when.setTimeSpec(Qt::UTC);
    return when;
}

// The schema, step by step: step n brings version n-1 to n. "%ID%" is the
// key column as each database spells it. A later version adds a step here;
// nothing of an earlier step changes.
struct Migration {
    int version;
    std::vector<const char *> statements;
};

const std::vector<Migration> &migrations()
{
    static const std::vector<Migration> steps{
        {1,
         {"CREATE TABLE jobs ("
          " id %ID%,"
          " started_at TEXT NOT NULL, ended_at TEXT, state TEXT NOT NULL,"
          " program TEXT NOT NULL, program_version TEXT NOT NULL, workstation TEXT NOT NULL,"
          " operator TEXT NOT NULL, label TEXT NOT NULL,"
          " manufacturer TEXT NOT NULL, model TEXT NOT NULL, hardware TEXT NOT NULL, firmware TEXT NOT NULL,"
          " nominal_voltage TEXT NOT NULL, max_current TEXT NOT NULL,"
          " values_before TEXT NOT NULL, values_sent TEXT NOT NULL, changes TEXT NOT NULL,"
          " profile_file TEXT NOT NULL, profile_sha256 TEXT NOT NULL, backup TEXT NOT NULL,"
          " result TEXT NOT NULL, result_detail TEXT NOT NULL, blocks TEXT NOT NULL,"
          " read_back TEXT NOT NULL, read_back_detail TEXT NOT NULL, checks TEXT NOT NULL)",
          "CREATE INDEX jobs_started ON jobs (started_at)",
          "CREATE INDEX jobs_label ON jobs (label)"}},
    };
    return steps;
}


BlockValues valuesFrom(const QString &text)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    BlockValues values;
    for (const BlockSpec *block : allBlocks()) {
        if (!object.contains(block->profileSection))
            continue;
        const QJsonObject fields = object.value(block->profileSection).toObject();
        std::vector<int> list;
        for (const FieldSpec &field : block->fields)
            list.push_back(fields.value(field.profileKey).toInt());
        values[block->code] = list;
    }
    return values;
}

QString changesText(const std::vector<JobChange> &changes)
{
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
    if (state != u"complete")
        return JobOutcome::Incomplete;
    for (JobOutcome r : {JobOutcome::Accepted, JobOutcome::Rejected, JobOutcome::NoAnswer, JobOutcome::PortLost})
        if (resultName(r) == text)
            return r;
    return JobOutcome::Failed;
}

const char *const Columns =
    "id, started_at, ended_at, state, program, program_version, workstation, operator, label, manufacturer, model,"
    " hardware, firmware, nominal_voltage, max_current, values_before, values_sent, changes, profile_file,"
    " profile_sha256, backup, result, result_detail, blocks, read_back, read_back_detail, checks";

// Qt binds a null text as SQL NULL; every text column is NOT NULL.
QString bound(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

JobRecord recordFrom(const QSqlQuery &q)
{
    int n = 0;
    auto next = [&q, &n] { return q.value(n++); };
    JobRecord r;
    r.id = next().toLongLong();
    r.started = timeFrom(next().toString());
    const QVariant ended = next();
    if (!ended.isNull() && !ended.toString().isEmpty())
        r.ended = timeFrom(ended.toString());
    const QString state = next().toString();
    JobStart &s = r.start;
    s.program = next().toString();
    s.version = next().toString();
    s.workstation = next().toString();
    s.operatorName = next().toString();
    s.label = next().toString();
    s.identity.manufacturer = next().toString();
    s.identity.model = next().toString();
    s.identity.hardwareVersion = next().toString();
    s.identity.firmwareVersion = next().toString();
    s.identity.nominalVoltage = next().toString();
    s.identity.maxCurrent = next().toString();
    s.before = valuesFrom(next().toString());
    s.sent = valuesFrom(next().toString());
    r.changes = changesFrom(next().toString());
    s.profileFile = next().toString();
    s.profileSha256 = next().toString();
    s.backup = next().toString();
    r.result = resultFrom(state, next().toString());
    r.resultDetail = next().toString();
    const QString blocks = next().toString();
    r.blocks = blocks.isEmpty() ? QStringList() : blocks.split(u'\n');
    r.readBack = next().toString();
    r.readBackDetail = next().toString();
    r.checks = next().toString();
    return r;
}

} // namespace

// ---- location

JournalLocation JournalLocation::standard()
{
    JournalLocation l;
    l.file = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/journal.sqlite");
    return l;
}

JournalLocation JournalLocation::parse(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (!scheme.match(text).hasMatch()) {
        if (text.isEmpty())
            throw JournalError(QCoreApplication::translate("Journal", "--journal wants a postgresql:// URL or a SQLite file"));
        JournalLocation l;
        l.file = QFileInfo(text).absoluteFilePath();
        return l;
    }
    static const QRegularExpression url(
        QStringLiteral("^postgres(?:ql)?://(?:([^@/]*)@)?([^/:@]*)(?::([0-9]{1,5}))?/([^/?#]+)$"));
    const QRegularExpressionMatch m = url.match(text);
    if (!m.hasMatch())
        throw JournalError(QCoreApplication::translate("Journal", "'%1' is no journal URL: postgresql://user@host[:port]/dbname").arg(text));
    JournalLocation l;
    l.kind = Kind::PostgreSQL;
    const QString user = m.captured(1);
    if (user.contains(u':'))
        throw JournalError(QCoreApplication::translate("Journal", "the journal URL must not carry a password; put it in ~/.pgpass or "
                                          "PGPASSWORD"));
    auto decode = [](const QString &part) { return QUrl::fromPercentEncoding(part.toUtf8()); };
    l.user = decode(user);
    l.host = decode(m.captured(2));
    l.database = decode(m.captured(4));
    if (!m.captured(3).isEmpty()) {
        l.port = m.captured(3).toInt();
        if (l.port < 1 || l.port > 65535)
            throw JournalError(QCoreApplication::translate("Journal", "'%1': the port is outside 1 to 65535").arg(text));
    }
    return l;
}

QString JournalLocation::describe() const
{
    if (kind == Kind::SQLite)
        return QDir::toNativeSeparators(file);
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
        if (old == before.end())
            continue;
        for (std::size_t row = 0; row < list.size(); ++row) {
            left.setProfileValue(code, int(row), old->second.at(row));
            right.setProfileValue(code, int(row), list[row]);
        }
    }
    std::vector<JobChange> changes;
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
        for (std::size_t row = 0; row < list.size() && row < block.fields.size(); ++row)
            fields.insert(block.fields[row].profileKey, list[row]);
        object.insert(block.profileSection, fields);
    }
    return object;
}

QString resultName(JobOutcome result)
{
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

Journal::Journal(JournalLocation location) : m_location(std::move(location))
{
    static QAtomicInt count;
    m_connection = QStringLiteral("torvik-journal-%1").arg(count.fetchAndAddRelaxed(1));
}

Journal::~Journal()
{
    if (QSqlDatabase::contains(m_connection)) {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void Journal::fail(const QString &what, const QString &why) const
{
    throw JournalError(QCoreApplication::translate("Journal", "journal %1: %2: %3").arg(m_location.describe(), what, why));
}

void Journal::open()
{
    if (m_open)
        return;
    const bool sqlite = m_location.kind == JournalLocation::Kind::SQLite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
#ifdef Q_OS_WIN
    // Debian has no libpq for Windows: the Windows build records into SQLite only.
    if (!sqlite)
        fail(QStringLiteral("opening"), QStringLiteral("this Windows build has no PostgreSQL driver; give a SQLite file instead"));
#endif
    if (!QSqlDatabase::isDriverAvailable(driver))
        fail(QStringLiteral("opening"), QStringLiteral("Qt's %1 driver is not installed").arg(driver));
    QSqlDatabase db = QSqlDatabase::contains(m_connection) ? QSqlDatabase::database(m_connection, false)
                                                           : QSqlDatabase::addDatabase(driver, m_connection);
    if (sqlite) {
        const QString folder = QFileInfo(m_location.file).absolutePath();
        if (!QDir().mkpath(folder))
            fail(QStringLiteral("opening"), QStringLiteral("the folder %1 cannot be created").arg(folder));
        db.setDatabaseName(m_location.file);
        // Another program writing at the same time makes this one wait, not fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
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
    if (!sqlite) {
        // "already exists, skipping" and the like stay off the user's screen.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SET client_min_messages TO WARNING")))
            fail(QStringLiteral("opening"), q.lastError().text());
    }
    if (sqlite) {
        QSqlQuery q(db);
        // WAL: readers never block the writer; NORMAL: a commit does not wait
        // for the disk, and a crash still leaves every committed job whole.
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
            fail(QStringLiteral("opening"), q.lastError().text());
    }
    m_open = true;
    try {
        migrate();
    } catch (...) {
        m_open = false;
        db.close();
        throw;
    }
}

void Journal::migrate()
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    const bool sqlite = m_location.kind == JournalLocation::Kind::SQLite;
    QSqlQuery q(db);
    auto exec = [&q, this](const QString &statement) {
        if (!q.exec(statement))
            fail(QStringLiteral("setting up"), q.lastError().text());
    };
    // One program at a time sets up or updates the schema; the others wait
    // and then find it done.
    exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    try {
        if (!sqlite)
            exec(QStringLiteral("SELECT pg_advisory_xact_lock(7418263)"));
        exec(QStringLiteral("CREATE TABLE IF NOT EXISTS journal_schema (version INTEGER NOT NULL)"));
        exec(QStringLiteral("SELECT version FROM journal_schema"));
        int version = 0;
        const bool stored = q.next();
        if (stored)
            version = q.value(0).toInt();
        if (version > SchemaVersion)
            fail(QStringLiteral("opening"),
                 QCoreApplication::translate("Journal", "its schema version %1 is newer than this program knows (%2)")
                     .arg(version)
                     .arg(SchemaVersion));
        const QString id = sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                  : QStringLiteral("BIGSERIAL PRIMARY KEY");
        for (const Migration &step : migrations()) {
            if (step.version <= version)
                continue;
            for (const char *statement : step.statements)
                exec(QString::fromLatin1(statement).replace(QStringLiteral("%ID%"), id));
            version = step.version;
        }
        exec(stored ? QStringLiteral("UPDATE journal_schema SET version = %1").arg(version)
                    : QStringLiteral("INSERT INTO journal_schema (version) VALUES (%1)").arg(version));
        exec(QStringLiteral("COMMIT"));
    } catch (...) {
        q.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

int Journal::storedVersion()
{
    open();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT version FROM journal_schema")) || !q.next())
        fail(QStringLiteral("reading"), q.lastError().text());
    return q.value(0).toInt();
}

qint64 Journal::begin(const JobStart &s, const QDateTime &when)
{
    open();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral(
        "INSERT INTO jobs (started_at, ended_at, state, program, program_version, workstation, operator, label,"
        " manufacturer, model, hardware, firmware, nominal_voltage, max_current, values_before, values_sent, changes,"
        " profile_file, profile_sha256, backup, result, result_detail, blocks, read_back, read_back_detail, checks)"
        " VALUES (:started, NULL, 'incomplete', :program, :version, :workstation, :operator, :label,"
        " :manufacturer, :model, :hardware, :firmware, :voltage, :current, :before, :sent, :changes,"
        " :file, :sha, :backup, '', '', '', '', '', :checks) RETURNING id"));
    q.bindValue(QStringLiteral(":started"), timeText(when));
    q.bindValue(QStringLiteral(":program"), bound(s.program));
    q.bindValue(QStringLiteral(":version"), bound(s.version));
    q.bindValue(QStringLiteral(":workstation"), bound(s.workstation));
    q.bindValue(QStringLiteral(":operator"), bound(s.operatorName));
    q.bindValue(QStringLiteral(":label"), bound(s.label));
    q.bindValue(QStringLiteral(":manufacturer"), bound(s.identity.manufacturer));
    q.bindValue(QStringLiteral(":model"), bound(s.identity.model));
    q.bindValue(QStringLiteral(":hardware"), bound(s.identity.hardwareVersion));
    q.bindValue(QStringLiteral(":firmware"), bound(s.identity.firmwareVersion));
    q.bindValue(QStringLiteral(":voltage"), bound(s.identity.nominalVoltage));
    q.bindValue(QStringLiteral(":current"), bound(s.identity.maxCurrent));
    q.bindValue(QStringLiteral(":before"),
                QString::fromUtf8(QJsonDocument(valuesJson(s.before)).toJson(QJsonDocument::Compact)));
    q.bindValue(QStringLiteral(":sent"),
                QString::fromUtf8(QJsonDocument(valuesJson(s.sent)).toJson(QJsonDocument::Compact)));
    q.bindValue(QStringLiteral(":changes"), changesText(changesBetween(s.before, s.sent)));
    q.bindValue(QStringLiteral(":file"), bound(s.profileFile));
    q.bindValue(QStringLiteral(":sha"), bound(s.profileSha256));
    q.bindValue(QStringLiteral(":backup"), bound(s.backup));
    q.bindValue(QStringLiteral(":checks"), bound(s.checks));
    if (!q.exec() || !q.next())
        fail(QStringLiteral("recording a job"), q.lastError().text());
    return q.value(0).toLongLong();
}

void Journal::end(qint64 id, JobOutcome result, const QString &detail, const QStringList &blocks, const QString &backup,
                  const QDateTime &when)
{
    open();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE jobs SET ended_at = :ended, state = 'complete', result = :result,"
                             " result_detail = :detail, blocks = :blocks%1 WHERE id = :id")
                  .arg(backup.isEmpty() ? QString() : QStringLiteral(", backup = :backup")));
    q.bindValue(QStringLiteral(":ended"), timeText(when));
    q.bindValue(QStringLiteral(":result"), resultName(result));
    q.bindValue(QStringLiteral(":detail"), bound(detail));
    q.bindValue(QStringLiteral(":blocks"), bound(blocks.join(u'\n')));
    if (!backup.isEmpty())
        q.bindValue(QStringLiteral(":backup"), backup);
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        fail(QStringLiteral("completing job %1").arg(id), q.lastError().text());
    if (q.numRowsAffected() != 1)
        fail(QStringLiteral("completing job %1").arg(id), QStringLiteral("no such job"));
}

void Journal::setReadBack(qint64 id, const QString &readBack, const QString &detail)
{
    open();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("UPDATE jobs SET read_back = :readBack, read_back_detail = :detail WHERE id = :id"));
    q.bindValue(QStringLiteral(":readBack"), bound(readBack));
    q.bindValue(QStringLiteral(":detail"), bound(detail));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        fail(QStringLiteral("recording the read-back of job %1").arg(id), q.lastError().text());
}

std::vector<JobRecord> Journal::jobs(const JobFilter &filter)
{
    open();
    QStringList where;
    if (!filter.label.isEmpty())
        where << QStringLiteral("LOWER(label) LIKE :label ESCAPE '!'");
    if (!filter.model.isEmpty())
        where << QStringLiteral("model = :model");
    if (filter.since.isValid())
        where << QStringLiteral("started_at >= :since");
    if (filter.until.isValid())
        where << QStringLiteral("started_at < :until");
    QString statement = QStringLiteral("SELECT %1 FROM jobs").arg(QLatin1String(Columns));
    if (!where.isEmpty())
        statement += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    statement += QStringLiteral(" ORDER BY started_at DESC, id DESC");
    if (filter.limit > 0)
        statement += QStringLiteral(" LIMIT %1").arg(filter.limit);

    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    q.prepare(statement);
    if (!filter.label.isEmpty()) {
        QString pattern = filter.label.toLower();
        pattern.replace(u'!', QStringLiteral("!!"))
            .replace(u'%', QStringLiteral("!%"))
            .replace(u'_', QStringLiteral("!_"));
        q.bindValue(QStringLiteral(":label"), u'%' + pattern + u'%');
    }
    if (!filter.model.isEmpty())
        q.bindValue(QStringLiteral(":model"), filter.model);
    if (filter.since.isValid())
        q.bindValue(QStringLiteral(":since"), timeText(filter.since.startOfDay()));
    if (filter.until.isValid())
        q.bindValue(QStringLiteral(":until"), timeText(filter.until.addDays(1).startOfDay()));
    if (!q.exec())
        fail(QStringLiteral("reading"), q.lastError().text());
    std::vector<JobRecord> records;
    while (q.next())
        records.push_back(recordFrom(q));
    return records;
}

std::optional<JobRecord> Journal::job(qint64 id)
{
    open();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.prepare(QStringLiteral("SELECT %1 FROM jobs WHERE id = :id").arg(QLatin1String(Columns)));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec())
        fail(QStringLiteral("reading"), q.lastError().text());
    if (!q.next())
        return std::nullopt;
    return recordFrom(q);
}

QStringList Journal::models()
{
    open();
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("SELECT DISTINCT model FROM jobs ORDER BY model")))
        fail(QStringLiteral("reading"), q.lastError().text());
    QStringList list;
    while (q.next())
        list << q.value(0).toString();
    return list;
}
