// The journal on real databases: a SQLite file in a temporary folder and a
// PostgreSQL server the test starts itself. Jobs as a second connection
// reads them, the schema's version and programs of other versions, a
// journal of the previous schema upgraded, reading
// without writing, labels in any script, many programs writing at once, the
// end of a job across a server's restart, the locations --journal takes, and
// a journal that cannot be written.
#include "JobRecorder.h"
#include "JournalExport.h"
#include "Journal.h"
#include "WriteJournal.h"
#include "PostgresServer.h"
#include "SetupSheet.h"
#include "ProfileValues.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

ControllerInfo identity(const QString &model)
{
    return {QStringLiteral("TRVK"), model, QStringLiteral("V1.0"), QStringLiteral("V2.1.0.3"),
            QStringLiteral("48-52V"), QStringLiteral("25Amps")};
}

// A Write Flash that raises the current limit from 20 to 30 A.
JobStart flashStart(const QString &label, const QString &model)
{
    // Both value sets start out the same and differ in one field, so the journal must derive
    // exactly one change from them: "[Basic] LC" from 20 to 30. The field is looked up by name,
    // which keeps the helper independent of its position in the block.
    ProfileValues before;
    before.setProfileValue(bcBasic, blockSpec(bcBasic).indexOf(QStringLiteral("speBasCurrLim")), 20);
    ProfileValues sent = before;
    sent.setProfileValue(bcBasic, blockSpec(bcBasic).indexOf(QStringLiteral("speBasCurrLim")), 30);
    // All three blocks go into the job, not just the changed one; jobsAsAnotherConnectionReadsThem
    // counts three stored blocks.
    const std::vector<BlockCode> all{bcBasic, bcPedalAssist, bcThrottle};
    JobStart s;
    s.program = QStringLiteral("torvik-cli");
    s.version = QStringLiteral("1.0.0");
    s.workstation = QStringLiteral("bench-2");
    s.operatorName = QStringLiteral("Ada");
    s.label = label;
    s.identity = identity(model);
    s.before = blockValues(before, all);
    s.sent = blockValues(sent, all);
    // Later passed over by an empty backup at the job's end, which must not erase this path.
    s.backup = QStringLiteral("/backups/x.el");
    s.port = QStringLiteral("/dev/ttyUSB0");
    return s;
}

} // namespace

// Most tests run once per backend, chosen by the "backend" column, and skip the PostgreSQL rows
// when no server can be had. They share one temporary folder and one server, so a test that
// changes the schema or needs an untouched place takes its own from freshLocation(), while open()
// reuses the server's one database.
class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void locations_data();
    void locations();
    void jobsAsAnotherConnectionReadsThem_data();
    void jobsAsAnotherConnectionReadsThem();
    void filters_data();
    void filters();
    void newerSchema_data();
    void newerSchema();
    void previousSchema_data();
    void previousSchema();
    void readingNeverWrites_data();
    void readingNeverWrites();
    void labelsInAnyScript_data();
    void labelsInAnyScript();
    void manyWritersAtOnce_data();
    void manyWritersAtOnce();
    void endOfAJobOutlastsARestart_data();
    void endOfAJobOutlastsARestart();
    void unwritableJournalIsToldOncePerJob();
    void overlongStoredLabelIsShownCut();
    void csvCellsStayText_data();
    void csvCellsStayText();

private:
    // The journal belongs to m_journals and stays valid until cleanupTestCase(). Null for
    // "postgresql" when there is no server, so callers skip before they use it.
    Journal *open(const QString &backend);
    // A place for a journal that does not exist yet: a new SQLite file, or a
    // new database on the server.
    QString freshLocation(const QString &backend);
    // Runs `statements` on the journal at `where` (from freshLocation), past the program.
    bool execute(const QString &backend, const QString &where, const QStringList &statements);

    // Declared first and so destroyed last, after the journals whose files lie in it.
    QTemporaryDir m_dir;
    // Null when PostgreSQL is unavailable on this machine; tests check it before they touch the
    // server.
    std::unique_ptr<PostgresServer> m_postgres;
    // Held by pointer, so that a Journal handed out by open() stays where it is when the vector
    // grows.
    std::vector<std::unique_ptr<Journal>> m_journals;
    // Counts up across all tests and both backends, so that no file, database or role name comes
    // up twice: j1.sqlite may be followed by fresh2.
    int m_files = 0;
};

// A missing SQLite driver fails the whole run, as Qt Test runs no test function after a failed
// initTestCase(). A missing PostgreSQL only leaves m_postgres null, but a server that is available
// and does not start is a failure too.
void TestJournal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")), "Qt's SQLite driver is missing");
    if (PostgresServer::unavailable().isEmpty()) {
        m_postgres = std::make_unique<PostgresServer>();
        QVERIFY2(m_postgres->start(), qPrintable(m_postgres->error()));
    }
}

// The journals go before the server, so that none is left pointing at a server already stopped.
void TestJournal::cleanupTestCase()
{
    m_journals.clear();
    m_postgres.reset();
}

