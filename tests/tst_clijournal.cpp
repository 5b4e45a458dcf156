// torvik-cli's journal as a user meets it: writes against torvik-sim on a
// pseudo-terminal recorded in the SQLite file of a temporary home (or in a
// PostgreSQL server the test starts), read back with `history` and printed
// with `sheet`, whose text pdftotext gives. Also the facts a job records
// (a port that closed, the profile as loaded, absolute paths), labels too
// long for the journal, reading that creates nothing, --limit, and the
// backups the journal points to.
#include "Backups.h"
#include "CliHarness.h"
#include "FileTesting.h"
#include "JournalSettings.h"
#include "Journal.h"
#include "PostgresServer.h"
#include "ProfileDiff.h"
#include "ProfileValues.h"
#include "SimProcess.h"
#include "Unprivileged.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Most tests run torvik-cli as a child process through CliHarness and look only at its exit code,
// its two output streams and the files it leaves. The usual path is to start a SimProcess, let
// shopProfile() read its settings into a file and change two of them, write that file back, and
// fetch the resulting job with history(). This order matters, because shopProfile() needs a
// running simulator. init() replaces the harness before each test and each data row, so tests
// start with a home of their own and count job ids from 1. A few tests open Journal on the same
// SQLite file themselves, to watch a write in progress or to plant a job.
const QString CliPath = CliHarness::program();

// Evaluates `run` once: it may be the call that runs the program.
QString sha256(const QString &path)
{
    // A file that cannot be opened gives an empty string, which differs from the 64 lower-case hex
    // digits of a real hash, so a comparison with a recorded one fails.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
}

// The profile with some keys set, as a user edits it ("[Throttle Handle]" -> "SC" -> "12").
QByteArray edited(const QByteArray &profile, const QMap<QString, QString> &changes)
{
    // Splitting at '\n' leaves a '\r' at the end of each line of a CRLF file, and joining the same
    // lines again keeps all untouched bytes as they were. Under [Basic], "LC=20\r" is looked up as
    // "[Basic] LC" and becomes "LC=30\r".
    QList<QByteArray> lines = profile.split('\n');
    QString section;
    for (QByteArray &line : lines) {
        const QString text = QString::fromLatin1(line).trimmed();
        // The header keeps its brackets, so the map's keys must have them too. It holds for the
        // lines that follow, until the next header.
        if (text.startsWith(u'[')) {
            section = text;
            continue;
        }
        // value() gives a null string for a key that is not in the map, and isNull() tells that
        // from a change to an empty value, which is applied. A change whose key the profile lacks
        // has no effect: no line is added for it.
        const QString change = changes.value(section + u' ' + text.section(u'=', 0, 0));
        if (!change.isNull())
            line = (text.section(u'=', 0, 0) + u'=' + change).toLatin1() + (line.endsWith('\r') ? "\r" : "");
    }
    return lines.join('\n');
}

// The jobs' labels, in the order history gives them.
QStringList labels(const QJsonArray &jobs)
{
    // A job without a label still adds an empty string, so the size of the list is the number of
    // jobs; the --since checks count on that.
    QStringList list;
    for (const QJsonValue &job : jobs)
        list << job.toObject().value("label").toString();
    return list;
}

// Raises Basic's current limit and the throttle's start current, both
// within what the simulated controller accepts.
const QMap<QString, QString> ShopChanges{{"[Basic] LC", "30"}, {"[Throttle Handle] SC", "12"}};

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data only fills
// the table for the test of the same name, which then runs once for each row with init() before
// it. The functions under the plain private section are helpers and are not run as tests.
class TestCliJournal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void usage_data();
    void usage();
    void writeIsRecordedWithItsChanges();
    void failedWritesAreRecordedAsSuch_data();
    void failedWritesAreRecordedAsSuch();
    void killedMidWriteLeavesTheJobIncomplete();
    void historyFiltersAndFormats();
    void eachJobRecordsItsPort_data();
    void eachJobRecordsItsPort();
    void sheetHoldsLabelIdentityAndEveryValue();
    void sharedJournalOnPostgreSQL();
    void portClosedMidWriteIsPortLost();
    void jobRecordsTheProfileAsLoadedAndAbsolutePaths();
    void labelsAndOperatorsTooLong_data();
    void labelsAndOperatorsTooLong();
    void historyReadsWithoutCreating();
    void historyLimitGivesTheNewest();
    void historyReadsAReadOnlyJournal();
    void backupsTheJournalPointsTo();

private:
    // Runs the program to its end, so it suits tests that look at the outcome; a test that must
    // act while the program runs starts a QProcess with environment() instead. The variables in
    // extra are added to the harness's setup or replace those of the same name.
    CliRun cli(const QStringList &arguments, const QProcessEnvironment &extra = {});
    QProcessEnvironment environment() const;
    QString path(const QString &name) const { return m_cli->filePath(name); }
    // The file the program uses when no --journal is given; it lies under the XDG_DATA_HOME that
    // environment() sets.
    QString journalFile() const { return path(QStringLiteral("data/torvik-programmer/journal.sqlite")); }
    // The simulated controller's settings, edited, in a profile file.
    QString shopProfile(const QString &device);
    // The jobs as `history --json` gives them, newest first, so at(0) is the job of the last
    // write. A failed run also gives an empty array, with a warning in the test log, so tests
    // check the size or a value that an empty array cannot hold.
    QJsonArray history(const QStringList &arguments = {});

    // Assigning a new harness in init() destroys the one of the test before. Paths from path()
    // belong to the current harness and must not be kept across tests.
    std::unique_ptr<CliHarness> m_cli;
};

