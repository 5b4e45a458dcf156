// torvik-cli's commands run in the test's process (CliHarness::run), --demo
// the unpaced simulated controller: the command table against the manual
// page, the invocation each port's run gets, --json on every path, the
// journal URL before the controller, the restore command, --wait.

#include "CliHarness.h"
#include "CommandLine.h"
#include "CommandSpec.h"
#include "Console.h"
#include "FileSizeLimit.h"
#include "FileTesting.h"
#include "Invocation.h"
#include "SimController.h"
#include "SimProcess.h"
#include "SimSerialComm.h"
#include "Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

using namespace CommandLine;

namespace {

// TORVIK_SOURCE_DIR must be defined at compile time as a string literal, since it is joined to the
// path by literal concatenation. The page is read from the source tree, so the tree has to be
// there when the test runs.
const QString ManualPage = QStringLiteral(TORVIK_SOURCE_DIR "/docs/torvik-cli.1");

// The --options the manual page describes under OPTIONS, one .TP entry each.
QSet<QString> manualOptions()
{
    // A page that cannot be opened gives an empty set, as does one with no OPTIONS heading. The
    // size check in manualPageHoldsTheTable turns both into a failure.
    QFile page(ManualPage);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    // The first section() keeps what follows the OPTIONS heading, the second cuts it at the next
    // .SH, so options mentioned in other sections do not count.
    const QString text = QString::fromUtf8(page.readAll()).section(QStringLiteral("\n.SH OPTIONS\n"), 1).section(
        QStringLiteral("\n.SH "), 0, 0);
    // The heading's own newline is consumed by the cut above; MultilineOption lets ^ match there
    // and at each later line. An entry is .TP followed directly by .B, .BI or .BR, with its
    // hyphens written as \-. An entry laid out differently is not seen and would be reported as
    // missing.
    static const QRegularExpression entry(QStringLiteral("^\\.TP\\n\\.B[IR]? \\\\-\\\\-([a-z\\\\-]+)"),
                                          QRegularExpression::MultilineOption);
    QSet<QString> names;
    // The capture still has roff's escapes: \-\-no\-verify is captured as no\-verify and stored as
    // no-verify, the form the option table uses.
    for (auto it = entry.globalMatch(text); it.hasNext();)
        names << it.next().captured(1).remove(u'\\');
    return names;
}

// The --demo controller on `controller`, scripted by the test, unpaced.
std::function<std::unique_ptr<SerialComm>()> demoOn(SimController &controller)
{
    // The lambda holds a reference, so the controller must outlive the run it is passed to. Each
    // call makes a new comm on that same controller, which is how a script set on it beforehand
    // takes effect during the run.
    return [&controller] {
        auto comm = std::make_unique<SimSerialComm>(&controller);
        comm->setPaced(false);
        return std::unique_ptr<SerialComm>(std::move(comm));
    };
}

} // namespace

// Each test sends an argument list through CliHarness and checks the exit code, standard output
// and standard error; the two parser tests call parse() directly instead. Tests with a _data twin
// run once per row. The exit codes expected here are 0 for success, 1 for a block the controller
// refused, 2 for bad usage, input or files, 3 for a port that is missing and 4 for a controller
// that does not answer. Scripts and wrappers may rely on these codes, so a change to one shows up
// in several tests.
class TestCliCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row, but after the
    // _data function. Rows therefore cannot use m_cli.
    void init();

    void manualPageHoldsTheTable();
    void helpComesFromTheTable();
    void eachPortsRunCarriesEveryOption_data();
    void eachPortsRunCarriesEveryOption();
    void labelsFollowTheirPort_data();
    void labelsFollowTheirPort();
    void jsonOnEveryPath_data();
    void jsonOnEveryPath();
    void journalUrlBeforeTheController_data();
    void journalUrlBeforeTheController();
    void restoreCarriesTheJournalLabelAndOperator();
    void waitForThePort();
    void waitIsBounded();
    void explainTakesWhatSetTakes_data();
    void explainTakesWhatSetTakes();
    void listFieldsByWhatTheyShow_data();
    void listFieldsByWhatTheyShow();
    void writingInPlaceKeepsTheOldBytes();
    void replacingKeepsModeAndOwner();
    void readOnlyProfileIsRefused();
    void sheetWritesOnlyRegularFiles();
    void historyEscapesAndChecksItsOutput();
    void hintsNameCommandLineActions();
    void theLinesFarEndIsNoOtherReader();

private:
    // Replaced in init(), so files, journal and backups made through one harness are not carried
    // over into the next test or row by this pointer.
    std::unique_ptr<CliHarness> m_cli;
};