// A fresh journal of that kind: a new SQLite file, or the server's database
// emptied.
Journal *TestJournal::open(const QString &backend)
{
    // The counter is raised before it is used, so each call names a file that is not there yet.
    if (backend == u"sqlite") {
        m_journals.push_back(std::make_unique<Journal>(
            JournalLocation::parse(m_dir.filePath(QStringLiteral("j%1.sqlite").arg(++m_files)))));
        return m_journals.back().get();
    }
    if (!m_postgres)
        return nullptr;
    // Creating the Journal opens no connection, so the rows can still be deleted below before it
    // first looks at the database.
    m_journals.push_back(std::make_unique<Journal>(JournalLocation::parse(m_postgres->url())));
    Journal *journal = m_journals.back().get();
    // A named connection of its own does the emptying, apart from whatever connections the
    // journals hold.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cleaner"));
    {
        db.setHostName(m_postgres->socketFolder());
        db.setPort(m_postgres->port());
        db.setUserName(QStringLiteral("shop"));
        db.setDatabaseName(QStringLiteral("journal"));
        // The result is not looked at: before the first job has been written there may be no jobs
        // table, and then there is nothing to delete. The ids need not start again at 1, so tests
        // compare the ids that begin() returned and not fixed numbers.
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM jobs"));
        db.close();
    }
    // Qt wants no handle to a connection left when it is removed; assigning an empty one lets go
    // of the last.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cleaner"));
    return journal;
}

// Only names the place: the SQLite file is not created, while the PostgreSQL database is, without
// any tables. An empty result means that there is no server or that it refused the new database,
// which callers check with QVERIFY.
QString TestJournal::freshLocation(const QString &backend)
{
    const QString name = QStringLiteral("fresh%1").arg(++m_files);
    if (backend == u"sqlite")
        return m_dir.filePath(name + QStringLiteral(".sqlite"));
    if (!m_postgres || !m_postgres->createDatabase(name))
        return {};
    return m_postgres->url(name);
}

void TestJournal::locations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    // A row expects either the parsed parts or an error. Where an error is given, the other
    // columns are fillers that locations() never compares.
    QTest::addColumn<QString>("error"); // part of the error's text; empty: accepted

    // A port of -1 stands for a URL that names none.
    QTest::newRow("host and database") << "postgresql://shop@db.local/journal" << "shop" << "db.local" << -1
                                       << "journal" << "";
    QTest::newRow("port") << "postgresql://shop@10.0.0.5:5433/journal" << "shop" << "10.0.0.5" << 5433 << "journal"
                          << "";
    // The slashes of the folder are percent-encoded, since a plain slash would end the host part;
    // %2Fvar%2Frun%2Fpostgresql must come out as /var/run/postgresql.
    QTest::newRow("socket folder") << "postgresql://shop@%2Fvar%2Frun%2Fpostgresql/j" << "shop"
                                   << "/var/run/postgresql" << -1 << "j" << "";
    QTest::newRow("postgres scheme, no user") << "postgres://db/journal" << "" << "db" << -1 << "journal" << "";
    // Refused even though the rest of the URL is well formed. The word "secret" is what
    // locations() searches for in the error's text.
    QTest::newRow("password") << "postgresql://shop:secret@db/journal" << "" << "" << -1 << ""
                              << "must not carry a password";
    QTest::newRow("no database") << "postgresql://shop@db" << "" << "" << -1 << "" << "is no journal URL";
    QTest::newRow("other scheme") << "mysql://shop@db/journal" << "" << "" << -1 << "" << "is no journal URL";
    // 70000 lies above 65535, the highest port, and must be reported as such and not as a
    // malformed URL.
    QTest::newRow("port out of range") << "postgresql://shop@db:70000/journal" << "" << "" << -1 << ""
                                       << "outside 1 to 65535";
}

void TestJournal::locations()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    try {
        const JournalLocation l = JournalLocation::parse(text);
        // Reached only when parse() did not throw, so a row that expects an error fails here with
        // the message "accepted".
        QVERIFY2(error.isEmpty(), "accepted");
        QCOMPARE(l.kind, JournalLocation::Kind::PostgreSQL);
        // QTEST compares with the column of that name in the current row, which is why these
        // columns are not fetched above.
        QTEST(l.user, "user");
        QTEST(l.host, "host");
        QTEST(l.port, "port");
        QTEST(l.database, "database");
        QVERIFY2(!l.describe().contains(QStringLiteral("secret")), qPrintable(l.describe()));
    } catch (const JournalError &e) {
        // Fails on an error where none was expected as well as on the wrong error; the message
        // printed is then the one parse() gave.
        QVERIFY2(!error.isEmpty() && e.text().contains(error), qPrintable(e.text()));
        // The refusal must not repeat the password it complains about, since error texts end up on
        // screens and in logs.
        QVERIFY(!e.text().contains(QStringLiteral("secret")));
    }
}