void TestCliJournal::initTestCase()
{
    // A failure here makes QtTest skip the test functions, so a missing program is reported once
    // instead of as a failure of each test.
    QVERIFY2(QFileInfo(CliPath).isExecutable(), qPrintable(CliPath + " is not built"));
    QVERIFY2(QFileInfo(SimProcess::program()).isExecutable(), "torvik-sim is not built");
}

void TestCliJournal::init()
{
    m_cli = std::make_unique<CliHarness>();
    QVERIFY(m_cli->isValid());
}

QProcessEnvironment TestCliJournal::environment() const
{
    // Starts from the real environment, so that PATH and the like still work, and then moves the
    // home. HOME alone would not do: an XDG variable set for the person running the tests takes
    // precedence over the folders derived from HOME, and the write would land in that person's own
    // journal.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_cli->path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    // With these gone, the child inherits neither an X display nor a choice of Qt platform from
    // the session that runs the tests.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return env;
}

CliRun TestCliJournal::cli(const QStringList &arguments, const QProcessEnvironment &extra)
{
    CliSetup setup;
    for (const QString &key : extra.keys())
        setup.environment.insert(key, extra.value(key));
    return m_cli->process(arguments, setup);
}

QString TestCliJournal::shopProfile(const QString &device)
{
    // The name is fixed, so a second call within a test overwrites the first profile. Each failure
    // gives an empty path, which callers check before they use it.
    const QString file = path(QStringLiteral("shop.el"));
    // The profile is read from the controller instead of being made up, so its values match the
    // controller's except for the two in ShopChanges. That is what lets a test demand exactly
    // those two as the recorded changes.
    const CliRun read = cli({"read", "--port", device, "--output", file});
    if (read.exitCode != 0)
        return {};
    QFile profile(file);
    if (!profile.open(QIODevice::ReadOnly))
        return {};
    // readAll() is an argument and so is finished before writeFile() starts to replace the same
    // file.
    writeFile(file, edited(profile.readAll(), ShopChanges));
    return file;
}

QJsonArray TestCliJournal::history(const QStringList &arguments)
{
    const CliRun run = cli(QStringList{"history", "--json"} + arguments);
    // QVERIFY and QCOMPARE leave with a plain return, which a function with a result cannot use,
    // so this one warns and leaves the failing to its caller.
    if (run.exitCode != 0) {
        qWarning("history failed: %s", qPrintable(run.err));
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(run.out, &error);
    // After an error --json prints an object instead of an array, as usage() checks; array() then
    // gives an empty array.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        qWarning("history --json gave no JSON array: %s", run.out.constData());
    return doc.array();
}

void TestCliJournal::usage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("json and csv") << QStringList{"history", "--json", "--csv"} << "either --json or --csv";
    // The day comes first here, while --since takes the ISO form, as in
    // historyFiltersAndFormats().
    QTest::newRow("bad date") << QStringList{"history", "--since", "16.12.2026"} << "--since wants a date";
    // A password goes in through PGPASSWORD instead, as sharedJournalOnPostgreSQL() does it.
    QTest::newRow("password in the URL") << QStringList{"history", "--journal", "postgresql://shop:pw@db/j"}
                                         << "must not carry a password";
    QTest::newRow("history with a port") << QStringList{"history", "--demo"} << "takes neither --port nor --demo";
    QTest::newRow("sheet without a job") << QStringList{"sheet", "--output", "x.pdf"} << "sheet needs JOB";
    QTest::newRow("sheet of no number") << QStringList{"sheet", "first", "--output", "x.pdf"}
                                        << "not 'first'";
    QTest::newRow("sheet without output") << QStringList{"sheet", "1"} << "sheet needs --output FILE.pdf";
    // The number is well formed, but the home is new and its journal has no jobs, so the lookup is
    // what fails.
    QTest::newRow("sheet of a job not there") << QStringList{"sheet", "7", "--output", "x.pdf"}
                                              << "the journal holds no job 7";
    QTest::newRow("label with read") << QStringList{"read", "--demo", "--label", "x"} << "read does not take --label";
}

void TestCliJournal::usage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, stderrHas);
    const CliRun run = cli(arguments);
    EXPECT_EXIT(run, 2);
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    // Standard output holds only the closing line, which names the error;
    // with --json, the one object that says so.
    if (arguments.contains(QStringLiteral("--json"))) {
        // Even for `history --json`, which otherwise prints an array, an error is a single object,
        // so a script can tell the two apart by type.
        const QJsonObject object = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
        QCOMPARE(object.value(QStringLiteral("exitCode")).toInt(), 2);
        QVERIFY2(object.value(QStringLiteral("message")).toString().contains(stderrHas), run.out.constData());
    } else
        QVERIFY2(run.out.startsWith("FAILED: ") && run.out.count('\n') == 1 && run.out.contains(stderrHas.toUtf8()),
                 run.out.constData());
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("x.pdf"))));
}