void TestCliCommands::init()
{
    // The new harness is constructed before the assignment destroys the previous one, so for a
    // moment both exist.
    m_cli = std::make_unique<CliHarness>();
    // A failed check in init() makes Qt Test skip the body of the test, so the tests use m_cli
    // without checking it again.
    QVERIFY(m_cli->isValid());
}

// Every option of every command has its entry in the manual page, and the
// page describes no option that no command takes.
void TestCliCommands::manualPageHoldsTheTable()
{
    const QSet<QString> documented = manualOptions();
    // Without this floor, an unreadable page or a pattern that no longer matches would show up
    // only as a long list of missing options. The message gives the path that was tried.
    QVERIFY2(documented.size() > 10, qPrintable(ManualPage));
    // A set, because an option shared by several commands needs only one entry in the page.
    QSet<QString> table;
    for (const auto *rows : {&generalOptions(), &targetOptions()})
        for (const OptionSpec &o : *rows)
            table << QLatin1String(o.name);
    for (const CommandSpec &command : commands())
        for (const OptionSpec &o : command.options)
            table << QLatin1String(o.name);
    // These two are left out of the comparison on the table's side only. If the page gave either
    // its own entry under OPTIONS, it would be reported below as unknown.
    table.remove(QStringLiteral("help"));
    table.remove(QStringLiteral("version"));
    QCOMPARE(QStringList(documented.begin(), documented.end()).join(u' ').size() > 0, true);
    // Both differences are collected in full before anything is checked, so one run names each
    // option to be added to or removed from the page.
    QStringList missing;
    for (const QString &name : table)
        if (!documented.contains(name))
            missing << name;
    QStringList unknown;
    for (const QString &name : documented)
        if (!table.contains(name))
            unknown << name;
    QVERIFY2(missing.isEmpty(), qPrintable("not in the manual page: " + missing.join(u' ')));
    QVERIFY2(unknown.isEmpty(), qPrintable("in the manual page, taken by no command: " + unknown.join(u' ')));
}

// A command's help lists exactly its own options, and its usage line names
// each; the parser refuses one that is not the command's.
void TestCliCommands::helpComesFromTheTable()
{
    for (const CommandSpec &command : commands()) {
        const CliRun help = m_cli->run({QLatin1String(command.name), QStringLiteral("--help")});
        EXPECT_EXIT(help, 0);
        const QString text = QString::fromUtf8(help.out);
        // The usage text is taken to be the first three lines of the help. If a command gains so
        // many options that its usage wraps onto a fourth, the check on usage below fails for the
        // names found there.
        const QString usage = text.section(u'\n', 0, 2);
        for (const OptionSpec &o : command.options) {
            const QString name = QStringLiteral("--") + QLatin1String(o.name);
            // The name must be followed by a space or the end of the line, so that a longer option
            // starting with the same letters does not pass for it.
            QVERIFY2(text.contains(QStringLiteral("\n  ") + name + u' ') ||
                         text.contains(QStringLiteral("\n  ") + name + u'\n'),
                     qPrintable(command.name + (": " + name)));
            QVERIFY2(usage.contains(name), qPrintable(usage));
        }
        // The reverse check: options taken from the other commands' rows must not be listed here.
        // takes() filters out those the two commands share.
        for (const CommandSpec &other : commands())
            for (const OptionSpec &o : other.options)
                if (!command.takes(QString::fromLatin1(o.name)))
                    QVERIFY2(!text.contains(QStringLiteral("\n  --") + QLatin1String(o.name) + u' '),
                             qPrintable(command.name + (": --" + QString::fromLatin1(o.name))));
    }
    // --csv is a real option, accepted by history, so this shows that the parser checks against
    // the command's own options and not against the whole table.
    const CliRun refused = m_cli->run({"ports", "--csv"});
    EXPECT_EXIT(refused, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("ports does not take --csv")), qPrintable(refused.err));
}

void TestCliCommands::eachPortsRunCarriesEveryOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Values are given both as a separate argument and after =, and --timeout has a fraction, so
    // that the round trip through milliseconds is covered too. No --label here: labels belong to a
    // port and have their own test below.
    QTest::newRow("write") << QStringList{"write",     "--port",  "ttyUSB0",    "--port",   "ttyUSB1",
                                          "p.el",      "--lang",  "de",         "--journal", "j.sqlite",
                                          "--timeout", "2.5",     "--strict",   "--log",    "f.log",
                                          "--operator", "Ana",    "--no-verify", "--pack", "13S-li-ion",
                                          "--region",  "eu",      "--force",    "--wait=30", "--quiet"};
    // Two traps for toArguments(): a bare --wait, whose optional value must not be taken from the
    // argument after it, and a file named --odd.el, which is an argument only because -- comes
    // before it. A child command line without the -- would be read as an unknown option.
    QTest::newRow("verify") << QStringList{"verify", "--port", "a",        "--port", "b", "--parallel",
                                           "--wait", "--lang=en", "--",     "--odd.el"};
}