// True when the connection opened and each statement ran. The first failure is printed and the
// statements after it are left out. For PostgreSQL the server must be running, as m_postgres is
// used unchecked.
bool TestJournal::execute(const QString &backend, const QString &where, const QStringList &statements)
{
    const QString name = QStringLiteral("past the program");
    bool done = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(backend == u"sqlite" ? QStringLiteral("QSQLITE")
                                                                        : QStringLiteral("QPSQL"),
                                                    name);
        if (backend == u"sqlite") {
            db.setDatabaseName(where);
        } else {
            db.setHostName(m_postgres->socketFolder());
            db.setPort(m_postgres->port());
            db.setUserName(QStringLiteral("shop"));
            // Connects to the server directly and needs just the database's name, the part after
            // the URL's last slash: "fresh3" from a URL ending in /fresh3.
            db.setDatabaseName(where.section(u'/', -1));
        }
        done = db.open();
        for (const QString &statement : statements) {
            QSqlQuery q(db);
            // done is tested first, so nothing is sent over a connection that did not open or
            // after a statement that failed.
            if (done && !q.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
                done = false;
            }
        }
        db.close();
    }
    // Comes after the inner block, where the handle and its queries have gone out of scope; Qt
    // would otherwise warn that the connection is still in use.
    QSqlDatabase::removeDatabase(name);
    return done;
}

// The plain pair of rows, one per backend, also used by filters, previousSchema and
// readingNeverWrites.
void TestJournal::jobsAsAnotherConnectionReadsThem_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

void TestJournal::jobsAsAnotherConnectionReadsThem()
{
    QFETCH(QString, backend);
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    Journal *writer = open(backend);
    QVERIFY(!writer->isOpen()); // nothing opens before the first use
    // A second Journal on the same location. It sees only what the writer has committed, so each
    // check through it shows that the data has left the writer's connection.
    Journal reader(writer->location());

    // The comma and the apostrophe would show a label pasted into the SQL text instead of being
    // bound as a value.
    const qint64 id = writer->begin(flashStart(QStringLiteral("Frame WX-1, Mrs O'Neil"), QStringLiteral("M350")));
    QVERIFY(writer->isOpen());
    std::optional<JobRecord> job = reader.job(id);
    QVERIFY(job);
    // begin() alone already leaves a readable row marked Incomplete without an end time, so a
    // program that dies during the write leaves a trace of the job.
    QCOMPARE(job->result, JobOutcome::Incomplete);
    QVERIFY(!job->ended.isValid());
    QCOMPARE(job->start.label, QStringLiteral("Frame WX-1, Mrs O'Neil"));
    // Nobody passed a list of changes: it follows from comparing the values before with those
    // sent, and the two equal blocks add nothing to it.
    QCOMPARE(job->changes.size(), std::size_t(1));
    QCOMPARE(job->changes[0].key, QStringLiteral("[Basic] LC"));
    QCOMPARE(job->changes[0].before, QStringLiteral("20"));
    QCOMPARE(job->changes[0].after, QStringLiteral("30"));

    // The last argument is the backup, left empty here to check that the path given at the start
    // survives.
    writer->end(id, JobOutcome::Rejected, QStringLiteral("Pedal Assist refused with code 3"),
                {QStringLiteral("Basic: accepted"), QStringLiteral("Pedal Assist: refused with code 3")}, {});
    // The read-back result comes in after the job has ended and must leave the outcome as it is.
    writer->setReadBack(id, QStringLiteral("equal"), {});
    // The record fetched earlier is a copy and does not follow the writer, so the job is read
    // again.
    job = reader.job(id);
    QVERIFY(job);
    QCOMPARE(job->result, JobOutcome::Rejected);
    QVERIFY(job->ended.isValid() && job->ended >= job->started);
    QCOMPARE(job->resultDetail, QStringLiteral("Pedal Assist refused with code 3"));
    QCOMPARE(job->blocks.size(), 2);
    QCOMPARE(job->readBack, QStringLiteral("equal"));
    QCOMPARE(job->start.backup, QStringLiteral("/backups/x.el")); // an empty backup at the end keeps it
    QCOMPARE(job->start.identity.firmwareVersion, QStringLiteral("V2.1.0.3"));
    // The values sent do not depend on label or model, so a start with both left empty serves for
    // comparison.
    QCOMPARE(job->start.sent.at(bcBasic), flashStart({}, {}).sent.at(bcBasic));
    QCOMPARE(job->start.sent.size(), std::size_t(3));
    QCOMPARE(job->start.port, QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(reader.storedVersion(), Journal::SchemaVersion);
    QCOMPARE(reader.compatibleVersion(), 2); // the folded labels; the port's step is additive
}

void TestJournal::filters_data()
{
    jobsAsAnotherConnectionReadsThem_data();
}

void TestJournal::filters()
{
    QFETCH(QString, backend);
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    Journal *journal = open(backend);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // begin() takes the start time as an optional second argument, which lets the test age a job
    // by ten days without touching the clock.
    const qint64 old = journal->begin(flashStart(QStringLiteral("FR-100"), QStringLiteral("M350")), now.addDays(-10));
    const qint64 other = journal->begin(flashStart(QStringLiteral("fr-200 50%_off"), QStringLiteral("K900")), now);
    // One second later than the job before it, so that the expected order does not hang on two
    // equal times.
    const qint64 newest =
        journal->begin(flashStart(QStringLiteral("Customer"), QStringLiteral("M350")), now.addSecs(1));

    // Gives the ids in the order jobs() returns them, so the comparisons below check the sorting
    // as well as the selection. Filter fields not named in a call keep their defaults and select
    // nothing out.
    auto ids = [journal](const JobFilter &f) {
        QList<qint64> list;
        for (const JobRecord &r : journal->jobs(f))
            list << r.id;
        return list;
    };
    // An empty filter returns all jobs, the latest start first.
    QCOMPARE(ids({}), (QList<qint64>{newest, other, old}));
    // The label filter finds a part of the label in either case: "Fr-" matches both "FR-100" and
    // "fr-200 50%_off".
    QCOMPARE(ids({.label = QStringLiteral("Fr-")}), (QList<qint64>{other, old}));
    // LIKE's wildcards are the label's own characters.
    QCOMPARE(ids({.label = QStringLiteral("50%_")}), (QList<qint64>{other}));
    // As a wildcard, the underscore would stand for the first 0 after the 1 and find "FR-100";
    // taken as itself it finds nothing.
    QCOMPARE(ids({.label = QStringLiteral("R-1_0")}), (QList<qint64>{}));
    QCOMPARE(ids({.model = QStringLiteral("M350")}), (QList<qint64>{newest, old}));
    // Dates are the user's local days although the times are stored from a UTC clock, so the test
    // converts before it takes the date.
    QCOMPARE(ids({.since = now.toLocalTime().date().addDays(-1)}), (QList<qint64>{newest, other}));
    QCOMPARE(ids({.until = now.toLocalTime().date().addDays(-5)}), (QList<qint64>{old}));
    // Each model once and in alphabetical order, though two jobs share M350 and K900 was written
    // between them.
    QCOMPARE(journal->models(), (QStringList{"K900", "M350"}));
}

// Creates the file with no content, which SQLite takes for a database without tables.
void writeEmptyFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// A newer program's step after this program's own: a column with a default.
std::vector<SchemaStep> newerStep(bool breaking)
{
    // The default is what lets a program that does not know the column go on inserting rows. The
    // breaking flag, not the SQL, decides whether such a program is let in, so both variants run
    // the same statement.
    return {{Journal::SchemaVersion + 1, breaking,
             {QStringLiteral("ALTER TABLE jobs ADD COLUMN torque_profile TEXT NOT NULL DEFAULT ''")}}};
}

void TestJournal::newerSchema_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("breaking");
    for (const char *backend : {"sqlite", "postgresql"}) {
        QTest::addRow("%s, additive", backend) << backend << false;
        QTest::addRow("%s, breaking", backend) << backend << true;
    }
}