void TestCliJournal::writeIsRecordedWithItsChanges()
{
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());
    QVERIFY(!QFileInfo::exists(journalFile())); // read records nothing

    // The label has a space and a slash on purpose: the job must keep "FR 77/Ada" as typed, while
    // the backup's file name, where a slash cannot stand, gets "FR_77_Ada".
    const CliRun write = cli({"write", "--force", "--port", device, profile, "--label", "FR 77/Ada", "--operator", "Bo"});
    EXPECT_EXIT(write, 0);

    const QJsonArray jobs = history();
    QCOMPARE(jobs.size(), 1);
    const QJsonObject job = jobs.at(0).toObject();
    QCOMPARE(job.value("result").toString(), QStringLiteral("accepted"));
    QCOMPARE(job.value("complete").toBool(), true);
    QCOMPARE(job.value("label").toString(), QStringLiteral("FR 77/Ada"));
    QCOMPARE(job.value("operator").toString(), QStringLiteral("Bo"));
    QCOMPARE(job.value("program").toString(), QStringLiteral("torvik-cli"));
    QCOMPARE(job.value("controller").toObject().value("model").toString(), QStringLiteral("M350"));
    QCOMPARE(job.value("readBack").toString(), QStringLiteral("equal"));
    QCOMPARE(job.value("profile").toString(), QFileInfo(profile).absoluteFilePath());
    // The file can be hashed after the write because this write leaves it alone;
    // jobRecordsTheProfileAsLoadedAndAbsolutePaths() has the case where it does not.
    QCOMPARE(job.value("profileSha256").toString(), sha256(profile));

    // The keys have the same form as in ShopChanges, such as "[Basic] LC", and the new values are
    // strings. Comparing whole maps catches a missing change as well as one too many, such as a
    // setting listed although it stayed the same.
    QMap<QString, QString> changes;
    for (const QJsonValue &c : job.value("changes").toArray())
        changes.insert(c.toObject().value("key").toString(), c.toObject().value("after").toString());
    QCOMPARE(changes, ShopChanges);
    // The full settings before and after are kept by block, as numbers: Basic's LC is 20 as the
    // simulator starts and 30 as the edited profile sends it.
    QCOMPARE(job.value("before").toObject().value("Basic").toObject().value("LC").toInt(), 20);
    QCOMPARE(job.value("sent").toObject().value("Basic").toObject().value("LC").toInt(), 30);

    // The check's findings when the job began: 30 A is above this controller's
    // maximum, which --force sent all the same.
    QVERIFY2(job.value("checks").toString().contains(QStringLiteral("error current-above-controller: ")),
             qPrintable(job.value("checks").toString()));

    // The label is part of the backup's name.
    const QString backup = job.value("backup").toString();
    // Only the end is compared, since the front of the name differs from run to run.
    QVERIFY2(QFileInfo(backup).fileName().endsWith(QStringLiteral(" M350 V2.1.0.3 FR_77_Ada.el")), qPrintable(backup));
    QVERIFY(QFileInfo(backup).isFile());
    QVERIFY(write.out.contains(QFileInfo(backup).fileName().toUtf8()));

    // The operator is remembered for the next write; a label is given each time.
    EXPECT_EXIT(cli({"write", "--force", "--port", device, profile}), 0);
    // The newest job comes first, so at(0) is the second write. A label that is absent, null or
    // empty in the JSON compares equal to QString() here.
    const QJsonObject next = history().at(0).toObject();
    QCOMPARE(next.value("operator").toString(), QStringLiteral("Bo"));
    QCOMPARE(next.value("label").toString(), QString());

    // The window of the same user remembers its own operator: a script's
    // --operator does not become the name it opens with.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(path(QStringLiteral("config"))));
    // JournalSettings runs inside this test process and not in the child, so it finds the
    // temporary configuration only through the variable set just above, which must come before
    // this first call.
    QCOMPARE(JournalSettings::operatorName(), QString());
    JournalSettings::setOperatorName(QStringLiteral("Cy"));
    EXPECT_EXIT(cli({"write", "--force", "--port", device, profile}), 0);
    // This is the other direction: the name stored for the window does not reach the command line,
    // which still uses the operator of its own last --operator.
    QCOMPARE(history().at(0).toObject().value("operator").toString(), QStringLiteral("Bo"));
    QCOMPARE(JournalSettings::operatorName(), QStringLiteral("Cy"));
}

void TestCliJournal::failedWritesAreRecordedAsSuch_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("blocks");

    // The blocks are listed in the order sent, and the list ends at the refused one: Basic was
    // accepted, Pedal Assist refused, and there is no entry for Throttle Handle although the
    // profile has one.
    QTest::newRow("rejection") << QStringList{"--answer-code", "pas=3"} << 1 << "rejected"
                               << "Pedal Assist refused with code 3: Start Current [%]"
                               << QStringList{"Basic: accepted", "Pedal Assist: refused with code 3"};
    // The simulator still answers reads, which shopProfile() needs, and is silent to writes only.
    // The first block gets no answer, so the list of blocks is empty.
    QTest::newRow("silence") << QStringList{"--silent-to", "write"} << 4 << "no answer"
                             << "the controller did not answer the Basic write" << QStringList{};
}

