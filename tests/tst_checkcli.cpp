// torvik-cli explain and check, and the checks write runs before it sends,
// as a user runs them: child processes against torvik-sim on a
// pseudo-terminal, a temporary home for settings and backups.

#include "CliHarness.h"
#include "FileTesting.h"
#include "ProfileTesting.h"
#include "SimProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString CliPath = CliHarness::program();
const QString ShippedProfile = QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el");

// The shipped profile with some "KEY=value" lines replaced within their
// section ("Throttle Handle/SV=40").
QByteArray shippedWith(const QStringList &changes)
{
    // The shipped file may have either line ending. Without a CR LF the first split gives a single
    // piece, and the text is split again at LF; the result is joined with CR LF in both cases.
    QStringList lines = QString::fromLatin1(readFile(ShippedProfile)).split(QStringLiteral("\r\n"));
    if (lines.size() < 2)
        lines = QString::fromLatin1(readFile(ShippedProfile)).split(u'\n');
    QString section;
    for (QString &line : lines) {
        // For "[Basic]" the bracket is at index 6, so five characters from index 1 give "Basic".
        // The section matters because a key such as SC occurs in two of them.
        if (line.startsWith(u'['))
            section = line.mid(1, line.indexOf(u']') - 1);
        // "Throttle Handle/SV=40" splits into the section "Throttle Handle" and the new line
        // "SV=40"; its key SV must equal the text before "=" in the old line. A change that
        // matches no line has no effect, so the names must be spelled as in the shipped file.
        for (const QString &change : changes)
            if (change.section(u'/', 0, 0) == section
                && line.section(u'=', 0, 0) == change.section(u'/', 1).section(u'=', 0, 0))
                line = change.section(u'/', 1);
    }
    return lines.join(QStringLiteral("\r\n")).toLatin1();
}

} // namespace

// Each case builds a profile from the shipped one, runs the program on it and judges exit code,
// standard output and standard error. The cases that need a controller start a SimProcess as a
// local variable, so it is stopped even when a failed check returns early.
class TestCheckCli : public QObject {
    Q_OBJECT

private slots:
    void init();
    void explain_data();
    void explain();
    void explainJsonListsEverySetting();
    void check_data();
    void check();
    void checkAgainstTheController();
    void checkJson();
    void defaultsComeFromTheWindowsSettings();
    void writeStopsOnAnErrorUnlessForced();
    void writeStopsOnAWarningOnlyWhenStrict();

private:
    CliRun cli(const QStringList &arguments);
    QString profile(const QStringList &changes);
    QString heldBy(const QString &device);

    std::unique_ptr<CliHarness> m_cli;
};

// QtTest calls this before each test function and each data row. A new harness replaces the last
// one, so settings and profiles left by one case do not reach the next.
void TestCheckCli::init()
{
    QVERIFY2(QFileInfo(CliPath).isExecutable(), qPrintable(CliPath + " is not built"));
    QVERIFY2(QFileInfo(SimProcess::program()).isExecutable(), "torvik-sim is not built");
    m_cli = std::make_unique<CliHarness>();
    QVERIFY(m_cli->isValid());
}

CliRun TestCheckCli::cli(const QStringList &arguments) { return m_cli->process(arguments); }

// Writes a changed copy of the shipped profile into the harness folder. The file is named after
// the number of entries there: with n entries it is p<n>.el, and writing it raises the count, so a
// second call in the same test gets another name. This holds as long as nothing is deleted in
// between.
QString TestCheckCli::profile(const QStringList &changes)
{
    const QString path = m_cli->filePath(QStringLiteral("p%1.el").arg(QDir(m_cli->path()).count()));
    writeFile(path, shippedWith(changes));
    return path;
}

// What the controller holds, as `read` gives it.
QString TestCheckCli::heldBy(const QString &device)
{
    // A failed read comes back as a text with the reason, so a later comparison with a profile's
    // lines fails on it.
    const CliRun read = cli({"read", "--port", device});
    return read.exitCode == 0 ? QString::fromLatin1(read.out) : QStringLiteral("read failed: ") + read.err;
}

