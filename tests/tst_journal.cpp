// The journal on real databases: a SQLite file in a temporary folder and a
// PostgreSQL server the test starts itself. Jobs as a second connection
// reads them, the schema's version, the locations --journal takes, and a
// journal that cannot be written.
#include "JobRecorder.h"
#include "Journal.h"
#include "PostgresServer.h"
#include "ProfileValues.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Everything but the model is fixed, so jobs differ only where a test needs them to. The order of
// the values matters: the fourth one is read back as firmwareVersion further down.
ControllerInfo identity(const QString &model)
{
    return {QStringLiteral("TRVK"), model, QStringLiteral("V1.0"), QStringLiteral("V2.1.0.3"),
            QStringLiteral("48-52V"), QStringLiteral("25Amps")};
}

// A Write Flash that raises the current limit from 20 to 30 A.
JobStart flashStart(const QString &label, const QString &model)
{
    // The sent values start as a copy of the earlier ones and differ in a single field, so the
    // stored job must list exactly one change, "[Basic] LC" from 20 to 30. The index is looked up
    // by the field's name in the block's spec.
    ProfileValues before;
    before.setProfileValue(bcBasic, blockSpec(bcBasic).indexOf(QStringLiteral("speBasCurrLim")), 20);
    ProfileValues sent = before;
    sent.setProfileValue(bcBasic, blockSpec(bcBasic).indexOf(QStringLiteral("speBasCurrLim")), 30);
    // Pedal Assist and Throttle go in too, although nothing in them changes: a job keeps the
    // blocks it sent, not just the changed ones, and the test counts three.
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
    s.backup = QStringLiteral("/backups/x.el");
    return s;
}

} // namespace

// The journal tests share one temporary folder and, where one can run, one PostgreSQL server.
// Tests that run on both backends take the backend's name from their data rows and get a journal
// from open(); the PostgreSQL rows are skipped without a server. The remaining tests make their
// own files in the folder, so they need no server.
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
    void newerSchemaIsRefused();
    void unwritableJournalIsToldOncePerJob();

private:
    // The journal returned belongs to m_journals and stays valid until cleanupTestCase(). A
    // backend other than "sqlite" is taken as PostgreSQL, and the result is null when no server
    // was started, so callers skip before they call this.
    Journal *open(const QString &backend);

    QTemporaryDir m_dir;
    std::unique_ptr<PostgresServer> m_postgres;
    // Holding pointers keeps a journal at its address when the vector grows. Declared after
    // m_postgres, so that destruction in reverse order also drops the journals before the server.
    std::vector<std::unique_ptr<Journal>> m_journals;
    // Counted up before use, so the files are j1.sqlite, j2.sqlite and so on, and no two SQLite
    // journals from open() share one.
    int m_files = 0;
};

void TestJournal::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")), "Qt's SQLite driver is missing");
    // An empty text means a server can be started here. Without one m_postgres stays null and the
    // PostgreSQL rows are skipped, but a server that should start and does not fails the whole
    // run.
    if (PostgresServer::unavailable().isEmpty()) {
        m_postgres = std::make_unique<PostgresServer>();
        QVERIFY2(m_postgres->start(), qPrintable(m_postgres->error()));
    }
}

void TestJournal::cleanupTestCase()
{
    // The journals go first, while the server their connections lead to is still running.
    m_journals.clear();
    m_postgres.reset();
}

// A fresh journal of that kind: a new SQLite file, or the server's database
// emptied.
Journal *TestJournal::open(const QString &backend)
{
    if (backend == u"sqlite") {
        m_journals.push_back(std::make_unique<Journal>(
            JournalLocation::parse(m_dir.filePath(QStringLiteral("j%1.sqlite").arg(++m_files)))));
        return m_journals.back().get();
    }
    if (!m_postgres)
        return nullptr;
    m_journals.push_back(std::make_unique<Journal>(JournalLocation::parse(m_postgres->url())));
    Journal *journal = m_journals.back().get();
    // The emptying uses a connection of its own under its own name, so the new journal is not
    // touched and still counts as unopened when it is returned.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cleaner"));
    {
        db.setHostName(m_postgres->socketFolder());
        db.setPort(m_postgres->port());
        db.setUserName(QStringLiteral("shop"));
        db.setDatabaseName(QStringLiteral("journal"));
        // The outcome of the DELETE is not looked at: a database that has no jobs table yet has
        // nothing to empty either.
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("DELETE FROM jobs"));
        db.close();
    }
    // Qt wants no handle left on a connection when it is removed. The queries are gone by now, and
    // assigning an empty handle lets go of the last one.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("cleaner"));
    return journal;
}