void TestCliJournal::failedWritesAreRecordedAsSuch()
{
    QFETCH(QStringList, simArguments);
    QFETCH(int, exitCode);
    QFETCH(QString, result);
    QFETCH(QString, detail);
    QFETCH(QStringList, blocks);
    SimProcess sim;
    const QString device = sim.start(simArguments);
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());

    // The short timeout matters for the silent simulator, where the program has to wait it out
    // before it gives up.
    EXPECT_EXIT(cli({"write", "--force", "--port", device, profile, "--timeout", "1.5"}), exitCode);
    const QJsonArray jobs = history();
    QCOMPARE(jobs.size(), 1);
    const QJsonObject job = jobs.at(0).toObject();
    QCOMPARE(job.value("result").toString(), result);
    // Only the start is compared, since the recorded text may go on after it.
    QVERIFY2(job.value("detail").toString().startsWith(detail), qPrintable(job.value("detail").toString()));
    QCOMPARE(job.value("blocks").toVariant().toStringList(), blocks);
    QCOMPARE(job.value("readBack").toString(), QString());
}

void TestCliJournal::killedMidWriteLeavesTheJobIncomplete()
{
    SimProcess sim;
    // With no answer to its first block the program stays in the middle of the write, which gives
    // the test time to kill it there.
    const QString device = sim.start({"--silent-to", "write"});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());

    // cli() comes back only when the program has ended, so the test starts the process itself and
    // has to hand it the temporary home.
    QProcess writer;
    writer.setProcessEnvironment(environment());
    // The timeout of 600 outlasts the 60 seconds the test polls below, so the writer is still
    // waiting for its answer when it is killed.
    writer.start(CliPath, {"write", "--force", "--port", device, profile, "--timeout", "600", "--label", "killed"});
    QVERIFY(writer.waitForStarted());
    // The job is in the journal before the first write frame goes out.
    Journal journal(JournalLocation::parse(journalFile()));
    // The condition is evaluated again and again until it holds. The file's existence comes first,
    // and && then keeps jobs() from being called before the writer has made the journal.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(journalFile()) && journal.jobs().size() == 1, 60000);
    writer.kill(); // SIGKILL
    QVERIFY(writer.waitForFinished());
    // CrashExit shows that the signal ended the program; had it finished by itself, the job could
    // have been closed and the checks below would prove nothing.
    QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

    QJsonArray jobs = history();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.at(0).toObject().value("result").toString(), QStringLiteral("incomplete"));
    QCOMPARE(jobs.at(0).toObject().value("complete").toBool(), false);
    // isNull() holds for a JSON null but not for a key that is absent, so the job must have
    // "ended" and leave it null.
    QVERIFY(jobs.at(0).toObject().value("ended").isNull());
    QCOMPARE(jobs.at(0).toObject().value("label").toString(), QStringLiteral("killed"));

    // The journal goes on taking jobs.
    EXPECT_EXIT(cli({"write", "--force", "--demo", profile, "--label", "after"}), 0);
    // The second write used --demo because the simulator still does not answer writes. Two jobs
    // mean that the unfinished one was kept beside the new one.
    jobs = history();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(0).toObject().value("label").toString(), QStringLiteral("after"));
    QCOMPARE(jobs.at(0).toObject().value("result").toString(), QStringLiteral("accepted"));
}

void TestCliJournal::historyFiltersAndFormats()
{
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());
    // The comma in this label is there for the CSV check below, where the cell has to be quoted to
    // stay one cell.
    EXPECT_EXIT(cli({"write", "--force", "--demo", profile, "--label", "FR-1, blue"}), 0);
    EXPECT_EXIT(cli({"write", "--force", "--demo", profile, "--label", "Shop bike"}), 0);

    QCOMPARE(labels(history()), (QStringList{"Shop bike", "FR-1, blue"})); // newest first
    // The filter ignores case: "fr-" finds "FR-1, blue" and leaves out "Shop bike".
    QCOMPARE(labels(history({"--label", "fr-"})), QStringList{"FR-1, blue"});
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    // The day given counts as part of the range: today finds both jobs just written, tomorrow
    // finds none.
    QCOMPARE(labels(history({"--since", today})).size(), 2);
    QCOMPARE(labels(history({"--since", tomorrow})), QStringList{});

    const CliRun csv = cli({"history", "--csv", "--label", "fr"});
    EXPECT_EXIT(csv, 0);
    const QList<QByteArray> lines = csv.out.split('\n');
    QCOMPARE(lines.size(), 3); // header, one job, the empty rest after the last line end
    QVERIFY(lines[0].startsWith("id,started,ended,result,"));
    // An empty cell follows the result, and the label is in quotation marks because of its comma.
    QVERIFY2(lines[1].contains(",accepted,,\"FR-1, blue\","), lines[1].constData());

    const CliRun plain = cli({"history"});
    EXPECT_EXIT(plain, 0);
    QCOMPARE(plain.out.count('\n'), 3); // two jobs and the closing line
    // The line begins with the job's id, and the second job is the newest. This is the number
    // `sheet` takes.
    QVERIFY(plain.out.startsWith("2\t"));
    QVERIFY2(plain.out.endsWith("\nOK: 2 jobs listed\n"), plain.out.constData());
    // This is the second write to the demo and it still shows 20 -> 30, so the demo controller
    // starts from its own values in each run and does not keep what the first write sent.
    QVERIFY2(plain.out.contains("\tShop bike\tM350 V2.1.0.3\taccepted\tCurrent Limit [Amps] 20 -> 30"),
             plain.out.constData());
}