void TestCheckCli::explain_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("settings"); // how many it explains
    QTest::addColumn<QStringList>("shows");
    // The raw value is in hundredths: 25 shows as 0.25 s and the upper end 255 as 2.55 s. The row
    // checks the conversion as well as the lookup.
    QTest::newRow("profile key") << "TS" << 1
                                 << QStringList{"[Pedal Assist] TS\tStop Delay", "Unit: hundredths of a second",
                                                "Range: 0 to 255 hundredths of a second (0.00 s to 2.55 s)",
                                                "Default: 25 (25 = 0.25 s)"};
    QTest::newRow("caption, any case") << "stop delay" << 1 << QStringList{"[Pedal Assist] TS"};
    // SC alone names a setting in two sections, and both have to be explained.
    QTest::newRow("key of two blocks") << "SC" << 2 << QStringList{"[Pedal Assist] SC", "[Throttle Handle] SC"};
    QTest::newRow("list default") << "WD" << 1 << QStringList{"Default: 26", "Range: 16, 17 ... 30"};
    // An empty key stands for explain without an argument, which lists all 42 settings.
    QTest::newRow("everything") << "" << 42 << QStringList{"[Basic] LBP", "[Throttle Handle] SC"};
}

void TestCheckCli::explain()
{
    QFETCH(QString, key);
    QFETCH(int, settings);
    QFETCH(QStringList, shows);
    // The empty key is dropped rather than passed on, as an empty argument would be a different
    // command line.
    const CliRun run = cli(key.isEmpty() ? QStringList{"explain"} : QStringList{"explain", key});
    EXPECT_EXIT(run, 0);
    const QString out = QString::fromUtf8(run.out);
    // Counts the heading lines, such as "[Pedal Assist] TS", tab, "Stop Delay". The multiline
    // option lets ^ match at each line start; the Unit, Range and Default lines have no bracket in
    // front and are not counted.
    QCOMPARE(int(out.count(QRegularExpression(QStringLiteral("^\\[[^]]+\\] \\S+\\t"),
                                              QRegularExpression::MultilineOption))),
             settings);
    for (const QString &part : shows)
        QVERIFY2(out.contains(part), qPrintable(out));

    // An unknown key is a usage error: exit code 2, with the key named on standard error.
    const CliRun unknown = cli({"explain", "NOPE"});
    EXPECT_EXIT(unknown, 2);
    QVERIFY2(unknown.err.contains("NOPE"), qPrintable(unknown.err));
}

void TestCheckCli::explainJsonListsEverySetting()
{
    const CliRun run = cli({"explain", "--json"});
    EXPECT_EXIT(run, 0);
    // Output that is not valid JSON gives an empty array here, so the size check below fails.
    const QJsonArray list = QJsonDocument::fromJson(run.out).array();
    QCOMPARE(list.size(), 42);
    for (const QJsonValue &v : list) {
        const QJsonObject o = v.toObject();
        // toString() gives an empty text for a missing value and for one that is not a string, so
        // this one check covers both.
        for (const char *key : {"section", "key", "field", "title", "explanation", "range", "defaultText"})
            QVERIFY2(!o.value(QLatin1String(key)).toString().isEmpty(), qPrintable(QJsonDocument(o).toJson()));
    }
    // The position is part of the check: a setting added or moved before index 36 breaks it. SV is
    // in tenths of a volt, so the raw default 11 reads 1.1 V.
    const QJsonObject startVolt = list.at(36).toObject();
    QCOMPARE(startVolt.value("key").toString(), QString("SV"));
    QCOMPARE(startVolt.value("defaultConverted").toString(), QString("11 = 1.1 V"));
    QCOMPARE(startVolt.value("min").toInt(), 11);
}

