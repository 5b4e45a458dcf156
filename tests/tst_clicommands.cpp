// torvik-cli's commands run in the test's process (CliHarness::run), --demo
// the unpaced simulated controller: the command table against the manual
// page, the invocation each port's run gets, --json on every path, the
// journal URL before the controller, the restore command, --wait.

#include "CliHarness.h"
#include "CommandLine.h"
#include "CommandSpec.h"
#include "Console.h"
#include "Invocation.h"
#include "SimController.h"
#include "SimProcess.h"
#include "SimSerialComm.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

using namespace CommandLine;

namespace {

const QString ManualPage = QStringLiteral(TORVIK_SOURCE_DIR "/docs/torvik-cli.1");

// The --options the manual page describes under OPTIONS, one .TP entry each.
QSet<QString> manualOptions()
{
    QFile page(ManualPage);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(page.readAll()).section(QStringLiteral("\n.SH OPTIONS\n"), 1).section(
        QStringLiteral("\n.SH "), 0, 0);
    static const QRegularExpression entry(QStringLiteral("^\\.TP\\n\\.B[IR]? \\\\-\\\\-([a-z\\\\-]+)"),
                                          QRegularExpression::MultilineOption);
    QSet<QString> names;
    for (auto it = entry.globalMatch(text); it.hasNext();)
        names << it.next().captured(1).remove(u'\\');
    return names;
}

// The --demo controller on `controller`, scripted by the test, unpaced.
std::function<std::unique_ptr<SerialComm>()> demoOn(SimController &controller)
{
    return [&controller] {
        auto comm = std::make_unique<SimSerialComm>(&controller);
        comm->setPaced(false);
        return std::unique_ptr<SerialComm>(std::move(comm));
    };
}

} // namespace

class TestCliCommands : public QObject {
    Q_OBJECT

private slots:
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

private:
    std::unique_ptr<CliHarness> m_cli;
};

void TestCliCommands::init()
{
    m_cli = std::make_unique<CliHarness>();
    QVERIFY(m_cli->isValid());
}

#define EXPECT_EXIT(run, code)                                                                                        \
    QVERIFY2((run).exitCode == (code), qPrintable(QStringLiteral("exit %1, not %2\nstdout:\n%3\nstderr:\n%4")        \
                                                      .arg((run).exitCode)                                            \
                                                      .arg(code)                                                      \
                                                      .arg(QString::fromUtf8((run).out), (run).err)))

// Every option of every command has its entry in the manual page, and the
// page describes no option that no command takes.
void TestCliCommands::manualPageHoldsTheTable()
{
    const QSet<QString> documented = manualOptions();
    QVERIFY2(documented.size() > 10, qPrintable(ManualPage));
    QSet<QString> table;
    for (const auto *rows : {&generalOptions(), &targetOptions()})
        for (const OptionSpec &o : *rows)
            table << QLatin1String(o.name);
    for (const CommandSpec &command : commands())
        for (const OptionSpec &o : command.options)
            table << QLatin1String(o.name);
    table.remove(QStringLiteral("help"));
    table.remove(QStringLiteral("version"));
    QCOMPARE(QStringList(documented.begin(), documented.end()).join(u' ').size() > 0, true);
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
        const QString usage = text.section(u'\n', 0, 2);
        for (const OptionSpec &o : command.options) {
            const QString name = QStringLiteral("--") + QLatin1String(o.name);
            QVERIFY2(text.contains(QStringLiteral("\n  ") + name + u' ') ||
                         text.contains(QStringLiteral("\n  ") + name + u'\n'),
                     qPrintable(command.name + (": " + name)));
            QVERIFY2(usage.contains(name), qPrintable(usage));
        }
        for (const CommandSpec &other : commands())
            for (const OptionSpec &o : other.options)
                if (!command.takes(QString::fromLatin1(o.name)))
                    QVERIFY2(!text.contains(QStringLiteral("\n  --") + QLatin1String(o.name) + u' '),
                             qPrintable(command.name + (": --" + QString::fromLatin1(o.name))));
    }
    const CliRun refused = m_cli->run({"ports", "--csv"});
    EXPECT_EXIT(refused, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("ports does not take --csv")), qPrintable(refused.err));
}

void TestCliCommands::eachPortsRunCarriesEveryOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("write") << QStringList{"write",     "--port",  "ttyUSB0",    "--port",   "ttyUSB1",
                                          "p.el",      "--lang",  "de",         "--journal", "j.sqlite",
                                          "--timeout", "2.5",     "--strict",   "--log",    "f.log",
                                          "--operator", "Ana",    "--no-verify", "--pack", "13S-li-ion",
                                          "--region",  "eu",      "--force",    "--wait=30", "--quiet"};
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
    const std::optional<Invocation> all = parse(arguments, console, result);
    QVERIFY2(all, qPrintable(QString::fromUtf8(err)));
    QCOMPARE(int(all->ports.size()), 2);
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
        QCOMPARE(child->parallel, false);
    }
}