void TestCliJournal::eachJobRecordsItsPort_data()
{
    QTest::addColumn<int>("controllers"); // 0: --demo
    QTest::addColumn<QString>("language");
    QTest::newRow("--demo") << 0 << "en";
    // The window's German name for the demo; the journal keeps English.
    QTest::newRow("--demo in German") << 0 << "de";
    QTest::newRow("one port") << 1 << "en";
    QTest::newRow("two ports") << 2 << "en";
}

// Each job names the port it went through, in --json and as the CSV's last
// column; with several ports each controller's job its own.
void TestCliJournal::eachJobRecordsItsPort()
{
    QFETCH(int, controllers);
    QFETCH(QString, language);
    SimProcess first, second;
    // The first simulator is started for the --demo rows too, because shopProfile() reads the
    // profile from it.
    QVERIFY(!first.start({"--no-pacing"}).isEmpty());
    const QString profile = shopProfile(first.device());
    QVERIFY(!profile.isEmpty());
    QStringList ports;
    QStringList arguments{"write", "--force", profile, "--lang", language};
    if (controllers == 0) {
        ports << QStringLiteral("Demo controller");
        arguments << "--demo";
    } else {
        ports << first.device();
        if (controllers == 2) {
            QVERIFY(!second.start({"--no-pacing"}).isEmpty());
            ports << second.device();
        }
        // One run of the program gets all the ports, and is expected to record one job for each.
        for (const QString &port : ports)
            arguments << "--port" << port;
    }
    EXPECT_EXIT(cli(arguments), 0);

    QStringList recorded;
    for (const QJsonValue &job : history())
        recorded << job.toObject().value("port").toString();
    // Both lists are sorted because the test does not depend on which of two controllers gets its
    // job first.
    recorded.sort();
    QStringList expected = ports;
    expected.sort();
    QCOMPARE(recorded, expected);

    const CliRun csv = cli({"history", "--csv"});
    EXPECT_EXIT(csv, 0);
    const QList<QByteArray> lines = csv.out.split('\n');
    // The CSV's lines end in "\r\n", so after the split at '\n' each still has its '\r'.
    QVERIFY2(lines[0].endsWith(",backup,port\r"), lines[0].constData());
    QStringList lastCells;
    // Skips the header and the empty rest after the last line end: with two ports there are 4
    // pieces, and n is 1 and 2. The last cell is what follows the last comma, less its '\r'; this
    // works because none of the port names used here has a comma.
    for (qsizetype n = 1; n < lines.size() - 1; ++n)
        lastCells << QString::fromUtf8(lines[n].mid(lines[n].lastIndexOf(',') + 1).chopped(1));
    lastCells.sort();
    QCOMPARE(lastCells, expected);
}