// Exit code 0 means no error was found, 1 that at least one was, and 2 that an option could not be
// understood. Warnings and notes are listed but, as the "warning only" row shows for a warning, do
// not by themselves fail the check.
void TestCheckCli::check_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // rule of each finding line, in order

    QTest::newRow("shipped profile") << QStringList{} << QStringList{} << 0 << QStringList{};
    // 40 means 4.0 V, which is above the End Voltage of 3.5 V in the shipped profile.
    QTest::newRow("throttle voltages") << QStringList{"Throttle Handle/SV=40"} << QStringList{} << 1
                                       << QStringList{"error\tthrottle-voltage-order\t[Throttle Handle] SV, [Throttle Handle] EV"};
    QTest::newRow("warning only") << QStringList{"Basic/ALC4=20"} << QStringList{} << 0
                                  << QStringList{"warning\tassist-level-falls\t[Basic] ALC4, [Basic] ALC3"};
    QTest::newRow("pack") << QStringList{} << QStringList{"--pack", "13S-li-ion"} << 0 << QStringList{};
    // 30 V over 13 cells is about 2.31 V a cell. The pack name is in lower case here and in mixed
    // case in the row above; both are accepted.
    QTest::newRow("pack below minimum") << QStringList{"Basic/LBP=30"} << QStringList{"--pack", "13s-li-ion"} << 1
                                        << QStringList{"error\tcutoff-below-cell-minimum\t[Basic] LBP"};
    // The findings are compared in order, the error before the two notes.
    QTest::newRow("region") << QStringList{"Pedal Assist/SL=12"} << QStringList{"--region", "eu"} << 1
                            << QStringList{"error\tregion-assist-speed\t[Pedal Assist] SL",
                                           "note\tregion-throttle-unknown\t[Throttle Handle] SL",
                                           "note\tregion-power-unknown\t[Basic] LC"};
    // A cell count without a chemistry is not a pack name.
    QTest::newRow("bad pack") << QStringList{} << QStringList{"--pack", "13S"} << 2 << QStringList{};
    QTest::newRow("bad region") << QStringList{} << QStringList{"--region", "mars"} << 2 << QStringList{};
}

void TestCheckCli::check()
{
    QFETCH(QStringList, changes);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    const CliRun run = cli(QStringList{"check", profile(changes)} + options);
    EXPECT_EXIT(run, exitCode);
    QStringList shown;
    // Keeps the first three tab-separated parts, which are severity, rule and fields, and drops
    // the message, so rewording a message does not break these rows.
    for (const QString &line : QString::fromUtf8(run.out).split(u'\n', Qt::SkipEmptyParts))
        shown << line.section(u'\t', 0, 2);
    // The closing line says how it ended.
    QVERIFY2(!shown.isEmpty() && shown.takeLast().startsWith(exitCode == 0 ? QStringLiteral("OK: ")
                                                                            : QStringLiteral("FAILED: ")),
             run.out.constData());
    // takeLast() in the check above has removed the closing line, so just the findings are left.
    // That check has to stay in front of this one; its isEmpty() test keeps takeLast() from
    // running on an empty list.
    QCOMPARE(shown, lines);
    // The last option is the value that was refused, "13S" or "mars", and the error text has to
    // name it.
    if (exitCode == 2)
        QVERIFY2(run.err.contains(options.last()), qPrintable(run.err));
}

void TestCheckCli::checkAgainstTheController()
{
    SimProcess sim;
    // The simulated controller allows 20 A while the shipped profile asks for 25 A. Nominal
    // voltage 1 is a code, not volts: the program shows it as 36V below.
    const QString device = sim.start({"--no-pacing", "--max-current", "20", "--nominal-voltage", "1"});
    QVERIFY(!device.isEmpty());
    const CliRun run = cli({"check", ShippedProfile, "--port", device});
    EXPECT_EXIT(run, 1);
    const QString out = QString::fromUtf8(run.out);
    // Here the message is compared too, since it carries both numbers, the profile's and the
    // controller's.
    QVERIFY2(out.contains("error\tcurrent-above-controller\t[Basic] LC\tCurrent Limit 25 A is above the controller's "
                          "maximum current 20 A."),
             qPrintable(out));
    QVERIFY2(out.contains("error\tcutoff-not-allowed\t[Basic] LBP"), qPrintable(out));
    QVERIFY2(run.err.contains("controller: 36V, 20 A"), qPrintable(run.err));

    // A profile that cannot be read ends with 2, apart from the 1 of a profile with errors.
    EXPECT_EXIT(cli({"check", m_cli->filePath("missing.el")}), 2);
}

void TestCheckCli::checkJson()
{
    // --json changes the form of the output and not the exit code.
    const CliRun run = cli({"check", profile({"Throttle Handle/SV=40"}), "--json", "--pack", "16S-lifepo4"});
    EXPECT_EXIT(run, 1);
    const QJsonObject o = QJsonDocument::fromJson(run.out).object();
    QCOMPARE(o.value("errors").toInt(), 1);
    QCOMPARE(o.value("pack").toString(), QString("16S-lifepo4"));
    const QJsonObject finding = o.value("findings").toArray().at(0).toObject();
    QCOMPARE(finding.value("rule").toString(), QString("throttle-voltage-order"));
    QCOMPARE(finding.value("severity").toString(), QString("error"));
    // The fields keep the order of the text output, SV first and EV second.
    QCOMPARE(finding.value("fields").toArray().at(1).toObject().value("key").toString(), QString("EV"));
    QVERIFY(finding.value("message").toString().contains("Start Voltage 4.0 V is not below End Voltage 3.5 V"));
}