void TestJournal::locations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("error"); // part of the error's text; empty: accepted

    // A port of -1 stands for a URL that names none.
    QTest::newRow("host and database") << "postgresql://shop@db.local/journal" << "shop" << "db.local" << -1
                                       << "journal" << "";
    QTest::newRow("port") << "postgresql://shop@10.0.0.5:5433/journal" << "shop" << "10.0.0.5" << 5433 << "journal"
                          << "";
    // The slashes of a socket folder are written as %2F, or the path would begin right after the
    // @. The host must come back decoded.
    QTest::newRow("socket folder") << "postgresql://shop@%2Fvar%2Frun%2Fpostgresql/j" << "shop"
                                   << "/var/run/postgresql" << -1 << "j" << "";
    QTest::newRow("postgres scheme, no user") << "postgres://db/journal" << "" << "db" << -1 << "journal" << "";
    // In the refused rows the columns between text and error are only filler, since locations()
    // compares them for accepted text alone. The password is the word that must not turn up in the
    // message.
    QTest::newRow("password") << "postgresql://shop:secret@db/journal" << "" << "" << -1 << ""
                              << "must not carry a password";
    QTest::newRow("no database") << "postgresql://shop@db" << "" << "" << -1 << "" << "is no journal URL";
    QTest::newRow("other scheme") << "mysql://shop@db/journal" << "" << "" << -1 << "" << "is no journal URL";
    QTest::newRow("port out of range") << "postgresql://shop@db:70000/journal" << "" << "" << -1 << ""
                                       << "outside 1 to 65535";
}

void TestJournal::locations()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    // parse() reports refusal by throwing, so each row ends in one of two branches, and both check
    // that it was the expected one.
    try {
        const JournalLocation l = JournalLocation::parse(text);
        QVERIFY2(error.isEmpty(), "accepted");
        QCOMPARE(l.kind, JournalLocation::Kind::PostgreSQL);
        QTEST(l.user, "user");
        QTEST(l.host, "host");
        QTEST(l.port, "port");
        QTEST(l.database, "database");
        QVERIFY2(!l.describe().contains(QStringLiteral("secret")), qPrintable(l.describe()));
    } catch (const JournalError &e) {
        // The check for an empty error is needed because a string always contains the empty
        // string: without it, a row that should be accepted would pass when refused.
        QVERIFY2(!error.isEmpty() && e.text().contains(error), qPrintable(e.text()));
        QVERIFY(!e.text().contains(QStringLiteral("secret")));
    }
}

void TestJournal::jobsAsAnotherConnectionReadsThem_data()
{
    QTest::addColumn<QString>("backend");
    QTest::newRow("sqlite") << "sqlite";
    QTest::newRow("postgresql") << "postgresql";
}

void TestJournal::jobsAsAnotherConnectionReadsThem()
{
    QFETCH(QString, backend);
    // This has to come before open(), which returns null without a server.
    if (backend == u"postgresql" && !m_postgres)
        QSKIP(qPrintable(PostgresServer::unavailable()));
    Journal *writer = open(backend);
    QVERIFY(!writer->isOpen()); // nothing opens before the first use
    // A second Journal on the same location sees only what the first has really stored, not what
    // it may hold in memory.
    Journal reader(writer->location());

    // The apostrophe would end an SQL string literal early if the label were pasted into the
    // statement.
    const qint64 id = writer->begin(flashStart(QStringLiteral("Frame WX-1, Mrs O'Neil"), QStringLiteral("M350")));
    QVERIFY(writer->isOpen());
    std::optional<JobRecord> job = reader.job(id);
    QVERIFY(job);
    // The job is readable from the moment it begins, as Incomplete and without an end time. That
    // is what stays behind if the program stops before end().
    QCOMPARE(job->result, JobOutcome::Incomplete);
    QVERIFY(!job->ended.isValid());
    QCOMPARE(job->start.label, QStringLiteral("Frame WX-1, Mrs O'Neil"));
    QCOMPARE(job->changes.size(), std::size_t(1));
    QCOMPARE(job->changes[0].key, QStringLiteral("[Basic] LC"));
    QCOMPARE(job->changes[0].before, QStringLiteral("20"));
    QCOMPARE(job->changes[0].after, QStringLiteral("30"));

    writer->end(id, JobOutcome::Rejected, QStringLiteral("Pedal Assist refused with code 3"),
                {QStringLiteral("Basic: accepted"), QStringLiteral("Pedal Assist: refused with code 3")}, {});
    writer->setReadBack(id, QStringLiteral("equal"), {});
    job = reader.job(id);
    QVERIFY(job);
    QCOMPARE(job->result, JobOutcome::Rejected);
    QVERIFY(job->ended.isValid() && job->ended >= job->started);
    QCOMPARE(job->resultDetail, QStringLiteral("Pedal Assist refused with code 3"));
    QCOMPARE(job->blocks.size(), 2);
    QCOMPARE(job->readBack, QStringLiteral("equal"));
    QCOMPARE(job->start.backup, QStringLiteral("/backups/x.el")); // an empty backup at the end keeps it
    QCOMPARE(job->start.identity.firmwareVersion, QStringLiteral("V2.1.0.3"));
    // The block values do not depend on label or model, so a start built with both empty has the
    // same sent values to compare with.
    QCOMPARE(job->start.sent.at(bcBasic), flashStart({}, {}).sent.at(bcBasic));
    QCOMPARE(job->start.sent.size(), std::size_t(3));
    QCOMPARE(reader.storedVersion(), Journal::SchemaVersion);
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
    // The start times are passed in: ten days back, now and one second later. The order expected
    // below therefore does not hang on how fast the three calls follow each other.
    const qint64 old = journal->begin(flashStart(QStringLiteral("FR-100"), QStringLiteral("M350")), now.addDays(-10));
    const qint64 other = journal->begin(flashStart(QStringLiteral("fr-200 50%_off"), QStringLiteral("K900")), now);
    const qint64 newest =
        journal->begin(flashStart(QStringLiteral("Customer"), QStringLiteral("M350")), now.addSecs(1));

    // Reduces the found jobs to their ids in the order returned, so one comparison checks both the
    // selection and the sorting.
    auto ids = [journal](const JobFilter &f) {
        QList<qint64> list;
        for (const JobRecord &r : journal->jobs(f))
            list << r.id;
        return list;
    };
    QCOMPARE(ids({}), (QList<qint64>{newest, other, old}));
    // The label is matched as a part and without regard to case: "Fr-" finds "FR-100" and "fr-200
    // 50%_off", but not "Customer".
    QCOMPARE(ids({.label = QStringLiteral("Fr-")}), (QList<qint64>{other, old}));
    // LIKE's wildcards are the label's own characters.
    QCOMPARE(ids({.label = QStringLiteral("50%_")}), (QList<qint64>{other}));
    // As a LIKE pattern the underscore would stand for the middle 0 of "FR-100" and find it. Taken
    // literally it finds nothing.
    QCOMPARE(ids({.label = QStringLiteral("R-1_0")}), (QList<qint64>{}));
    QCOMPARE(ids({.model = QStringLiteral("M350")}), (QList<qint64>{newest, old}));
    // The filter takes calendar days, so the UTC time is turned into the local date first. The
    // bounds of one and five days lie well away from the jobs' own days, so a run around midnight
    // gives the same answer.
    QCOMPARE(ids({.since = now.toLocalTime().date().addDays(-1)}), (QList<qint64>{newest, other}));
    QCOMPARE(ids({.until = now.toLocalTime().date().addDays(-5)}), (QList<qint64>{old}));
    // Two jobs share M350, yet it is listed once, and the names come sorted rather than in order
    // of use.
    QCOMPARE(journal->models(), (QStringList{"K900", "M350"}));
}