// One bench upgraded: the others go on reading and writing the journal
// unless the newer step breaks what they know.
void TestJournal::newerSchema()
{
    // Three journals on one place play the parts: "older" makes it with this program's schema,
    // "newer" upgrades it with one more step, and "other" comes afterwards without knowing that
    // step.
    QFETCH(QString, backend);
    QFETCH(bool, breaking);
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    const QString where = freshLocation(backend);
    QVERIFY(!where.isEmpty());
    Journal older(JournalLocation::parse(where));
    const qint64 first = older.begin(flashStart(QStringLiteral("before the upgrade"), QStringLiteral("M350")));
    older.end(first, JobOutcome::Accepted, {}, {}, {});

    Journal newer(JournalLocation::parse(where), newerStep(breaking));
    // Writing is what applies the extra step; merely constructing the journal or reading from it
    // would not.
    const qint64 upgraded = newer.begin(flashStart(QStringLiteral("Upgraded bench"), QStringLiteral("M350")));
    QCOMPARE(newer.storedVersion(), Journal::SchemaVersion + 1);
    // The upgrade must keep the rows already there.
    QCOMPARE(newer.job(first)->start.label, QStringLiteral("before the upgrade"));

    Journal other(JournalLocation::parse(where));
    if (breaking) {
        // Reading and writing are tried one after the other, as either could miss the check. Both
        // must throw before they use the table.
        for (const std::function<void()> &use : std::vector<std::function<void()>>{
                 [&] { other.jobs(); }, [&] { other.begin(flashStart({}, QStringLiteral("M350"))); }}) {
            try {
                use();
                QFAIL("an older program used a journal whose schema it cannot know");
            } catch (const JournalError &e) {
                // The message has to name the version that is needed, one above this program's
                // own, so that the user knows what to look for.
                QVERIFY2(e.text().contains(QStringLiteral("needs a program that knows schema version %1")
                                               .arg(Journal::SchemaVersion + 1)),
                         qPrintable(e.text()));
            }
        }
        return;
    }
    const qint64 later = other.begin(flashStart(QStringLiteral("Older bench"), QStringLiteral("K900")));
    other.end(later, JobOutcome::Accepted, {}, {QStringLiteral("Basic: accepted")}, {});
    // "BENCH" finds "Older bench" and "Upgraded bench", latest first, but not "before the
    // upgrade": the older program's rows must be as searchable as the newer one's.
    QList<qint64> ids;
    for (const JobRecord &job : other.jobs({.label = QStringLiteral("BENCH")}))
        ids << job.id;
    QCOMPARE(ids, (QList<qint64>{later, upgraded}));
    // Read through the newer program, which must understand a row written without its added
    // column.
    QCOMPARE(newer.job(later)->result, JobOutcome::Accepted);
    QCOMPARE(other.storedVersion(), Journal::SchemaVersion + 1); // left as the newer program made it
}