void TestCliJournal::sheetHoldsLabelIdentityAndEveryValue()
{
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());
    EXPECT_EXIT(cli({"write", "--force", "--port", device, profile, "--label", "Frame WX-9", "--operator", "Ada"}), 0);

    const QString pdf = path(QStringLiteral("sheet.pdf"));
    EXPECT_EXIT(cli({"sheet", "1", "--output", pdf}), 0);
    QProcess toText;
    // -layout keeps what stands side by side on the page on one line of text, which the search for
    // a caption, its value and its key relies on; "-" sends the text to standard output.
    toText.start(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    QVERIFY2(toText.waitForFinished(60000) && toText.exitCode() == 0, "pdftotext (poppler-utils) failed");
    const QString text = QString::fromUtf8(toText.readAllStandardOutput());

    for (const char *expected : {"Frame WX-9", "Ada", "TRVK", "M350", "V1.0", "V2.1.0.3", "48-52V", "25Amps",
                                 "The controller accepted every setting sent.",
                                 "read back after the write: every setting is as sent", "Signature"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // The customer's page comes first: what changed before the table of all settings.
    QVERIFY(text.indexOf(QStringLiteral("What changed")) < text.indexOf(QStringLiteral("All settings")));
    // indexOf() gives -1 for text that is not there, so a sheet without "All settings" fails here
    // too; "Signature" was found above.
    QVERIFY(text.indexOf(QStringLiteral("Signature")) < text.indexOf(QStringLiteral("All settings")));
    QVERIFY(text.contains(QStringLiteral("M350 V2.1.0.3 Frame_WX-9.el"))); // the backup's name
    // Every setting with its caption, the value sent as the field shows it, and its key.
    ProfileValues sent;
    // The edited profile is loaded, so the sheet is checked against the values sent, not those the
    // controller had before. load() returns the problems it found, and there must be none.
    QVERIFY(sent.load(profile).empty());
    int rows = 0;
    // The expected rows come from the program's own block and field tables, so a field added there
    // is looked for on the sheet without a change here.
    for (const BlockSpec *block : allBlocks()) {
        for (int row = 0; row < int(block->fields.size()); ++row) {
            const FieldSpec &field = block->fields[std::size_t(row)];
            // Captions have brackets, as in "Current Limit [Amps]", and must be escaped to be
            // taken literally. Passing all four parts to one arg() fills them in a single pass, so
            // a % within a caption or value is not taken for a placeholder. The multiline option
            // lets $ match at the end of each line, so the key has to close its row.
            const QRegularExpression line(QStringLiteral("%1 +%2( +changed)? +\\[%3\\] %4 *$")
                                              .arg(QRegularExpression::escape(fieldCaption(*block, row)),
                                                   QRegularExpression::escape(
                                                       fieldValueText(field, sent.profileValue(block->code, row))),
                                                   QRegularExpression::escape(block->profileSection), field.profileKey),
                                          QRegularExpression::MultilineOption);
            QVERIFY2(line.match(text).hasMatch(), qPrintable(line.pattern() + QStringLiteral("\n") + text));
            ++rows;
        }
    }
    // Without a fixed count the loops would pass as well if the tables were empty or had lost
    // fields. A field added to or removed from the tables changes this number.
    QCOMPARE(rows, 42);
    // This is the line in the list of changes, with the block's name after the caption and the old
    // value before the new one.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Current Limit \\[Amps\\] \\(Basic\\) +20 +30"))));

    // In German, in the German window's words, the current as "25 A".
    const QString german = path(QStringLiteral("sheet-de.pdf"));
    EXPECT_EXIT(cli({"sheet", "1", "--output", german, "--lang", "de"}), 0);
    // The same QProcess can be started again because its first run has finished and its output has
    // been read.
    toText.start(QStringLiteral("pdftotext"), {"-layout", german, "-"});
    QVERIFY2(toText.waitForFinished(60000) && toText.exitCode() == 0, "pdftotext (poppler-utils) failed");
    const QString deText = QString::fromUtf8(toText.readAllStandardOutput());
    for (const char *expected : {"Was geändert wurde", "Stromgrenze [A] (Basis)", "Unterschrift", "25 A",
                                 "Der Controller hat jede gesendete Einstellung angenommen."})
        QVERIFY2(deText.contains(QString::fromUtf8(expected)), qPrintable(QString::fromUtf8(expected) + u'\n' + deText));
    // The findings stay in the language of the write that recorded them.
    QVERIFY2(!deText.contains(QStringLiteral("Current Limit [Amps]")), qPrintable(deText));
}

void TestCliJournal::sharedJournalOnPostgreSQL()
{
    // Where no server can be started the test is skipped, with the reason, instead of failing.
    if (const QString why = PostgresServer::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    PostgresServer server;
    QVERIFY2(server.start(), qPrintable(server.error()));
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());

    QProcessEnvironment password;
    // The PostgreSQL client library takes the password from this variable. It is passed to each
    // run through extra, since the URL must not have it.
    password.insert(QStringLiteral("PGPASSWORD"), QString::fromLatin1(PostgresServer::Password));
    EXPECT_EXIT(cli({"write", "--force", "--port", device, profile, "--journal", server.url(), "--label", "PG-1"}, password), 0);
    EXPECT_EXIT(cli({"write", "--force", "--demo", profile, "--journal", server.url(), "--label", "PG-2"}, password), 0);

    // history() has no way to pass the password on, so the program is run directly here.
    const CliRun run = cli({"history", "--json", "--journal", server.url()}, password);
    EXPECT_EXIT(run, 0);
    const QJsonArray jobs = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(jobs.size(), 2);
    QCOMPARE(jobs.at(0).toObject().value("label").toString(), QStringLiteral("PG-2"));
    QCOMPARE(jobs.at(1).toObject().value("label").toString(), QStringLiteral("PG-1"));
    QCOMPARE(jobs.at(1).toObject().value("result").toString(), QStringLiteral("accepted"));
    QCOMPARE(jobs.at(1).toObject().value("readBack").toString(), QStringLiteral("equal"));
    QVERIFY(!QFileInfo::exists(journalFile())); // nothing went to the local file

    // A wrong password: the write goes on, and says once that it is not recorded.
    QProcessEnvironment wrong;
    wrong.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("wrong"));
    const CliRun unrecorded = cli({"write", "--force", "--demo", profile, "--journal", server.url()}, wrong);
    EXPECT_EXIT(unrecorded, 0);
    // The failed login is reported once and not again at each step that would have been recorded,
    // and the exit code above stays 0.
    QCOMPARE(unrecorded.err.count(QStringLiteral("not recorded in the journal")), 1);
    QVERIFY(!unrecorded.err.contains(QLatin1String(PostgresServer::Password)));
    // With the right password again, the journal still has the two jobs from before.
    QCOMPARE(QJsonDocument::fromJson(cli({"history", "--json", "--journal", server.url()}, password).out)
                 .array()
                 .size(),
             2);
}

// The controller's port goes away while the blocks are being written.
void TestCliJournal::portClosedMidWriteIsPortLost()
{
    SimProcess sim;
    const QString device = sim.start({"--silent-to", "write"});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());
    QProcess writer;
    writer.setProcessEnvironment(environment());
    // The timeout is far longer than the 60 seconds the test waits below for the program to end,
    // so an end within that time means that it noticed the lost port and did not just run out of
    // patience.
    writer.start(CliPath, {"write", "--force", "--port", device, profile, "--timeout", "600"});
    QVERIFY(writer.waitForStarted());
    Journal journal(JournalLocation::parse(journalFile()));
    // The simulator may only be killed once the job is in the journal; killed earlier, the write
    // could fail before there is a job to look at.
    QTRY_VERIFY_WITH_TIMEOUT(journal.jobs().size() == 1, 60000);
    sim.kill();
    QVERIFY(writer.waitForFinished(60000));
    // Exit code 4 is also what a silent controller gives; the recorded result is what tells "port
    // lost" from "no answer".
    QCOMPARE(writer.exitCode(), 4);
    const QJsonArray jobs = history();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs.at(0).toObject().value("result").toString(), QStringLiteral("port lost"));
}