void TestJournal::newerSchemaIsRefused()
{
    const QString path = m_dir.filePath(QStringLiteral("future.sqlite"));
    {
        // Asking for the version is enough to create the file with its schema. The block ends this
        // journal before another connection changes the file.
        Journal journal(JournalLocation::parse(path));
        QCOMPARE(journal.storedVersion(), Journal::SchemaVersion);
    }
    {
        // The block makes sure the handle is destroyed before removeDatabase() is called below it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("future"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE journal_schema SET version = 99")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("future"));

    // A new object has to read the version from the file again.
    Journal journal(JournalLocation::parse(path));
    try {
        journal.begin(flashStart({}, QStringLiteral("M350")));
        QFAIL("a job went into a journal of a newer schema");
    } catch (const JournalError &e) {
        QVERIFY2(e.text().contains(QStringLiteral("version 99 is newer")), qPrintable(e.text()));
    }
}

void TestJournal::unwritableJournalIsToldOncePerJob()
{
    // A folder that cannot be made, whoever runs the test: its parent is a file.
    const QString blocker = m_dir.filePath(QStringLiteral("not-a-folder"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QStringList notices;
    // Building the journal on an impossible path does not fail yet, because it opens at first use.
    // The failure has to reach the user through the callback, not as an exception out of the
    // recorder.
    JobRecorder recorder(std::make_shared<Journal>(JournalLocation::parse(blocker + QStringLiteral("/j.sqlite"))),
                         [&notices](const QString &text) { notices << text; });

    // Comparing the count with the job's number demands exactly one notice per job: after the
    // second job there must be two, not one for each call that could not be stored.
    for (int job = 1; job <= 2; ++job) {
        recorder.begin(flashStart(QStringLiteral("FR-1"), QStringLiteral("M350")));
        // The job is followed to its end even though it cannot be written, so the calls after
        // begin() need no special case for a broken journal.
        QVERIFY(recorder.active());
        recorder.answered(bcBasic, blockSpec(bcBasic).acceptCode(), false);
        recorder.answered(bcPedalAssist, blockSpec(bcPedalAssist).acceptCode(), false);
        recorder.answered(bcThrottle, blockSpec(bcThrottle).acceptCode(), true);
        recorder.readBack(QStringLiteral("equal"), {});
        // The read-back closes the job, which leaves the recorder ready for the second round.
        QVERIFY(!recorder.active());
        QCOMPARE(notices.size(), job);
        QVERIFY2(notices.last().contains(QStringLiteral("not recorded")), qPrintable(notices.last()));
        QVERIFY2(notices.last().contains(blocker), qPrintable(notices.last()));
    }
}

// No window is involved, so a core application is enough, and the test needs no display.
QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