void TestCliCommands::labelsFollowTheirPort_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("labels"); // empty: refused
    QTest::newRow("one port, label before")
        << QStringList{"write", "--label", "FR-1", "--port", "a", "p.el"} << QStringList{"FR-1"};
    QTest::newRow("one port, label after") << QStringList{"write", "--port", "a", "--label", "FR-1", "p.el"}
                                           << QStringList{"FR-1"};
    QTest::newRow("each port its own")
        << QStringList{"write", "--port", "a", "--label", "FR-1", "--port", "b", "--label", "FR-2", "p.el"}
        << QStringList{"FR-1", "FR-2"};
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
        parsed = parse(arguments, console, result);
    } catch (const Failure &failure) {
        QVERIFY2(labels.isEmpty(), qPrintable(failure.text));
        QCOMPARE(failure.code, int(ExitUsage));
        QVERIFY2(failure.text.contains(QStringLiteral("--label")), qPrintable(failure.text));
        return;
    }
    QVERIFY2(!labels.isEmpty(), "accepted");
    QStringList got;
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
    QTest::newRow("time-out 0") << QStringList{"info", "--demo", "--timeout", "0", "--json"} << 2
                                << "--timeout wants seconds";
    QTest::newRow("demo and port") << QStringList{"--json", "info", "--demo", "--port", "ttyUSB0"} << 2
                                   << "either --port or --demo";
    QTest::newRow("existing backup") << QStringList{"write", "--demo", "<home>/p.el", "--backup", "<home>/p.el",
                                                    "--json"}
                                     << 2 << "exists; --backup names a new file";
    QTest::newRow("explain unknown key") << QStringList{"explain", "NOPE", "--json"} << 2
                                         << "no setting has the key or caption 'NOPE'";
    QTest::newRow("history bad date") << QStringList{"history", "--since", "16.12.2026", "--json"} << 2
                                      << "--since wants a date";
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
    QCOMPARE(object.value(QStringLiteral("exitCode")).toInt(-1), exitCode);
    QVERIFY2(object.value(QStringLiteral("message")).toString().contains(message), run.out.constData());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void TestCliCommands::journalUrlBeforeTheController_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("secret"); // never shown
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
    const CliRun read = m_cli->run({"read", "--demo", "--output", m_cli->path("p.el")});
    EXPECT_EXIT(read, 0);
    SimController controller;
    const CliRun write =
        m_cli->run({"write", "--demo", m_cli->path("p.el"), "--journal", url, "--json"}, false, demoOn(controller));
    EXPECT_EXIT(write, 2);
    QVERIFY2(write.err.contains(message), qPrintable(write.err));
    QVERIFY(!write.json().contains(QStringLiteral("port"))); // the controller was not asked
    QVERIFY(!QFileInfo::exists(m_cli->backupFolder()));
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
    script.answerCode[bcPedalAssist] = 1;
    controller.setScript(script);
    const QString journal = m_cli->path(QStringLiteral("shop journal.sqlite"));
    const CliRun write = m_cli->run({"write", "--demo", m_cli->path("p.el"), "--journal", journal, "--label",
                                     "FR 1", "--operator", "Ana", "--json"},
                                    false, demoOn(controller));
    EXPECT_EXIT(write, 1);
    const QString restore = write.json().value(QStringLiteral("restore")).toString();
    QVERIFY2(restore.startsWith(QStringLiteral("torvik-cli write --demo ")), qPrintable(restore));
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
    QTimer::singleShot(700, [&] { QFile::link(sim.device(), later); });
    const CliRun run = m_cli->run({"info", "--port", later, "--wait", "20"});
    EXPECT_EXIT(run, 0);
    QVERIFY2(run.err.contains(QStringLiteral("waiting up to 20 s for ") + later + " to appear"), qPrintable(run.err));
    QCOMPARE(run.err.count(QStringLiteral("waiting")), 1);
    QVERIFY2(run.out.contains("Model: M350"), run.out.constData());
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
    const CliRun info = m_cli->run({"info", "--port", never, "--wait=0.3", "--json"});
    EXPECT_EXIT(info, 3);
    QVERIFY2(info.json().value(QStringLiteral("message")).toString() ==
                 never + QStringLiteral(" did not appear within 0.3 s"),
             info.out.constData());
    QVERIFY2(info.ms >= 250, qPrintable(QString::number(info.ms)));
    // Without --wait a missing port fails at once, as before.
    const CliRun at = m_cli->run({"info", "--port", never});
    EXPECT_EXIT(at, 3);
    QVERIFY2(!at.err.contains(QStringLiteral("waiting")), qPrintable(at.err));
}

QTEST_GUILESS_MAIN(TestCliCommands)
#include "tst_clicommands.moc"