// --backup naming the profile itself, relative paths: the job keeps the
// profile's hash as it was loaded, and absolute paths.
void TestCliJournal::jobRecordsTheProfileAsLoadedAndAbsolutePaths()
{
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());
    // The hash has to be taken before the write, which puts the backup in this file's place.
    const QString loaded = sha256(profile);
    CliSetup inHome;
    // The shell gets the program as $0 and its arguments as $@. It changes to the temporary home
    // first, so that the relative "shop.el" means the profile there, and exec then puts the
    // program in the shell's place.
    inHome.shell = QStringLiteral("cd \"$HOME\" && exec \"$0\" \"$@\"");
    const CliRun run = m_cli->process({"write", "--port", device, "shop.el", "--backup", "shop.el", "--force"}, inHome);
    EXPECT_EXIT(run, 0);
    QVERIFY(sha256(profile) != loaded); // the backup replaced it
    // The backup has the controller's old current limit of 20 where the profile had 30, so the two
    // hashes differ, and only a hash taken when the profile was loaded matches the job.
    const QJsonObject job = history().at(0).toObject();
    QCOMPARE(job.value("profileSha256").toString(), loaded);
    QCOMPARE(job.value("profile").toString(), QDir::toNativeSeparators(profile));
    QCOMPARE(job.value("backup").toString(), QDir::toNativeSeparators(profile));
}

void TestCliJournal::labelsAndOperatorsTooLong_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stderrHas");
    // The limit counts characters, not bytes. This letter takes two bytes in UTF-8, so a label of
    // 200 of them is 400 bytes long: allowed in the journal, but too long for a file name as it
    // stands.
    QTest::newRow("label at the limit, letters of two bytes")
        << QStringList{"--label", QString(MaxLabelLength, QChar(0xdc))} << 0 << "";
    QTest::newRow("label one too long") << QStringList{"--label", QString(MaxLabelLength + 1, u'x')} << 2
                                        << "--label is 201 characters long; the journal takes at most 200";
    QTest::newRow("operator one too long") << QStringList{"--operator", QString(MaxOperatorLength + 1, u'x')} << 2
                                           << "--operator is 101 characters long; the journal takes at most 100";
}

// A label the journal takes fits a backup's name on every file system; one
// it does not take is refused before anything is sent.
void TestCliJournal::labelsAndOperatorsTooLong()
{
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, stderrHas);
    SimProcess sim;
    const QString device = sim.start({});
    QVERIFY(!device.isEmpty());
    const QString profile = shopProfile(device);
    QVERIFY(!profile.isEmpty());
    const CliRun run = cli(QStringList{"write", "--force", "--port", device, profile} + options);
    EXPECT_EXIT(run, exitCode);
    // For a folder that does not exist entryList() is empty, so the same line serves the refused
    // rows, where no backup was made.
    const QStringList backups = QDir(m_cli->backupFolder()).entryList(QDir::Files);
    if (exitCode != 0) {
        QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("nothing was sent")), qPrintable(run.err));
        // No backup and no journal file: the length is checked before either is begun, so a
        // refused write leaves nothing behind.
        QVERIFY(backups.isEmpty());
        QVERIFY(!QFileInfo::exists(journalFile()));
        return;
    }
    QCOMPARE(backups.size(), 1);
    // Common file systems allow 255 bytes for a name, so the UTF-8 bytes are counted and not the
    // characters. The name is shortened for this, while the job keeps the full label.
    QVERIFY2(backups.front().toUtf8().size() <= 255, qPrintable(backups.front()));
    QCOMPARE(history().at(0).toObject().value("label").toString(), options.at(1)); // whole
}

// Reading a journal that is not there: no jobs, and nothing made.
void TestCliJournal::historyReadsWithoutCreating()
{
    // Two levels of folders are missing, and the check below looks at the upper one, so not even
    // part of the path may have been made.
    const QString missing = path(QStringLiteral("nonexist/dir/j.sqlite"));
    const CliRun run = cli({"history", "--journal", missing});
    EXPECT_EXIT(run, 0);
    QCOMPARE(run.out, QByteArray("OK: 0 jobs listed\n"));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("nonexist"))));
    // The same for the default journal, where --json gives an empty array and not an error.
    const CliRun json = cli({"history", "--json"});
    EXPECT_EXIT(json, 0);
    QCOMPARE(QJsonDocument::fromJson(json.out).array().size(), 0);
    QVERIFY(!QFileInfo::exists(journalFile()));
}

void TestCliJournal::historyLimitGivesTheNewest()
{
    const QString profile = path(QStringLiteral("demo.el"));
    // The demo's own settings are written back unedited, so the writes below go through without
    // --force.
    EXPECT_EXIT(cli({"read", "--demo", "--output", profile}), 0);
    for (const char *label : {"first", "second", "third"})
        EXPECT_EXIT(cli({"write", "--demo", profile, "--label", label}), 0);
    QCOMPARE(labels(history({"--limit", "2"})), (QStringList{"third", "second"}));
    // A limit above the number of jobs gives them all and is not an error.
    QCOMPARE(labels(history({"--limit", "9"})), (QStringList{"third", "second", "first"}));
    const CliRun lines = cli({"history", "--limit", "1"});
    EXPECT_EXIT(lines, 0);
    QCOMPARE(lines.out.count('\n'), 2); // one job, the closing line
    // Zero is refused as a usage error; it means neither "no jobs" nor "no limit".
    const CliRun zero = cli({"history", "--limit", "0"});
    EXPECT_EXIT(zero, 2);
    QVERIFY2(zero.err.contains(QStringLiteral("--limit wants a number of jobs above 0")), qPrintable(zero.err));
}