void TestJournal::previousSchema_data()
{
    jobsAsAnotherConnectionReadsThem_data();
}

// A journal as the program before the port's step left it: its jobs read
// with an empty port, before the upgrade and after it, and the upgrade
// leaves it open to that program.
void TestJournal::previousSchema()
{
    QFETCH(QString, backend);
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    const QString where = freshLocation(backend);
    QVERIFY(!where.isEmpty());
    qint64 old = 0;
    {
        // The block ends this journal's life before the table is altered past it, so no connection
        // of its own is left on the old layout.
        Journal made(JournalLocation::parse(where));
        old = made.begin(flashStart(QStringLiteral("before the port"), QStringLiteral("M350")));
        made.end(old, JobOutcome::Accepted, {}, {QStringLiteral("Basic: accepted")}, {});
    }
    // Takes the journal back to version 2: without the column that the port's step adds, and with
    // both recorded versions set to match, so that programs see a schema still to be upgraded.
    QVERIFY(execute(backend, where,
                    {QStringLiteral("ALTER TABLE jobs DROP COLUMN port"),
                     QStringLiteral("UPDATE journal_schema SET version = 2, compatible = 2")}));

    Journal reader(JournalLocation::parse(where));
    QCOMPARE(reader.storedVersion(), 2);
    std::optional<JobRecord> job = reader.job(old);
    QVERIFY(job);
    // The column does not exist at this point, so the reader has to get by without it and not fail
    // on a missing name.
    QCOMPARE(job->start.port, QString());
    QCOMPARE(job->start.label, QStringLiteral("before the port"));
    QCOMPARE(reader.storedVersion(), 2); // reading upgrades nothing

    Journal writer(JournalLocation::parse(where));
    // The first write brings the schema up to date before the job goes in.
    const qint64 added = writer.begin(flashStart(QStringLiteral("with its port"), QStringLiteral("M350")));
    QCOMPARE(writer.storedVersion(), Journal::SchemaVersion);
    // The port's step is additive, so the lowest version a program must know stays at 2 while the
    // stored version moves on.
    QCOMPARE(writer.compatibleVersion(), 2);
    Journal after(JournalLocation::parse(where));
    // Keyed by label to make the comparison independent of order; it works because the two labels
    // differ.
    QHash<QString, QString> ports;
    for (const JobRecord &r : after.jobs())
        ports.insert(r.start.label, r.start.port);
    QCOMPARE(ports, (QHash<QString, QString>{{QStringLiteral("before the port"), QString()},
                                             {QStringLiteral("with its port"), QStringLiteral("/dev/ttyUSB0")}}));
    QCOMPARE(after.job(old)->result, JobOutcome::Accepted);
    QCOMPARE(after.job(added)->start.port, QStringLiteral("/dev/ttyUSB0"));
}

void TestJournal::readingNeverWrites_data()
{
    jobsAsAnotherConnectionReadsThem_data();
}