// Each port's run is the same invocation with that port: every option
// carried, whether it runs in this process or in a child made from it.
void TestCliCommands::eachPortsRunCarriesEveryOption()
{
    QFETCH(QStringList, arguments);
    QByteArray out, err;
    Console console(&out, &err);
    Result result;
    // The same console serves all the parses, so err gathers the messages of each of them and the
    // failure texts show the whole history.
    const std::optional<Invocation> all = parse(arguments, console, result);
    QVERIFY2(all, qPrintable(QString::fromUtf8(err)));
    QCOMPARE(int(all->ports.size()), 2);
    // Round trip: narrow the invocation to one port, turn it into arguments, parse those again and
    // compare field by field. An option added to Invocation needs its own line here and a value in
    // a data row, or losing it on the way to a child goes unnoticed.
    for (const PortTarget &target : all->ports) {
        const QStringList childArguments = all->forPort(target).toArguments();
        const std::optional<Invocation> child = parse(childArguments, console, result);
        QVERIFY2(child, qPrintable(childArguments.join(u' ') + u'\n' + QString::fromUtf8(err)));
        QCOMPARE(child->command, all->command);
        QCOMPARE(child->port(), target.port);
        QCOMPARE(child->arguments, all->arguments);
        QCOMPARE(child->language, all->language);
        QCOMPARE(child->journal, all->journal);
        QCOMPARE(child->timeoutMs, all->timeoutMs);
        QCOMPARE(child->waitMs, all->waitMs);
        QCOMPARE(child->strict, all->strict);
        QCOMPARE(child->force, all->force);
        QCOMPARE(child->verify, all->verify);
        QCOMPARE(child->log, all->log);
        QCOMPARE(child->operatorName, all->operatorName);
        QCOMPARE(child->pack, all->pack);
        QCOMPARE(child->region, all->region);
        QCOMPARE(child->quiet, all->quiet);
        // The one field that must differ: the verify row asks for --parallel, but a run for a
        // single port has nothing to run beside it.
        QCOMPARE(child->parallel, false);
    }
}

void TestCliCommands::labelsFollowTheirPort_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("labels"); // empty: refused
    // With a single port the label's position does not matter, since it can belong to no other.
    QTest::newRow("one port, label before")
        << QStringList{"write", "--label", "FR-1", "--port", "a", "p.el"} << QStringList{"FR-1"};
    QTest::newRow("one port, label after") << QStringList{"write", "--port", "a", "--label", "FR-1", "p.el"}
                                           << QStringList{"FR-1"};
    // With several ports a label belongs to the --port before it: FR-1 goes to a, FR-2 to b.
    QTest::newRow("each port its own")
        << QStringList{"write", "--port", "a", "--label", "FR-1", "--port", "b", "--label", "FR-2", "p.el"}
        << QStringList{"FR-1", "FR-2"};
    // A label ahead of both ports could mean either, so it is refused instead of being used for
    // both. The next rows refuse a port left without a label and a port given two.
    QTest::newRow("one label for two ports")
        << QStringList{"write", "--label", "FR-1", "--port", "a", "--port", "b", "p.el"} << QStringList{};
    QTest::newRow("a port without one")
        << QStringList{"write", "--port", "a", "--label", "FR-1", "--port", "b", "p.el"} << QStringList{};
    QTest::newRow("two labels for one port")
        << QStringList{"write", "--port", "a", "--label", "X", "--label", "Y", "--port", "b", "--label", "Z", "p.el"}
        << QStringList{};
}

void TestCliCommands::labelsFollowTheirPort()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, labels);
    QByteArray out, err;
    Console console(&out, &err);
    Result result;
    std::optional<Invocation> parsed;
    try {
        // A refusal arrives as a thrown Failure, not as an empty result. The catch branch accepts
        // it only for rows that expect no labels, and only if the text mentions --label, so that
        // an unrelated usage error cannot pass for the right one.
        parsed = parse(arguments, console, result);
    } catch (const Failure &failure) {
        QVERIFY2(labels.isEmpty(), qPrintable(failure.text));
        QCOMPARE(failure.code, int(ExitUsage));
        QVERIFY2(failure.text.contains(QStringLiteral("--label")), qPrintable(failure.text));
        return;
    }
    // Reached only if parse() did not throw. A row that expects a refusal has to stop here, before
    // parsed is used.
    QVERIFY2(!labels.isEmpty(), "accepted");
    QStringList got;
    // The label is read through forPort(), as the runs do, so the order of got follows the order
    // of the ports on the command line.
    for (const PortTarget &target : parsed->ports)
        got << parsed->forPort(target).label;
    QCOMPARE(got, labels);
}