// Without --pack and --region the window's choices count; an option
// given overrides them.
void TestCheckCli::defaultsComeFromTheWindowsSettings()
{
    // The settings file is put below the harness folder, where the child process looks for its
    // configuration, so the user's own settings play no part.
    QVERIFY(QDir().mkpath(m_cli->filePath("config/torvik-programmer")));
    writeFile(m_cli->filePath("config/torvik-programmer/torvik-programmer.conf"), "[checks]\npack=13S-li-ion\nregion=us-class1\n");
    const QString fast = profile({"Pedal Assist/SL=19", "Basic/LBP=38"}); // 33 km/h; 2.92 V a cell
    const CliRun run = cli({"check", fast});
    EXPECT_EXIT(run, 1);
    // Two findings are needed to show that both settings were read: the speed error comes from the
    // region, the cutoff warning from the pack.
    QVERIFY2(run.out.contains("error\tregion-assist-speed") && run.out.contains("warning\tcutoff-below-usual"),
             run.out.constData());
    // Same profile, same settings file. 33 km/h passes under us-class3, and "none" switches the
    // pack's checks off although the settings name a pack.
    const CliRun overridden = cli({"check", fast, "--region", "us-class3", "--pack", "none"});
    EXPECT_EXIT(overridden, 0);
    QVERIFY2(!overridden.out.contains("region-assist-speed") && !overridden.out.contains("cutoff"),
             overridden.out.constData());
}

void TestCheckCli::writeStopsOnAnErrorUnlessForced()
{
    SimProcess sim;
    const QString device = sim.start({"--no-pacing", "--max-current", "20"});
    QVERIFY(!device.isEmpty());
    // Read before the refused write, so that the controller itself can show below that nothing
    // changed.
    const QString before = heldBy(device);
    // The shipped profile already asks for 25 A; naming it here keeps the case above the simulated
    // 20 A limit even if that default changes.
    const QString tooStrong = profile({"Basic/LC=25"});

    const CliRun refused = cli({"write", "--port", device, tooStrong});
    EXPECT_EXIT(refused, 1);
    QVERIFY2(refused.err.contains("error\tcurrent-above-controller") && refused.err.contains("nothing was sent"),
             qPrintable(refused.err));
    // A refused write stops before the backup step, so no backup is announced.
    QVERIFY(!refused.out.contains("backup:"));
    QCOMPARE(heldBy(device), before);

    // With --force the finding is still reported, but the profile is sent and the exit code is 0.
    const CliRun forced = cli({"write", "--port", device, tooStrong, "--force"});
    EXPECT_EXIT(forced, 0);
    QVERIFY2(forced.err.contains("current-above-controller"), qPrintable(forced.err));
    // Compared by non-blank lines, so differences in blank lines between the read-back and the
    // file do not count.
    QCOMPARE(contentLines(heldBy(device).toLatin1()), contentLines(readFile(tooStrong)));
}

void TestCheckCli::writeStopsOnAWarningOnlyWhenStrict()
{
    SimProcess sim;
    const QString device = sim.start({"--no-pacing"});
    QVERIFY(!device.isEmpty());
    const QString before = heldBy(device);
    // A higher level weaker than the one below it is a warning, not an error, which is what
    // separates the two runs below.
    const QString falling = profile({"Basic/ALC9=90"}); // below level 8's 95

    // --strict makes the warning count as a reason to stop: exit code 1, and the second read gives
    // the same profile as before.
    const CliRun strict = cli({"write", "--port", device, falling, "--strict"});
    EXPECT_EXIT(strict, 1);
    QVERIFY2(strict.err.contains("warning\tassist-level-falls") && strict.err.contains("(--strict)"),
             qPrintable(strict.err));
    QCOMPARE(heldBy(device), before);

    // The same file without --strict: the warning is printed, the write goes through, and the
    // read-back matches the file.
    const CliRun lenient = cli({"write", "--port", device, falling});
    EXPECT_EXIT(lenient, 0);
    QVERIFY2(lenient.err.contains("warning\tassist-level-falls"), qPrintable(lenient.err));
    QCOMPARE(contentLines(heldBy(device).toLatin1()), contentLines(readFile(falling)));
}

QTEST_MAIN(TestCheckCli)
#include "tst_checkcli.moc"