// A journal in a folder the user may only read: history and sheet read it.
void TestCliJournal::historyReadsAReadOnlyJournal()
{
    // Root may write in spite of the permission bits, so the test would show nothing when run as
    // root; rerunUnprivileged() takes over and this run stops.
    if (runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    const QString profile = path(QStringLiteral("demo.el"));
    EXPECT_EXIT(cli({"read", "--demo", "--output", profile}), 0);
    EXPECT_EXIT(cli({"write", "--demo", profile, "--label", "shop"}), 0);
    const QString folder = QFileInfo(journalFile()).path();
    // A folder needs the execute bit for the files in it to be opened. Without write permission
    // SQLite cannot create its helper files beside the journal, so reading must work without them.
    const auto readable = QFile::ReadOwner | QFile::ExeOwner;
    QVERIFY(QFile::setPermissions(journalFile(), QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(folder, readable));
    // Both commands run before anything is checked, and the permissions are restored in between. A
    // failed check leaves the function at once, and a folder left read-only would keep the
    // temporary home from being deleted.
    const QJsonArray jobs = history();
    const CliRun sheet = cli({"sheet", "1", "--output", path(QStringLiteral("sheet.pdf"))});
    QFile::setPermissions(folder, readable | QFile::WriteOwner);
    QFile::setPermissions(journalFile(), QFile::ReadOwner | QFile::WriteOwner);
    QCOMPARE(labels(jobs), QStringList{"shop"});
    EXPECT_EXIT(sheet, 0);
}

// Pruning keeps the backups of the journal's newest jobs, however old; a
// job whose backup is gone says so.
void TestCliJournal::backupsTheJournalPointsTo()
{
    const QString folder = m_cli->backupFolder();
    // The home is new and no write has made the backup folder yet.
    QVERIFY(QDir().mkpath(folder));
    const QDateTime written(QDate(2020, 1, 1), QTime(8, 0));
    // A full folder: the new backup makes one too many, besides the one the
    // journal points to.
    QStringList olds;
    // With Kept + 1 old files and the new backup there are Kept + 2. The one the journal points to
    // does not count, which leaves Kept + 1, so exactly one has to go.
    for (int i = 0; i < Backups::Kept + 1; ++i) {
        // The number rises with i and so does the file time set below, so the files have the same
        // order by name and by age, and olds[0] is the oldest either way.
        olds << folder + QStringLiteral("/20200101-%1 M350 V2.1.0.3.el").arg(100000 + i);
        writeFile(olds.last(), "[Basic]\r\n");
        QFile file(olds.last());
        // setFileTime() needs an open file, and ReadWrite opens it without emptying it. The time
        // has to be set because writeFile() has just given the file the present one; the files end
        // up a minute apart, from 08:00 on.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(written.addSecs(i * 60), QFileDevice::FileModificationTime));
    }
    // A job of this computer whose backup is the oldest file.
    {
        // The inner block ends this Journal object before the program opens the same file.
        Journal journal(JournalLocation::parse(journalFile()));
        JobStart start;
        start.program = QStringLiteral("torvik-cli");
        start.workstation = QSysInfo::machineHostName();
        start.label = QStringLiteral("old bike");
        start.backup = QDir::toNativeSeparators(olds.first());
        // The job is begun and ended at once as accepted, so it is a finished job like one the
        // program records.
        journal.end(journal.begin(start), JobOutcome::Accepted, {}, {}, {});
    }
    const QString profile = path(QStringLiteral("demo.el"));
    EXPECT_EXIT(cli({"read", "--demo", "--output", profile}), 0);
    const CliRun write = cli({"write", "--demo", profile});
    EXPECT_EXIT(write, 0);
    QVERIFY2(write.err.contains(QStringLiteral("1 old backup removed")), qPrintable(write.err));
    QVERIFY(QFileInfo::exists(olds.at(0)));  // the journal points to it
    QVERIFY(!QFileInfo::exists(olds.at(1))); // the oldest of the others

    // The newest job is that of the write just made; its backup is deleted behind the journal's
    // back.
    QVERIFY(QFile::remove(history().at(0).toObject().value("backup").toString()));
    const QJsonArray jobs = history();
    // The job was recorded while its backup was still there, so backupGone comes from looking at
    // the disk when the history is read. The older job's file survived the pruning and is not
    // reported.
    QCOMPARE(jobs.at(0).toObject().value("backupGone").toBool(), true);
    QCOMPARE(jobs.at(1).toObject().value("backupGone").toBool(), false);
    const CliRun lines = cli({"history"});
    const QList<QByteArray> rows = lines.out.split('\n');
    // The plain listing has the same order and puts the remark in a last column of its own.
    QVERIFY2(rows.at(0).endsWith("\tbackup gone"), rows.at(0).constData());
    QVERIFY2(!rows.at(1).contains("backup gone"), rows.at(1).constData());
}

// The main function made here uses QCoreApplication, so the tests need no display of their own.
QTEST_GUILESS_MAIN(TestCliJournal)
#include "tst_clijournal.moc"