void TestCliCommands::jsonOnEveryPath_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << QStringList{"info", "--demo", "--fast", "--json"} << 2 << "Unknown option 'fast'";
    // --json stands after the option that fails, so the parser has to take note of it even though
    // it has already met an error. In the row for --demo with --port it stands before the command
    // instead.
    QTest::newRow("time-out 0") << QStringList{"info", "--demo", "--timeout", "0", "--json"} << 2
                                << "--timeout wants seconds";
    QTest::newRow("demo and port") << QStringList{"--json", "info", "--demo", "--port", "ttyUSB0"} << 2
                                   << "either --port or --demo";
    // <home> stands for the harness folder, which is not known yet when the rows are built; the
    // test fills it in. It also creates p.el there, so the backup name is already taken.
    QTest::newRow("existing backup") << QStringList{"write", "--demo", "<home>/p.el", "--backup", "<home>/p.el",
                                                    "--json"}
                                     << 2 << "exists; --backup names a new file";
    QTest::newRow("explain unknown key") << QStringList{"explain", "NOPE", "--json"} << 2
                                         << "no setting has the key or caption 'NOPE'";
    QTest::newRow("history bad date") << QStringList{"history", "--since", "16.12.2026", "--json"} << 2
                                      << "--since wants a date";
    // Asking for both formats is an error, yet --json still decides how that error is reported.
    QTest::newRow("history json and csv") << QStringList{"history", "--json", "--csv"} << 2
                                          << "either --json or --csv";
    QTest::newRow("no command") << QStringList{"--json"} << 2 << "no command given";
    QTest::newRow("check, no file") << QStringList{"check", "<home>/none.el", "--json"} << 2 << "cannot be read";
}

// Whatever went wrong, --json gives one object with result, exitCode and
// message, and nothing else on standard output.
void TestCliCommands::jsonOnEveryPath()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    // Written for each row, though only the backup row needs it. The check row names none.el,
    // which is not created.
    QFile profile(m_cli->path(QStringLiteral("p.el")));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.write("[Basic]\r\nLC=20\r\n");
    profile.close();
    arguments.replaceInStrings(QStringLiteral("<home>"), m_cli->home());
    const CliRun run = m_cli->run(arguments);
    EXPECT_EXIT(run, exitCode);
    const QJsonObject object = run.json();
    QVERIFY2(!object.isEmpty(), run.out.constData());
    QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
    // The default of -1 is a code no row expects, so a missing or non-numeric exitCode cannot
    // match by accident.
    QCOMPARE(object.value(QStringLiteral("exitCode")).toInt(-1), exitCode);
    QVERIFY2(object.value(QStringLiteral("message")).toString().contains(message), run.out.constData());
    // --json adds the object on standard output but does not silence the plain message on standard
    // error.
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestCliCommands::journalUrlBeforeTheController_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("secret"); // never shown
    // A password can stand in the query or in front of the host; both places have to be
    // recognised.
    QTest::newRow("password in the query")
        << "postgresql://shop@db/j?sslmode=require&password=hunter2" << "must not carry a password" << "hunter2";
    QTest::newRow("password before the host") << "postgresql://shop:hunter2@db/j" << "must not carry a password"
                                              << "hunter2";
    QTest::newRow("malformed") << "postgresql://db" << "is no journal URL" << "";
    QTest::newRow("port out of range") << "postgresql://shop@db:99999/j" << "outside 1 to 65535" << "";
}

// A journal URL that cannot be used stops write before the controller is
// asked (no backup, nothing sent), and a password in it is never echoed.
void TestCliCommands::journalUrlBeforeTheController()
{
    QFETCH(QString, url);
    QFETCH(QString, message);
    QFETCH(QString, secret);
    // Makes a valid profile first, so that the journal URL is the only thing wrong with the write
    // below.
    const CliRun read = m_cli->run({"read", "--demo", "--output", m_cli->path("p.el")});
    EXPECT_EXIT(read, 0);
    SimController controller;
    const CliRun write =
        m_cli->run({"write", "--demo", m_cli->path("p.el"), "--journal", url, "--json"}, false, demoOn(controller));
    EXPECT_EXIT(write, 2);
    QVERIFY2(write.err.contains(message), qPrintable(write.err));
    QVERIFY(!write.json().contains(QStringLiteral("port"))); // the controller was not asked
    // Backups are made from what the controller reports, so a missing folder shows that write
    // stopped before reading it.
    QVERIFY(!QFileInfo::exists(m_cli->backupFolder()));
    // The guard is needed because contains() is true for an empty string: without it the rows that
    // have no password would fail.
    if (!secret.isEmpty()) {
        QVERIFY2(!write.err.contains(secret), qPrintable(write.err));
        QVERIFY2(!write.out.contains(secret.toUtf8()), write.out.constData());
    }
}