void TestJournal::readingNeverWrites()
{
    QFETCH(QString, backend);
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    const QString where = freshLocation(backend);
    QVERIFY(!where.isEmpty());

    // No journal yet: no jobs, and nothing is made.
    const QString missingFolder = m_dir.filePath(QStringLiteral("nonexist%1/dir").arg(m_files));
    // For SQLite the file lies two folders deep in a path that does not exist. For PostgreSQL the
    // database exists but has no tables.
    Journal none(JournalLocation::parse(backend == u"sqlite" ? missingFolder + QStringLiteral("/j.sqlite") : where));
    QVERIFY(none.jobs().empty());
    QCOMPARE(none.count(), 0);
    QVERIFY(!none.job(1));
    QVERIFY(none.models().isEmpty());
    // Version 0 stands for a place without a journal schema.
    QCOMPARE(none.storedVersion(), 0);
    if (backend == u"sqlite") {
        // Both levels are checked, since a reader that prepared the path would have made the
        // parent as well.
        QVERIFY(!QFileInfo::exists(missingFolder));
        QVERIFY(!QFileInfo::exists(QFileInfo(missingFolder).path()));
    }

    // A reader that came before the journal's schema (an empty file, a new
    // database) finds the jobs written since.
    if (backend == u"sqlite")
        writeEmptyFile(where);
    // This journal reads once before there is a schema and again after another has made it. It
    // must not remember the first finding, or the job written in between would stay hidden.
    Journal early(JournalLocation::parse(where));
    QVERIFY(early.jobs().empty());

    Journal writer(JournalLocation::parse(where));
    const qint64 done = writer.begin(flashStart(QStringLiteral("FR-1"), QStringLiteral("M350")));
    writer.end(done, JobOutcome::Accepted, {}, {}, {});
    QCOMPARE(early.jobs().size(), std::size_t(1));

    // A writer holding the journal's write lock (a job going in) does not
    // make a reader wait or fail.
    QString readerUrl = where;
    // A bare connection outside the Journal class, so that the test controls exactly when the
    // transaction starts and ends.
    QSqlDatabase db = QSqlDatabase::addDatabase(backend == u"sqlite" ? QStringLiteral("QSQLITE")
                                                                     : QStringLiteral("QPSQL"),
                                                QStringLiteral("locker"));
    if (backend == u"sqlite") {
        db.setDatabaseName(where);
    } else {
        const JournalLocation l = JournalLocation::parse(where);
        db.setHostName(l.host);
        db.setPort(l.port);
        db.setUserName(l.user);
        db.setDatabaseName(l.database);
        // A role that may only read.
        QVERIFY(m_postgres->sql(l.database, QStringLiteral("CREATE ROLE clerk%1 LOGIN PASSWORD '%2';"
                                                           " GRANT SELECT ON jobs, journal_schema TO clerk%1")
                                                .arg(m_files)
                                                .arg(QLatin1String(PostgresServer::Password))));
        // The reader logs in as a role with nothing but SELECT on the two tables, so any write it
        // tried would be refused by the server. The role carries the counter in its name because
        // PostgreSQL roles belong to the whole server, not to one database.
        readerUrl = m_postgres->url(l.database, QStringLiteral("clerk%1").arg(m_files));
    }
    QVERIFY(db.open());
    {
        QSqlQuery lock(db);
        // BEGIN IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would wait for the
        // first statement that writes.
        QVERIFY(lock.exec(backend == u"sqlite" ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN")));
        // SQLite knows no LOCK TABLE, so the statement fails there and the second condition lets
        // it pass; on PostgreSQL it has to succeed.
        QVERIFY(lock.exec(QStringLiteral("LOCK TABLE journal_schema IN ACCESS EXCLUSIVE MODE")) ||
                backend == u"sqlite");
        // Left uncommitted on purpose: a reader that shows "being changed" has seen a job half
        // written.
        QVERIFY(lock.exec(QStringLiteral("UPDATE jobs SET label = 'being changed'")));

        Journal reader(JournalLocation::parse(readerUrl));
        if (backend == u"postgresql") {
            // The table lock makes any reader of journal_schema wait: the
            // reader gives up the wait only with its statement.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            // A new transaction repeats the row change without the table lock. PostgreSQL then
            // goes on showing readers the last committed row while the writer holds its change.
            QVERIFY(lock.exec(QStringLiteral("BEGIN")));
            QVERIFY(lock.exec(QStringLiteral("UPDATE jobs SET label = 'being changed'")));
        }
        const std::vector<JobRecord> jobs = reader.jobs();
        QCOMPARE(jobs.size(), std::size_t(1));
        // The label as committed, not the one in the open transaction.
        QCOMPARE(jobs.front().start.label, QStringLiteral("FR-1"));
        QCOMPARE(jobs.front().result, JobOutcome::Accepted);
        QCOMPARE(reader.count({.label = QStringLiteral("fr-")}), 1);
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    db.close();
    // The query went with the block above; the handle must go too before the connection can be
    // removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("locker"));
}

void TestJournal::labelsInAnyScript_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("found");
    // Label, search text and whether it is found. Plain lower-casing is not enough for these rows:
    // the capital sigma has to match both small forms, and u followed by the combining U+0308 has
    // to equal the single letter. Accents still count, so "muller" must not find "Müller". With
    // six entries and two backends this makes twelve rows.
    const std::vector<std::tuple<const char *, QString, QString, bool>> rows{
        {"its own spelling", QStringLiteral("ÄÖ Kunde"), QStringLiteral("ÄÖ"), true},
        {"umlauts, other case", QStringLiteral("Rad von Jürgen MÜLLER"), QStringLiteral("müller"), true},
        {"Greek final sigma", QStringLiteral("ΟΔΥΣΣΕΥΣ"), QStringLiteral("οδυσσευς"), true},
        {"Cyrillic", QStringLiteral("Шевченко 7"), QStringLiteral("ШЕВЧЕНКО"), true},
        {"decomposed against composed", QStringLiteral("Mu\u0308ller"), QStringLiteral("MÜLLER"), true},
        {"a different letter", QStringLiteral("Müller"), QStringLiteral("muller"), false},
    };
    for (const char *backend : {"sqlite", "postgresql"})
        for (const auto &[name, label, search, found] : rows)
            QTest::addRow("%s, %s", backend, name) << backend << label << search << found;
}

void TestJournal::labelsInAnyScript()
{
    QFETCH(QString, backend);
    QFETCH(QString, label);
    QFETCH(QString, search);
    QFETCH(bool, found);
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    Journal *journal = open(backend);
    const qint64 id = journal->begin(flashStart(label, QStringLiteral("M350")));
    // A job that no search here should find, so that a filter letting everything through is
    // noticed.
    journal->begin(flashStart(QStringLiteral("someone else"), QStringLiteral("M350")));
    Journal reader(journal->location());
    const std::vector<JobRecord> jobs = reader.jobs({.label = search});
    QCOMPARE(jobs.size(), std::size_t(found ? 1 : 0));
    if (found)
        QCOMPARE(jobs.front().id, id);
    // count() must agree with jobs() for the same filter.
    QCOMPARE(reader.count({.label = search}), found ? 1 : 0);
}

void TestJournal::manyWritersAtOnce_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<int>("programs");
    QTest::addColumn<int>("jobsEach");
    // The first row has the programs race to create the schema, with 20 jobs in total; the second
    // has them compete for the write lock over a longer time, with 10 times 100, that is 1000
    // jobs.
    for (const char *backend : {"sqlite", "postgresql"}) {
        QTest::addRow("%s, 20 first writes into a new journal", backend) << backend << 20 << 1;
        QTest::addRow("%s, 10 benches of 100 jobs", backend) << backend << 10 << 100;
    }
}

// Programs started together on a journal that does not exist yet: each
// job recorded whole, none lost, none incomplete.
void TestJournal::manyWritersAtOnce()
{
    QFETCH(QString, backend);
    QFETCH(int, programs);
    QFETCH(int, jobsEach);
#ifdef Q_OS_WIN
    QSKIP("the writer program is built with the Linux tests only");
#endif
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    const QString where = freshLocation(backend);
    QVERIFY(!where.isEmpty());
    std::vector<std::unique_ptr<QProcess>> writers;
    // All programs are started before the first is waited for, and start() does not block, so they
    // really run side by side. Separate processes share no lock or connection inside Qt, as
    // threads might.
    for (int n = 0; n < programs; ++n) {
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(QStringLiteral(TORVIK_BIN_DIR "/tests/torvik-journalwriter"),
                              {where, QString::number(jobsEach),
                               n % 2 ? QStringLiteral("torvik-cli") : QStringLiteral("torvik-programmer")});
    }
    // Each writer prints the ids of its jobs, one per line. Gathered in a set, an id given out
    // twice shows as a set smaller than the total.
    QSet<qint64> printed;
    for (const auto &writer : writers) {
        // The limit of 240 seconds holds for each wait, as writers queue for the same journal.
        QVERIFY(writer->waitForFinished(240000));
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
        for (const QByteArray &line : writer->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                printed.insert(line.toLongLong());
    }
    const int total = programs * jobsEach;
    QCOMPARE(printed.size(), total);
    Journal reader(JournalLocation::parse(where));
    const std::vector<JobRecord> jobs = reader.jobs();
    // The set comparison at the end would not notice a job stored in addition under a printed id,
    // so the number of rows is checked by itself.
    QCOMPARE(int(jobs.size()), total);
    QSet<qint64> stored;
    for (const JobRecord &job : jobs) {
        QCOMPARE(job.result, JobOutcome::Accepted);
        QCOMPARE(job.readBack, QStringLiteral("equal"));
        stored.insert(job.id);
    }
    // The same ids on both sides: no job was reported without being stored, and none stored
    // without being reported.
    QCOMPARE(stored, printed);
}

void TestJournal::endOfAJobOutlastsARestart_data()
{
    QTest::addColumn<bool>("comesBack");
    QTest::newRow("server back within the patience") << true;
    QTest::newRow("server gone for good") << false;
}

// The server restarts between a job's start and its end: the end goes in
// on a new connection; a server that stays away costs a notice that names
// the job left incomplete.
void TestJournal::endOfAJobOutlastsARestart()
{
    QFETCH(bool, comesBack);
    if (!m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    QStringList notices;
    // Uses the server's standard database, which may hold jobs of other tests, so the checks look
    // the job up by its id and never count rows.
    auto journal = std::make_shared<Journal>(JournalLocation::parse(m_postgres->url()));
    WriteJournal record(journal, [&notices](const QString &text) { notices << text; });
    WriteJournal::Facts facts;
    facts.program = QStringLiteral("torvik-cli");
    facts.label = QStringLiteral("restart");
    record.begin(facts);
    // A positive id shows that the start was stored while the server was still up, which the rest
    // of the test depends on.
    const qint64 id = record.lastJob();
    QVERIFY(id > 0);

    QVERIFY(m_postgres->stop());
    // end() blocks while it tries to reach the server, so the server has to be brought back from
    // another thread, here after 1.5 seconds.
    std::thread restart;
    if (comesBack)
        restart = std::thread([this] {
            QThread::msleep(1500);
            m_postgres->startAgain();
        });
    record.end(JobOutcome::Accepted);
    // Joined before any check, because a failed check returns from the function, and destroying a
    // thread that is still joinable ends the program.
    if (restart.joinable())
        restart.join();
    if (!comesBack) {
        QCOMPARE(notices.size(), 1);
        // One notice, and it names the job's id, so that the user can tell which entry does not
        // show the true outcome.
        QVERIFY2(notices.front().contains(QStringLiteral("Job %1 shows \"incomplete\"").arg(id)),
                 qPrintable(notices.front()));
        // Needed to read the row back, and for the tests that use the server afterwards.
        QVERIFY(m_postgres->startAgain());
        QCOMPARE(Journal(journal->location()).job(id)->result, JobOutcome::Incomplete);
        return;
    }
    // A delay that was overcome is not reported to the user.
    QVERIFY2(notices.isEmpty(), qPrintable(notices.join(u'\n')));
    QCOMPARE(Journal(journal->location()).job(id)->result, JobOutcome::Accepted);
}

void TestJournal::unwritableJournalIsToldOncePerJob()
{
    // A folder that cannot be made, whoever runs the test: its parent is a file.
    const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList notices;
    // The notices are collected by reference and so can be counted after each step of a job.
    JobRecorder recorder(std::make_shared<Journal>(JournalLocation::parse(blocker + QStringLiteral("/j.sqlite"))),
                         [&notices](const QString &text) { notices << text; });

    // Two jobs, because the notice must come once for each: one after the first, two after the
    // second, although a job has several points at which writing could fail.
    for (int job = 1; job <= 2; ++job) {
        recorder.begin(flashStart(QStringLiteral("FR-1"), QStringLiteral("M350")));
        // The job is followed to its end even though nothing of it can be stored, so the caller
        // needs no special path.
        QVERIFY(recorder.active());
        // Each block answers with its own accept code; the last argument is true for the third and
        // last block only.
        recorder.answered(bcBasic, blockSpec(bcBasic).acceptCode(), false);
        recorder.answered(bcPedalAssist, blockSpec(bcPedalAssist).acceptCode(), false);
        recorder.answered(bcThrottle, blockSpec(bcThrottle).acceptCode(), true);
        recorder.readBack(QStringLiteral("equal"), {});
        // The read-back closes the job, which leaves the recorder free for the next begin().
        QVERIFY(!recorder.active());
        QCOMPARE(notices.size(), job);
        QVERIFY2(notices.last().contains(QStringLiteral("not recorded")), qPrintable(notices.last()));
        // The path that could not be used is part of the notice, so the user can see what stands
        // in the way.
        QVERIFY2(notices.last().contains(blocker), qPrintable(notices.last()));
    }
}

// A label of a megabyte in a row (no program of ours writes one) is kept
// whole; the sheet shows it cut, so that laying it out stays quick.
void TestJournal::overlongStoredLabelIsShownCut()
{
    Journal *journal = open(QStringLiteral("sqlite"));
    // 1 << 20 is 1,048,576 characters.
    const QString huge(1 << 20, u'W');
    const qint64 id = journal->begin(flashStart(huge, QStringLiteral("M350")));
    // Copied out of the temporary Journal, which is gone at the end of this statement.
    const JobRecord job = *Journal(journal->location()).job(id);
    QCOMPARE(job.start.label, huge);
    const QString sheet = SetupSheet::markdown(job, QString());
    // The bound is far below the label's length, so it fails as soon as the label gets into the
    // sheet uncut, even once.
    QVERIFY2(sheet.size() < 100000, qPrintable(QString::number(sheet.size())));
    // Cut at MaxLabelLength and closed with an ellipsis, U+2026, so that the reader sees that
    // something was left out.
    QVERIFY(sheet.contains(QString(MaxLabelLength, u'W') + QChar(0x2026)));
}

// A label or operator typed at a bench reaches the CSV as the text it was:
// quoted where it holds separators, line ends or quotes, and never as a
// formula a spreadsheet would run.
void TestJournal::csvCellsStayText_data()
{
    QTest::addColumn<QString>("label");
    // The cell with the comma on either side, so that a match cannot begin or end inside a longer
    // cell.
    QTest::addColumn<QByteArray>("cell");
    QTest::newRow("plain") << QStringLiteral("FR-1") << QByteArray(",FR-1,");
    QTest::newRow("comma") << QStringLiteral("FR-1, blue") << QByteArray(",\"FR-1, blue\",");
    // A quote inside a quoted cell is doubled, and the line end stays as it is within the quotes.
    QTest::newRow("quote and line end") << QStringLiteral("say \"hi\"\nthere")
                                        << QByteArray(",\"say \"\"hi\"\"\nthere\",");
    // A leading apostrophe makes it text; the cell is then quoted as usual, which doubles the
    // quotes around the address. The rows below do the same for the other leading characters.
    QTest::newRow("=") << QStringLiteral("=HYPERLINK(\"http://x\")")
                       << QByteArray(",\"'=HYPERLINK(\"\"http://x\"\")\",");
    QTest::newRow("+") << QStringLiteral("+1+2") << QByteArray(",\"'+1+2\",");
    QTest::newRow("-") << QStringLiteral("-2+3") << QByteArray(",\"'-2+3\",");
    QTest::newRow("@") << QStringLiteral("@SUM(A1)") << QByteArray(",\"'@SUM(A1)\",");
    QTest::newRow("tab") << QStringLiteral("\t=1") << QByteArray(",\"'\t=1\",");
}

void TestJournal::csvCellsStayText()
{
    QFETCH(QString, label);
    QFETCH(QByteArray, cell);
    JobRecord job;
    job.id = 7;
    job.start = flashStart(label, QStringLiteral("M350"));
    // The operator's cell follows the label's, so the short name lets the check below look for the
    // label and its neighbour together, as in ",FR-1,op,". That ties the expected text to the
    // label's column.
    job.start.operatorName = QStringLiteral("op");
    const QByteArray line = JournalExport::csvLine(job);
    QVERIFY2(line.contains(cell + "op,"), line.constData());
    // A line carries its own CR and LF, the line end usual for CSV.
    QVERIFY(line.endsWith("\r\n"));
}

// Runs with a QCoreApplication, which Qt's database drivers need in order to load, but without a
// window system.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