// After a refused block, the restore command writes the backup back into
// the same journal with the same label and operator.
void TestCliCommands::restoreCarriesTheJournalLabelAndOperator()
{
    const CliRun read = m_cli->run({"read", "--demo", "--output", m_cli->path("p.el")});
    EXPECT_EXIT(read, 0);
    SimController controller;
    SimScript script;
    // Makes the controller answer the pedal-assist block with code 1, which write treats as a
    // refusal. That ends the run with exit code 1 and the offer to restore.
    script.answerCode[bcPedalAssist] = 1;
    controller.setScript(script);
    // The space in the file name and the one in the label are deliberate: the restore command is
    // meant to be pasted into a shell, so both must come out in quotes, while Ana, which needs
    // none, stays bare.
    const QString journal = m_cli->path(QStringLiteral("shop journal.sqlite"));
    const CliRun write = m_cli->run({"write", "--demo", m_cli->path("p.el"), "--journal", journal, "--label",
                                     "FR 1", "--operator", "Ana", "--json"},
                                    false, demoOn(controller));
    EXPECT_EXIT(write, 1);
    const QString restore = write.json().value(QStringLiteral("restore")).toString();
    QVERIFY2(restore.startsWith(QStringLiteral("torvik-cli write --demo ")), qPrintable(restore));
    // Only the start and the end are compared, because the backup's file name in between is not
    // known to the test.
    QVERIFY2(restore.endsWith(QStringLiteral(" --force --journal '") + journal + "' --label 'FR 1' --operator Ana"),
             qPrintable(restore));
    QVERIFY2(write.err.contains(QStringLiteral("to restore it: ") + restore), qPrintable(write.err));
}

// --wait: the port that is plugged in later is waited for, said so once, and
// then used.
void TestCliCommands::waitForThePort()
{
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
    const QString later = m_cli->path(QStringLiteral("ttyLATER"));
    // The port turns up as a symbolic link to the simulator's device after 700 ms. The timer
    // belongs to this thread, so it fires only while run() lets events through; a wait that
    // blocked the event loop would use up its 20 seconds without seeing the link.
    QTimer::singleShot(700, [&] { QFile::link(sim.device(), later); });
    const CliRun run = m_cli->run({"info", "--port", later, "--wait", "20"});
    EXPECT_EXIT(run, 0);
    QVERIFY2(run.err.contains(QStringLiteral("waiting up to 20 s for ") + later + " to appear"), qPrintable(run.err));
    // The wait checks for the port repeatedly, but the notice must appear only once.
    QCOMPARE(run.err.count(QStringLiteral("waiting")), 1);
    QVERIFY2(run.out.contains("Model: M350"), run.out.constData());
    // 100 ms less than the timer's 700, as the timer starts a little before run() measures its own
    // time.
    QVERIFY(run.ms >= 600);
}

void TestCliCommands::waitIsBounded()
{
    const QString never = m_cli->path(QStringLiteral("ttyNEVER"));
    const CliRun run = m_cli->run({"write", "--port", never, m_cli->path("p.el"), "--wait=0.3", "--json"});
    // The profile is read first: it does not exist.
    EXPECT_EXIT(run, 2);
    QFile profile(m_cli->path(QStringLiteral("p.el")));
    QVERIFY(profile.open(QIODevice::WriteOnly));
    profile.close();
    // Exit code 3 and not 2: the arguments are fine, it is the port that is missing. The message
    // repeats the time as it was given, 0.3 s.
    const CliRun info = m_cli->run({"info", "--port", never, "--wait=0.3", "--json"});
    EXPECT_EXIT(info, 3);
    QVERIFY2(info.json().value(QStringLiteral("message")).toString() ==
                 never + QStringLiteral(" did not appear within 0.3 s"),
             info.out.constData());
    // Shows that the time was really waited out and the port not given up at the first look; 250
    // of the 300 ms leaves room for coarse timers.
    QVERIFY2(info.ms >= 250, qPrintable(QString::number(info.ms)));
    // Without --wait a missing port fails at once, as before.
    const CliRun at = m_cli->run({"info", "--port", never});
    EXPECT_EXIT(at, 3);
    QVERIFY2(!at.err.contains(QStringLiteral("waiting")), qPrintable(at.err));
}

void TestCliCommands::explainTakesWhatSetTakes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("explained"); // the first line's start
    // The rows cover a short section prefix, the section's full name and a bare key, with upper
    // and lower case mixed: throttle.sc finds SC in Throttle Handle, and lc finds LC in Basic.
    QTest::newRow("pas.SL") << "pas.SL" << "[Pedal Assist] SL\t";
    QTest::newRow("throttle.sc") << "throttle.sc" << "[Throttle Handle] SC\t";
    QTest::newRow("basic.LC") << "basic.LC" << "[Basic] LC\t";
    QTest::newRow("section name") << "Throttle Handle.DA" << "[Throttle Handle] DA\t";
    QTest::newRow("plain key") << "lc" << "[Basic] LC\t";
}

// explain takes every key form set takes, and explains that one setting.
void TestCliCommands::explainTakesWhatSetTakes()
{
    QFETCH(QString, key);
    QFETCH(QString, explained);
    const CliRun run = m_cli->run({"explain", key});
    EXPECT_EXIT(run, 0);
    QVERIFY2(run.out.startsWith(explained.toUtf8()), run.out.constData());
    // Each setting's text begins with its section in brackets. The first stands at the very start
    // of the output, with no line break before it, so any match here would be a second setting.
    QCOMPARE(run.out.count("\n["), 0); // one setting
    QVERIFY2(run.out.endsWith("OK: settings explained\n"), run.out.constData());
    // The file does not exist, so this set cannot succeed and its exit code is not looked at. What
    // matters is that the key itself is not the complaint.
    const CliRun set = m_cli->run({"set", m_cli->path("none.el"), key + "=1"});
    QVERIFY2(!set.err.contains(QStringLiteral("no profile key")), qPrintable(set.err));
}

void TestCliCommands::listFieldsByWhatTheyShow_data()
{
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("stored"); // the line the file then holds
    QTest::addColumn<QString>("printed");
    // A bare 25 is matched against the list's texts, not taken as a position: 25 km/h is entry 11,
    // so the file gets SL=11.
    QTest::newRow("speed by its km/h") << "pas.SL=25" << "SL=11"
                                       << "[Pedal Assist] SL: By Display's Command -> 25 km/h | 15.5 mph (#11)";
    QTest::newRow("speed with its unit") << "pas.SL=25 km/h" << "SL=11"
                                         << "[Pedal Assist] SL: By Display's Command -> 25 km/h | 15.5 mph (#11)";
    QTest::newRow("the stored number") << "pas.SL=#11" << "SL=11"
                                       << "[Pedal Assist] SL: By Display's Command -> 25 km/h | 15.5 mph (#11)";
    QTest::newRow("item text") << "WD=700C" << "WD=12" << "[Basic] WD: 26 -> 700C (#12)";
    // The ambiguous case: 28 is both a wheel size on the list and a plain number. The shown text
    // wins, so entry 13 is stored; #28 would be the way to mean the number.
    QTest::newRow("item that is a number") << "WD=28" << "WD=13" << "[Basic] WD: 26 -> 28 (#13)";
    QTest::newRow("words in any case") << "SMM=by motor phase" << "SMM=2"
                                       << "[Basic] SMM: External, Wheel Sensor -> By Motor Phase (#2)";
    QTest::newRow("assist level shown") << "pas.DA=3" << "DA=4" << "[Pedal Assist] DA: By Display's Command -> 3 (#4)";
    // Shown and stored numbers run apart here: the stored 0 is shown as 1, so asking for 3 stores
    // 2. In the DA row above, 3 stores 4.
    QTest::newRow("slow-start shown") << "SSM=3" << "SSM=2" << "[Pedal Assist] SSM: 1 -> 3 (#2)";
}

// A list field takes what the window shows (what a shop means), or #N for
// the number the file stores; the file keeps storing the number.
void TestCliCommands::listFieldsByWhatTheyShow()
{
    QFETCH(QString, assignment);
    QFETCH(QString, stored);
    QFETCH(QString, printed);
    const QString profile = m_cli->path(QStringLiteral("p.el"));
    QFile file(profile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The starting values fix the left side of the printed change: WD=10 is shown as 26, SMM=0 as
    // External, Wheel Sensor.
    file.write("[Basic]\r\nWD=10\r\nSMM=0\r\n[Pedal Assist]\r\nSL=0\r\nDA=0\r\nSSM=0\r\n");
    file.close();
    const CliRun run = m_cli->run({"set", profile, assignment});
    EXPECT_EXIT(run, 0);
    QCOMPARE(QString::fromUtf8(run.out).section(u'\n', 0, 0), printed);
    // The file is opened again by name, so this reads what set left there whether it rewrote the
    // file or put a new one in its place.
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Splitting at CRLF and comparing whole lines means that SL=1 would not pass for SL=11, and
    // that a changed line which lost its line ending is noticed.
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
    QVERIFY2(lines.contains(stored), qPrintable(lines.join(u' ')));
}

// A read-only folder holding a writable profile: the file is written in
// place; when the disk fills up on the way, it holds its old bytes again.
void TestCliCommands::writingInPlaceKeepsTheOldBytes()
{
    // Root is not held back by the folder's permissions and could create files in it, so the
    // in-place path would not be taken. The test then runs again without those rights.
    if (runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    const QString folder = m_cli->path(QStringLiteral("ro"));
    QVERIFY(QDir().mkpath(folder));
    const QString profile = folder + QStringLiteral("/p.el");
    // 5026 bytes in all. LC=100 is one byte longer than LC=20, so the new content would need 5027.
    const QByteArray old = "; shop\r\n[Basic]\r\nLC=20\r\n" + QByteArray(5000, ';') + "\r\n";
    QFile file(profile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old);
    file.close();
    // Without write permission on the folder no temporary file can be made beside the profile and
    // renamed over it. The profile itself stays writable, which leaves writing in place as the
    // only way.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    CliRun run;
    {
        // The limit applies to this whole process, since run() works inside it. The block ends it
        // before the checks below, and run is declared outside so that the result outlives it.
        const FileSizeLimit full(rlim_t(old.size())); // one byte more does not fit
        run = m_cli->run({"set", profile, "LC=100"});
    }
    // Put back before the first check, because a failed check returns at once and would leave a
    // folder whose contents cannot be deleted.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EXIT(run, 2);
    QVERIFY2(run.err.contains(QStringLiteral("File too large")), qPrintable(run.err));
    QCOMPARE(readFile(profile), old);
    // Where it fits, the change is made in place.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    const CliRun fits = m_cli->run({"set", profile, "LC=30"});
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EXIT(fits, 0);
    QVERIFY(readFile(profile).contains("\r\nLC=30\r\n"));
    // LC=30 is as long as LC=20, so an unchanged size shows that nothing was cut off or left over
    // at the end.
    QCOMPARE(readFile(profile).size(), old.size());
}

// Root replacing another user's profile leaves it that user's, with its
// mode.
void TestCliCommands::replacingKeepsModeAndOwner()
{
    if (!runsAsRoot())
        QSKIP("giving a file to another user needs root");
    const QString profile = m_cli->path(QStringLiteral("p.el"));
    writeFile(profile, "[Basic]\r\nLC=20\r\n");
    // A bare user and group number; chown() does not need an account of that name to exist.
    constexpr uid_t Nobody = 65534;
    QVERIFY(::chown(QFile::encodeName(profile).constData(), Nobody, Nobody) == 0);
    QVERIFY(::chmod(QFile::encodeName(profile).constData(), 0640) == 0);
    const CliRun run = m_cli->run({"set", profile, "LC=25"});
    EXPECT_EXIT(run, 0);
    // The keyword struct is required here, since the function stat() hides the type of the same
    // name.
    struct stat after {};
    QVERIFY(::stat(QFile::encodeName(profile).constData(), &after) == 0);
    QCOMPARE(after.st_uid, Nobody);
    QCOMPARE(after.st_gid, gid_t(Nobody));
    // The mask keeps the permission bits and drops the file type that st_mode also holds.
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QVERIFY(readFile(profile).contains("LC=25"));
}

// A profile without write permission is refused, also for root.
void TestCliCommands::readOnlyProfileIsRefused()
{
    const QString profile = m_cli->path(QStringLiteral("p.el"));
    const QByteArray old = "[Basic]\r\nLC=20\r\n";
    writeFile(profile, old);
    // The folder stays writable, so replacing the file by a rename would work even for an ordinary
    // user, and root could also write to it directly. The refusal therefore has to come from the
    // command looking at the permissions itself.
    QVERIFY(QFile::setPermissions(profile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const CliRun run = m_cli->run({"set", profile, "LC=25"});
    EXPECT_EXIT(run, 2);
    QCOMPARE(readFile(profile), old);
    // The refused command must not have added write permission on the way either.
    QCOMPARE(QFileInfo(profile).permissions() & QFile::WriteOwner, QFileDevice::Permissions());
}

// sheet --output over a device or a named pipe is refused and leaves it be.
void TestCliCommands::sheetWritesOnlyRegularFiles()
{
    EXPECT_EXIT(m_cli->run({"read", "--demo", "--output", m_cli->path("p.el")}), 0);
    // Records a job in the journal, so that sheet 1 below has something to print and fails only
    // because of its output.
    EXPECT_EXIT(m_cli->run({"write", "--demo", m_cli->path("p.el")}), 0);
    const QString fifo = m_cli->path(QStringLiteral("pipe.pdf"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    // /dev/full can be opened but fails on writing; opening a pipe for writing with no reader
    // blocks. The check must therefore come before the file is opened, or the second round would
    // hang.
    for (const QString &output : {QStringLiteral("/dev/full"), fifo}) {
        const CliRun sheet = m_cli->run({"sheet", "1", "--output", output});
        EXPECT_EXIT(sheet, 2);
        QVERIFY2(sheet.err.contains(QStringLiteral("cannot write %1: not a regular file").arg(output)),
                 qPrintable(sheet.err));
        // Confirms that the name still leads to the device or pipe and that no regular file was
        // put in its place.
        struct stat after {};
        QVERIFY(::stat(QFile::encodeName(output).constData(), &after) == 0);
        QVERIFY(!S_ISREG(after.st_mode));
    }
}

// A label with control characters and a line break: escaped in history's
// lines as in every message, one row still one line; JSON and CSV that do
// not reach standard output are a failure.
void TestCliCommands::historyEscapesAndChecksItsOutput()
{
    EXPECT_EXIT(m_cli->run({"read", "--demo", "--output", m_cli->path("p.el")}), 0);
    // The label holds an escape sequence that clears a terminal and a line break that would split
    // the row in two.
    EXPECT_EXIT(m_cli->run({"write", "--demo", m_cli->path("p.el"), "--label", "FR\x1b[2J\n1"}), 0);
    const CliRun lines = m_cli->run({"history"});
    EXPECT_EXIT(lines, 0);
    const QList<QByteArray> rows = lines.out.split('\n');
    // Splitting text that ends in a line break gives one empty last piece. A raw line break from
    // the label would make it four.
    QCOMPARE(rows.size(), 3); // the job, the closing line, the end
    QVERIFY2(rows.at(0).contains("\tFR\\x1b[2J\\x0a1\t"), rows.at(0).constData());
    QVERIFY(!lines.out.contains('\x1b'));
    for (const char *format : {"--json", "--csv"}) {
        // Uses process() instead of run() because a real standard output is needed: on Linux each
        // write to /dev/full fails with "No space left on device". Exit code 2 keeps a script from
        // taking a cut-off export for a complete one.
        const CliRun full = m_cli->process({"history", format}, {.stdoutFile = QStringLiteral("/dev/full")});
        EXPECT_EXIT(full, 2);
        QVERIFY2(full.err.contains(QStringLiteral("standard output cannot be written: No space left on device")),
                 qPrintable(full.err));
    }
}

// A port that cannot be opened: what to do, in command-line words.
void TestCliCommands::hintsNameCommandLineActions()
{
    const QString missing = m_cli->path(QStringLiteral("ttyGONE"));
    const CliRun run = m_cli->run({"info", "--port", missing});
    EXPECT_EXIT(run, 3);
    QVERIFY2(run.err.contains(QStringLiteral("There is no device %1: plug the cable in and find its port with "
                                             "torvik-cli ports, or wait for it with --wait.")
                                  .arg(missing)),
             qPrintable(run.err));
    // Words for buttons in a window are of no use to someone at a command line, so they must not
    // slip in through a shared hint.
    QVERIFY2(!run.err.contains(QStringLiteral("rescan")) && !run.err.contains(QStringLiteral("Connect")),
             qPrintable(run.err));
}

// A controller on a pseudo-terminal that does not answer: the simulator at
// the other end is the controller, not a program taking the bytes.
void TestCliCommands::theLinesFarEndIsNoOtherReader()
{
    SimProcess sim;
    // The device exists and can be opened, but nothing answers. That is why the run ends with 4
    // here and not with the 3 of a missing port.
    QVERIFY(!sim.start({"--silent"}).isEmpty());
    const CliRun run = m_cli->run({"info", "--port", sim.device(), "--timeout", "0.5"});
    EXPECT_EXIT(run, 4);
    QVERIFY2(run.err.contains(QStringLiteral("no answer from the controller")), qPrintable(run.err));
    // The simulator holds the other end of the pseudo-terminal open, so a search for other users
    // of the line could come upon it. Blaming it would send the user after the wrong cause.
    QVERIFY2(!run.err.contains(QStringLiteral("another program")), qPrintable(run.err));
}

// Creates a QCoreApplication without a GUI, so the tests run without a display and still have the
// event loop that the timer in waitForThePort needs.
QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
