// torvik-cli as a user runs it: a child process against torvik-sim on a
// pseudo-terminal or against its built-in --demo controller, with a
// temporary home for the backups. Exit codes, standard output and error,
// files written, and what the controller holds afterwards.

#include "CliHarness.h"
#include "FileSizeLimit.h"
#include "FileTesting.h"
#include "ProfileTesting.h"
#include "PtyPair.h"
#include "SimProcess.h"
#include "Unprivileged.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The program under test, as the harness locates it. init() checks that it can be executed, and
// tests that start a QProcess of their own use this path instead of going through cli().
const QString CliPath = CliHarness::program();


// The profile the simulated controller's default blocks read as.
QStringList simDefaultLines()
{
    // Order matters here: reads are compared with this list line by line, so section headings and
    // keys must stand in the order the command prints them. The list holds 42 KEY=VALUE lines
    // besides the three headings, which is the 42 in the closing lines expected further down. DA,
    // SL and SC occur under both Pedal Assist and Throttle Handle, so a key alone does not
    // identify a line.
    return {"[Basic]", "LBP=42", "LC=20", "ALC0=0", "ALC1=20", "ALC2=30", "ALC3=40", "ALC4=50", "ALC5=60",
            "ALC6=70", "ALC7=80", "ALC8=90", "ALC9=100", "ALBP0=0", "ALBP1=40", "ALBP2=50", "ALBP3=60",
            "ALBP4=70", "ALBP5=75", "ALBP6=80", "ALBP7=85", "ALBP8=90", "ALBP9=100", "WD=10", "SMM=0", "SMS=1",
            "[Pedal Assist]", "PT=1", "DA=0", "SL=0", "SSM=2", "WM=0", "SC=10", "SDN=4", "TS=25", "CD=4", "SD=20",
            "KC=60", "[Throttle Handle]", "SV=11", "EV=35", "MODE=0", "DA=0", "SL=11", "SC=10"};
}

using Changes = QMap<QString, QString>;

// The default lines with some values replaced ("[Throttle Handle] SC" -> "12").
QStringList withValues(const Changes &changes)
{
    // Walks the default lines once and remembers the heading it last passed, so a replacement is
    // looked up by section and key together. With "[Throttle Handle] SC" set to "12", the line
    // SC=10 under Pedal Assist is looked up as "[Pedal Assist] SC", is not found and stays, while
    // the later one becomes SC=12. A map key that matches no line changes nothing and raises no
    // error, so a misspelt one leaves the profile at its defaults.
    QStringList lines = simDefaultLines();
    QString section;
    for (QString &line : lines) {
        // Headings are kept as they are, brackets included, because the map keys are spelt with
        // the brackets.
        if (line.startsWith(u'[')) {
            section = line;
            continue;
        }
        // The text before the first equals sign, so a value may itself hold further ones.
        const QString key = line.section(u'=', 0, 0);
        const QString change = changes.value(section + u' ' + key);
        // QMap::value() gives a null string for a key that is absent. Testing for null and not for
        // empty lets a caller replace a value with an empty text.
        if (!change.isNull())
            line = key + u'=' + change;
    }
    return lines;
}

// Changes to the default blocks, in each block, that every controller of
// the simulator's default identity accepts.
Changes shopChanges()
{
    // Seven changes: three in Basic, two in Pedal Assist and two in Throttle Handle. Other tests
    // count on this split. A diff against the defaults must show 7 differences, and a write
    // refused at Pedal Assist must leave just the three Basic ones in the controller. Changing an
    // entry here means changing those expectations too.
    return {{"[Basic] LC", "24"},         {"[Basic] ALBP3", "65"},       {"[Basic] WD", "12"},
            {"[Pedal Assist] SL", "11"},  {"[Pedal Assist] KC", "55"},   {"[Throttle Handle] SV", "12"},
            {"[Throttle Handle] SC", "12"}};
}

// The defaults with the seven changes applied, in the same line order, so it serves both as the
// profile to write and as the expected result of reading it back.
QStringList shopProfileLines() { return withValues(shopChanges()); }

// File content with a line end after the last line too. The text passes through qPrintable, a C
// string, so a NUL in a line would cut the profile off there; a test that needs one puts it into
// the finished bytes.
QByteArray profileBytes(const QStringList &lines) { return crlf(qPrintable(lines.join(u'\n') + u'\n')); }

// A backup's lines without the comment lines that name its port and identity.
QStringList backupLines(const QByteArray &bytes)
{
    // What remains can be compared with simDefaultLines() directly, whatever port or time the
    // backup's comments mention.
    QStringList lines = contentLines(bytes);
    lines.removeIf([](const QString &line) { return line.startsWith(u';'); });
    return lines;
}

// The last line of standard output: the command's closing line.
QByteArray closingLine(const QByteArray &out)
{
    // One final newline is dropped first, or the search for the last newline would find that one
    // and return nothing. For "backup: x\nOK: y\n" the result is "OK: y". With a single line
    // lastIndexOf gives -1, the start becomes 0 and the whole line is returned; empty output gives
    // an empty result.
    const QByteArray trimmed = out.endsWith('\n') ? out.chopped(1) : out;
    return trimmed.mid(trimmed.lastIndexOf('\n') + 1);
}

// Standard output before its closing line.
QByteArray beforeClosing(const QByteArray &out)
{
    // The counterpart of closingLine(): it cuts at the same newline but keeps it, so "backup:
    // x\nOK: y\n" gives "backup: x\n". Output of one line gives an empty array, which lets callers
    // check that nothing came before the closing line.
    const QByteArray trimmed = out.endsWith('\n') ? out.chopped(1) : out;
    return out.left(trimmed.lastIndexOf('\n') + 1);
}

// A command that failed says so on standard output in one line and nothing else.
bool onlyFailed(const QByteArray &out)
{
    // One newline, at the very end, means a single complete line; a second line or a missing line
    // end makes this false.
    return out.startsWith("FAILED: ") && out.count('\n') == 1 && out.endsWith('\n');
}

} // namespace

// Test functions take their rows from the slot of the same name with _data. A typical test writes
// a profile into the harness's folder, starts a SimProcess or picks --demo, runs the command to
// its end through cli(), checks exit code and output, and then runs a second command such as read
// or verify to see what the controller really holds. State carries over between those commands
// only with a simulator process, since each --demo run brings its own controller. Nothing is
// shared between tests but m_cli, which init() replaces.
class TestCli : public QObject {
    Q_OBJECT

private slots:
    void init();

    void helpVersionAndUsage_data();
    void helpVersionAndUsage();
    void stepsShowOnATerminal();
    void ports();
    void info_data();
    void info();
    void readGivesTheWindowsProfile_data();
    void readGivesTheWindowsProfile();
    void writeBacksUpWritesAndReadsBack_data();
    void writeBacksUpWritesAndReadsBack();
    void backupFolderKeepsTheNewest();
    void rejectionStopsTheWrite_data();
    void rejectionStopsTheWrite();
    void valueTheControllerWouldRefuseSendsNothing_data();
    void valueTheControllerWouldRefuseSendsNothing();
    void halfWriteSaysWhatTheControllerHolds();
    void quietSaysOnlyWhatWentWrong();
    void jsonOfWriteAndVerify();
    void severalControllers_data();
    void severalControllers();
    void controllerKeepingAnotherValueFailsTheCheck();
    void noAnswerEndsWithinTheTimeout_data();
    void noAnswerEndsWithinTheTimeout();
    void portThatCannotBeOpened_data();
    void portThatCannotBeOpened();
    void portIsHeldForTheWholeCommand();
    void anotherReaderIsNamed();
    void logWritesTheWindowsLines();
    void loadingReportsWhatItChanged();
    void strictSendsNothing();
    void diffOfTwoFiles();
    void unwrittenBytesAreAFailure_data();
    void unwrittenBytesAreAFailure();
    void fullDiskKeepsEveryFile();
    void backupsAtOnceAreAllKept();
    void backupFileMustBeNew_data();
    void backupFileMustBeNew();
    void unreadableOrNoProfile_data();
    void unreadableOrNoProfile();
    void controlCharactersAreEscaped();
    void closedStandardDescriptors();
    void fileNameThatIsNoText();
    void portFromTheEnvironment_data();
    void portFromTheEnvironment();
    void setChangesOnlyItsKeys_data();
    void setChangesOnlyItsKeys();
    void setRefusesAndKeepsTheFile_data();
    void setRefusesAndKeepsTheFile();
    void setsAtOnceKeepEveryChange();
    void helpOfOneCommand_data();
    void helpOfOneCommand();
    void listWithNothingSelectedIsNamed();
    void outputFolderIsCheckedFirst_data();
    void outputFolderIsCheckedFirst();

private:
    // Runs torvik-cli to its end.
    CliRun cli(const QStringList &arguments, const CliSetup &setup = {});
    // The full path of a name inside the harness's folder. The file need not exist, so it also
    // serves to name ports and profiles that are meant to be missing.
    QString path(const QString &name) const { return m_cli->filePath(name); }
    // Where a write puts its backup when no --backup is given. It lies under the data folder that
    // backupsAtOnceAreAllKept() sets as XDG_DATA_HOME, so the two must agree. The folder does not
    // exist until a backup is made, and several tests rely on that to show that a command stopped
    // before this point.
    QString backupFolder() const { return path(QStringLiteral("data/torvik-programmer/backups")); }
    // Stores the lines as a CR LF file in the harness's folder and returns the full path, ready to
    // be passed as an argument.
    QString writeProfile(const QString &name, const QStringList &lines);

    // Replaced before each test function and each data row, so files and backups of one row are
    // not seen by the next.
    std::unique_ptr<CliHarness> m_cli;
};

// Qt Test calls this before each test function and, where there is a data slot, before each of its
// rows. If a check fails here the test function itself is not run, so an unbuilt program gives one
// clear message instead of a series of odd failures.
void TestCli::init()
{
    QVERIFY2(QFileInfo(CliPath).isExecutable(), qPrintable(CliPath + " is not built"));
    QVERIFY2(QFileInfo(SimProcess::program()).isExecutable(), "torvik-sim is not built");
    // Assigning the new harness destroys the one of the previous test.
    m_cli = std::make_unique<CliHarness>();
    QVERIFY(m_cli->isValid());
}

// Blocks until the command has ended. The result carries the exit code, standard output as raw
// bytes, standard error as text and the run time in milliseconds. Output stays in bytes so that
// line ends and encodings can be checked exactly. A test that must act while the command runs
// starts its own QProcess instead.
CliRun TestCli::cli(const QStringList &arguments, const CliSetup &setup)
{
    return m_cli->process(arguments, setup);
}

// An existing file of that name is overwritten; the tests use this to set up a known content
// before the command runs.
QString TestCli::writeProfile(const QString &name, const QStringList &lines)
{
    writeFile(path(name), profileBytes(lines));
    return path(name);
}

// Command lines that end in the parser or just after it. The port names "a" and "b" do not exist:
// exit code 2 instead of 3 shows that the mistake is found before a port is opened.
void TestCli::helpVersionAndUsage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");
    QTest::addColumn<QString>("stderrHas");

    QTest::newRow("help") << QStringList{"--help"} << 0 << "4  no answer or a broken exchange" << "";
    // The blank line is part of the expected text, so the backup folder must follow the signal
    // paragraph directly.
    QTest::newRow("help command") << QStringList{"help"} << 0 << "a second signal ends at once\n\nBackup folder: "
                                  << "";
    QTest::newRow("version") << QStringList{"--version"} << 0 << "torvik-cli 1." << "";
    QTest::newRow("no command") << QStringList{} << 2 << "" << "no command given";
    QTest::newRow("unknown command") << QStringList{"flash", "--demo"} << 2 << "" << "unknown command 'flash'";
    QTest::newRow("info without a port") << QStringList{"info"} << 2 << "" << "info needs --port DEVICE or --demo";
    QTest::newRow("port and demo") << QStringList{"info", "--demo", "--port", "ttyUSB0"} << 2 << ""
                                   << "either --port or --demo";
    // The one row with --json among its arguments. The option is refused for this command, yet the
    // answer must still be an object, which the test checks in a branch of its own.
    QTest::newRow("json with set") << QStringList{"set", "a.el", "LC=20", "--json"} << 2 << ""
                                   << "set does not take --json";
    QTest::newRow("--port twice with read") << QStringList{"read", "--port", "a", "--port", "b"} << 2 << ""
                                            << "--port is given more than once";
    QTest::newRow("--parallel with one port") << QStringList{"write", "--port", "a", "a.el", "--parallel"} << 2 << ""
                                              << "--parallel wants two or more --port";
    // One backup file cannot take the values of two controllers, so the combination is refused
    // instead of letting the second overwrite the first.
    QTest::newRow("--backup with several ports")
        << QStringList{"write", "--port", "a", "--port", "b", "a.el", "--backup", "b.el"} << 2 << ""
        << "--backup names one file";
    QTest::newRow("write without a file") << QStringList{"write", "--demo"} << 2 << "" << "write needs FILE.el";
    QTest::newRow("diff without a target") << QStringList{"diff", "a.el"} << 2 << ""
                                           << "diff needs FILE.el and --port DEVICE, --demo or OTHER.el";
    QTest::newRow("extra argument") << QStringList{"verify", "--demo", "a.el", "b.el"} << 2 << ""
                                    << "unexpected argument 'b.el'";
    // Zero is the edge: a time-out of no seconds is turned down as a usage error and is not taken
    // as "wait for ever" or "give up at once".
    QTest::newRow("bad time-out") << QStringList{"info", "--demo", "--timeout", "0"} << 2 << ""
                                  << "--timeout wants seconds";
    QTest::newRow("unknown option") << QStringList{"info", "--demo", "--fast"} << 2 << "" << "Unknown option 'fast'";
    // Options that take one value are refused when repeated, even where the last could have won.
    // The row gives 9 and then 1, two valid values, so the repetition alone is the mistake.
    QTest::newRow("--timeout twice") << QStringList{"info", "--demo", "--timeout", "9", "--timeout", "1"} << 2 << ""
                                     << "--timeout is given more than once";
    QTest::newRow("--output twice") << QStringList{"read", "--demo", "--output", "a.el", "--output", "b.el"} << 2
                                    << "" << "--output is given more than once";
    QTest::newRow("--backup twice") << QStringList{"write", "--demo", "a.el", "--backup", "b.el", "--backup", "c.el"}
                                    << 2 << "" << "--backup is given more than once";
    QTest::newRow("--pack twice") << QStringList{"check", "a.el", "--pack", "13S-li-ion", "--pack", "none"} << 2
                                  << "" << "--pack is given more than once";
    QTest::newRow("--force with read") << QStringList{"read", "--demo", "--force"} << 2 << ""
                                       << "read does not take --force";
    // A missing input file counts as a usage error with exit code 2, although the demo controller
    // is there to be asked.
    QTest::newRow("profile that does not exist") << QStringList{"verify", "--demo", "nowhere.el"} << 2 << ""
                                                 << "nowhere.el: cannot be read";
}

// Rows leave stdoutHas or stderrHas empty where that stream has no text to look for; contains() is
// true for an empty text, so such a check passes by itself. For failing rows standard output is
// examined further down.
void TestCli::helpVersionAndUsage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    QFETCH(QString, stderrHas);
    const CliRun run = cli(arguments);
    EXPECT_EXIT(run, exitCode);
    QVERIFY2(QString::fromUtf8(run.out).contains(stdoutHas), run.out.constData());
    QVERIFY2(run.err.contains(stderrHas), qPrintable(run.err));
    if (exitCode != 0 && arguments.contains(QStringLiteral("--json"))) {
        // Found while parsing, and still the one object --json promises.
        const QJsonObject object = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
        QCOMPARE(object.value(QStringLiteral("exitCode")).toInt(), exitCode);
        QVERIFY2(object.value(QStringLiteral("message")).toString().contains(stderrHas), run.out.constData());
    } else if (exitCode != 0) {
        // The message must appear on both streams: in full on standard error, and in the one
        // FAILED line on standard output that a script would read.
        QVERIFY2(onlyFailed(run.out) && run.out.contains(stderrHas.toUtf8()), run.out.constData());
    }
}

// On a terminal each step shows as it happens; through a pipe (the other
// tests) standard error holds only what went wrong.
void TestCli::stepsShowOnATerminal()
{
    // Standard error of the child goes to the slave side of a pseudo-terminal, so the command sees
    // a terminal there, while the test reads the other side.
    PtyPair terminal;
    QVERIFY(terminal.isValid());
    const CliRun run = cli({"read", "--demo"}, {.stderrFile = terminal.slavePath()});
    EXPECT_EXIT(run, 0);
    // The command has ended by now; half a second is allowed for what it wrote to come out of the
    // pseudo-terminal.
    const QString shown = QString::fromUtf8(terminal.readFor(500));
    QVERIFY2(shown.contains(QStringLiteral("torvik-cli: Asking for the controller's identity...\n"
                                           "torvik-cli: Reading Basic...\n"
                                           "torvik-cli: Reading Pedal Assist...\n"
                                           "torvik-cli: Reading Throttle...\n")),
             qPrintable(shown));

    // The same command with standard error on a pipe. It must stay empty, so scripts can treat
    // text on it as a sign of trouble.
    const CliRun piped = cli({"read", "--demo"});
    EXPECT_EXIT(piped, 0);
    QVERIFY2(piped.err.isEmpty(), qPrintable(piped.err));
}

// What the system reports; a machine may have no serial port at all, but
// the text and the JSON list the same names.
void TestCli::ports()
{
    // The count of ports depends on the machine, so no fixed list is expected; the two output
    // forms are checked against each other, order included.
    const CliRun text = cli({"ports"});
    EXPECT_EXIT(text, 0);
    const CliRun json = cli({"ports", "--json"});
    EXPECT_EXIT(json, 0);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json.out, &error);
    QVERIFY2(doc.isObject(), qPrintable(error.errorString()));
    QCOMPARE(doc[QStringLiteral("result")].toString(), QStringLiteral("ok"));
    QStringList names;
    for (const QJsonValue &port : doc[QStringLiteral("ports")].toArray())
        names << port[QStringLiteral("name")].toString();
    QStringList textNames;
    // A line starts with the port's name and a tab, and the rest of it is not compared. With no
    // port the text before the closing line is empty, SkipEmptyParts gives an empty list, and the
    // closing line must then say 0.
    for (const QString &line : QString::fromUtf8(beforeClosing(text.out)).split(u'\n', Qt::SkipEmptyParts))
        textNames << line.section(u'\t', 0, 0);
    QCOMPARE(textNames, names);
    QCOMPARE(closingLine(text.out), QStringLiteral("OK: %1 serial port(s) found").arg(names.size()).toUtf8());
}

// Rows pair the simulator's identity options with the six lines info must print. An empty option
// list selects the demo controller.
void TestCli::info_data()
{
    QTest::addColumn<QStringList>("simArguments"); // empty: --demo
    QTest::addColumn<QStringList>("expected");

    // The positions are used by info(): index 1 is the model, 4 the nominal voltage and 5 the
    // maximum current. A line added before them would shift those checks.
    const QStringList defaults{"Manufacturer: TRVK",  "Model: M350",           "Hardware Ver.: V1.0",
                               "Firmware Ver.: V2.1.0.3", "Nominal Voltage: 48-52V", "Max.Current: 25Amps"};
    QTest::newRow("demo") << QStringList{} << defaults;
    // Values that differ from the defaults in every field, so a printed default would show. The
    // digits of --hw and --fw are spread with dots: 21 is shown as V2.1 and 3040 as V3.0.4.0.
    // Voltage code 3 is shown as 60V.
    QTest::newRow("torvik-sim") << QStringList{"--no-pacing", "--manufacturer", "ABCD", "--model", "X9Z1", "--hw",
                                               "21", "--fw", "3040", "--nominal-voltage", "3", "--max-current", "40"}
                                << QStringList{"Manufacturer: ABCD", "Model: X9Z1", "Hardware Ver.: V2.1",
                                               "Firmware Ver.: V3.0.4.0", "Nominal Voltage: 60V",
                                               "Max.Current: 40Amps"};
    // The handshake is retried until the controller answers.
    QTest::newRow("answers the third request") << QStringList{"--no-pacing", "--answer-info-from", "3"} << defaults;
}

// Runs info twice against the same target, once as text and once as JSON, and holds both against
// the same expected lines.
void TestCli::info()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QStringList, expected);
    // Declared outside the condition so that the simulator lives until the end of the test; inside
    // the block it would be gone before the command runs.
    SimProcess sim;
    QStringList target{"--demo"};
    // start() gives an empty text when the simulator did not come up, so this check keeps later
    // commands from failing for a reason that has nothing to do with them.
    if (!simArguments.isEmpty()) {
        QVERIFY(!sim.start(simArguments).isEmpty());
        target = QStringList{"--port", sim.device()};
    }

    const CliRun text = cli(QStringList{"info"} + target);
    EXPECT_EXIT(text, 0);
    QCOMPARE(QString::fromUtf8(beforeClosing(text.out)).split(u'\n', Qt::SkipEmptyParts), expected);
    // The part after the colon, "M350" in the default rows, must follow "OK: identity" directly.
    QVERIFY2(closingLine(text.out).startsWith("OK: identity " + expected[1].section(QStringLiteral(": "), 1).toUtf8()),
             text.out.constData());

    // The identity's numbers as numbers, the nominal voltage as its code and text.
    const CliRun json = cli(QStringList{"info", "--json"} + target);
    EXPECT_EXIT(json, 0);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
    const QJsonObject identity = object.value(QStringLiteral("identity")).toObject();
    QCOMPARE(identity.value(QStringLiteral("model")).toString(), expected[1].section(QStringLiteral(": "), 1));
    // "25Amps" loses its last four characters and becomes 25. The comparison is made between
    // QVariants so that the JSON type counts too: a string "25" would not equal the integer.
    QCOMPARE(identity.value(QStringLiteral("maxCurrent")).toVariant(),
             QVariant(expected[5].section(QStringLiteral(": "), 1).chopped(4).toLongLong()));
    QCOMPARE(identity[QStringLiteral("nominalVoltage")][QStringLiteral("text")].toString(),
             expected[4].section(QStringLiteral(": "), 1));
    // The fallback of -1 keeps a missing code apart from real ones. The row that passes
    // --nominal-voltage expects the 3 it gave; the others expect 2, the code shown as 48-52V.
    QCOMPARE(identity[QStringLiteral("nominalVoltage")][QStringLiteral("code")].toInt(-1),
             simArguments.contains(QStringLiteral("--nominal-voltage")) ? 3 : 2);
}

// The same expectations hold for both targets, which keeps the built-in demo controller in step
// with torvik-sim's default blocks.
void TestCli::readGivesTheWindowsProfile_data()
{
    QTest::addColumn<bool>("demo");
    QTest::newRow("torvik-sim") << false;
    QTest::newRow("demo") << true;
}

// A read on standard output and one into a file: the window's 42 keys in its
// sections, CR LF; and a diff of that file against the same controller is
// empty.
void TestCli::readGivesTheWindowsProfile()
{
    QFETCH(bool, demo);
    SimProcess sim;
    QStringList target{"--demo"};
    if (!demo) {
        QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
        target = QStringList{"--port", sim.device()};
    }

    const CliRun read = cli(QStringList{"read"} + target);
    EXPECT_EXIT(read, 0);
    // Without --output the profile itself is standard output. No closing line may be mixed into
    // it, or a redirected file would hold a line that is no setting.
    QCOMPARE(contentLines(read.out), simDefaultLines());
    QVERIFY(read.out.endsWith("\r\n"));
    // Equal counts of LF and CR LF mean that no line ends in a bare LF, which a check of the last
    // line alone would miss.
    QCOMPARE(read.out.count('\n'), read.out.count("\r\n"));

    // With --output the profile goes to the file, so standard output is free for the closing line,
    // which names source and destination.
    const QString file = path(QStringLiteral("held.el"));
    const CliRun toFile = cli(QStringList{"read", "--output", file} + target);
    EXPECT_EXIT(toFile, 0);
    QCOMPARE(toFile.out, "OK: 42 settings read from " + (demo ? QByteArray("Demo controller") : sim.device().toUtf8()) +
                             " into " + file.toUtf8() + "\n");
    // Compared byte for byte: redirecting standard output and using --output must give the same
    // file.
    QCOMPARE(readFile(file), read.out);

    // --json: the settings by section and key, numbers as numbers, a list
    // as its item's index and text.
    const CliRun json = cli(QStringList{"read", "--json"} + target);
    EXPECT_EXIT(json, 0);
    const QJsonObject settings = QJsonDocument::fromJson(json.out)[QStringLiteral("settings")].toObject();
    QCOMPARE(settings[QStringLiteral("Basic")][QStringLiteral("LC")].toVariant(), QVariant(qlonglong(20)));
    // WD is a list, so JSON gives it as an object: code 10 is what the file stores and "26" is the
    // item shown for it. LC is a plain number and comes without such an object.
    QCOMPARE(settings[QStringLiteral("Basic")][QStringLiteral("WD")][QStringLiteral("code")].toInt(-1), 10);
    QCOMPARE(settings[QStringLiteral("Basic")][QStringLiteral("WD")][QStringLiteral("text")].toString(),
             QStringLiteral("26"));
    QCOMPARE(settings[QStringLiteral("Throttle Handle")][QStringLiteral("SV")].toVariant(), QVariant(qlonglong(11)));

    if (demo)
        return; // the demo controller of another run starts afresh anyway
    // The file is the left side and the controller the right. Equality gives exit code 0 and just
    // the closing line, with no table.
    const CliRun diff = cli(QStringList{"diff", file} + target);
    EXPECT_EXIT(diff, 0);
    QCOMPARE(diff.out, "OK: 42 settings of " + file.toUtf8() + " and " + sim.device().toUtf8() + " equal\n");
}

// The rows vary the target and who names the backup file. Demo with a backup file of one's own is
// not among them.
void TestCli::writeBacksUpWritesAndReadsBack_data()
{
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("ownBackupFile");
    QTest::newRow("torvik-sim, backup folder") << false << false;
    QTest::newRow("torvik-sim, --backup") << false << true;
    QTest::newRow("demo") << true << false;
}

// Follows one write from the profile to the backup and on to the controller: first the printed
// output, then the backup's name and content, and finally what the controller holds.
void TestCli::writeBacksUpWritesAndReadsBack()
{
    QFETCH(bool, demo);
    QFETCH(bool, ownBackupFile);
    SimProcess sim;
    QStringList target{"--demo"};
    // The odd identity reaches the backup's file name further down. A slash in the model would
    // otherwise be taken as a folder separator.
    if (!demo) {
        // Model and firmware texts that are no file names as they are.
        QVERIFY(!sim.start({"--no-pacing", "--model", "A/B ", "--fw", "2*0?"}).isEmpty());
        target = QStringList{"--port", sim.device()};
    }
    // Written before the command line is put together, because write needs the path as its
    // argument.
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    QStringList arguments = QStringList{"write"} + target + QStringList{profile};
    if (ownBackupFile)
        arguments << "--backup" << path(QStringLiteral("before.el"));

    // The time in the backup's name has whole seconds. A backup made at 10:00:00.700 is stamped
    // 10:00:00, which is earlier than a start taken at 10:00:00.500; going back one second keeps
    // the comparison true.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const CliRun write = cli(arguments);
    EXPECT_EXIT(write, 0);
    QVERIFY2(write.err.isEmpty(), qPrintable(write.err));

    // The backup holds what the controller held before, its path printed.
    const QString printed = QString::fromUtf8(beforeClosing(write.out)).trimmed();
    QVERIFY2(printed.startsWith(QStringLiteral("backup: ")), qPrintable(printed));
    // The closing line claims that the values were read back, so it may come only after the write
    // and the comparison.
    QCOMPARE(closingLine(write.out), "OK: 42 settings written to " +
                                         (demo ? QByteArray("Demo controller") : sim.device().toUtf8()) +
                                         " and read back equal");
    // "backup: " is 8 characters long; what follows is the path, blanks included.
    const QString backup = printed.mid(8);
    if (ownBackupFile) {
        QCOMPARE(backup, path(QStringLiteral("before.el")));
    } else {
        QCOMPARE(QFileInfo(backup).absolutePath(), backupFolder());
        const QString name = QFileInfo(backup).fileName();
        // Characters that do not suit a file name become underscores. The model "A/B " gives A_B_,
        // its trailing blank included, and the firmware digits "2*0?" give V2._.0._ with dots
        // between them.
        const QString identity = demo ? QStringLiteral(" M350 V2.1.0.3.el") : QStringLiteral(" A_B_ V2._.0._.el");
        QVERIFY2(name.endsWith(identity), qPrintable(name));
        // The first 15 characters are the date, a hyphen and the time: 8 + 1 + 6. The stamp must
        // lie between the start of the test and now.
        const QDateTime stamp = QDateTime::fromString(name.left(15), QStringLiteral("yyyyMMdd-HHmmss"));
        QVERIFY2(stamp >= before && stamp <= QDateTime::currentDateTime(), qPrintable(name));
    }
    // The backup must show the defaults and not the profile's values, which proves that it was
    // read before the first block was written.
    QCOMPARE(backupLines(readFile(backup)), simDefaultLines());
    QVERIFY(readFile(backup).startsWith("; Backup of the controller on " +
                                        (demo ? QByteArray("Demo controller") : sim.device().toUtf8()) + ", "));

    // The demo controller ends with the command's own process, so there is nothing left to verify
    // against.
    if (demo)
        return;
    // The controller now holds the profile.
    const CliRun verify = cli(QStringList{"verify"} + target + QStringList{profile});
    EXPECT_EXIT(verify, 0);
    // A separate read checks the result independently of verify, which would also pass if it
    // compared wrongly in the same way as write.
    const CliRun read = cli(QStringList{"read"} + target);
    QCOMPARE(contentLines(read.out), shopProfileLines());
}

// The newest 100 by the files' times are kept, the backup just made among
// them, whatever the names say (here a clock that went back: every old name
// sorts after the new one, and in the opposite order of the files' times).
void TestCli::backupFolderKeepsTheNewest()
{
    // Fills the folder with exactly 100 backups, so that the one made by the command is number 101
    // and a single file has to go.
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
    // The folder is made by hand here, since the old files must be in place before the first
    // command runs.
    QVERIFY(QDir().mkpath(backupFolder()));
    // Two clocks that run against each other: later goes into the file names and written into the
    // files' modification times.
    const QDateTime later(QDate(2099, 1, 1), QTime(8, 0));
    const QDateTime written(QDate(2020, 1, 1), QTime(8, 0));
    QStringList olds;
    // For i = 0 the name says 09:39 in the year 2099, the latest of all, while the file time is
    // 08:00 in 2020, the oldest. For i = 99 it is the reverse: the name says 08:00 and the file
    // time is 09:39. Removing by name and removing by time would therefore pick files from
    // opposite ends.
    for (int i = 0; i < 100; ++i) {
        olds << later.addSecs((99 - i) * 60).toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                    QStringLiteral(" M350 V2.1.0.3.el");
        QFile file(backupFolder() + u'/' + olds.last());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Flushed before the time is set: bytes still in the buffer would be written when the file
        // closes and would give it the current time again.
        QVERIFY(file.write("[Basic]\r\n") > 0 && file.flush());
        QVERIFY(file.setFileTime(written.addSecs(i * 60), QFileDevice::FileModificationTime));
    }
    // A file that does not carry a backup's name must neither be removed nor be counted among the
    // 100, or a second old backup would have to go.
    writeFile(backupFolder() + QStringLiteral("/notes.el"), "mine\r\n");

    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    const CliRun write = cli({"write", "--port", sim.device(), profile});
    EXPECT_EXIT(write, 0);
    QVERIFY2(write.err.contains(QStringLiteral("1 old backup(s) removed; the newest 100 are kept")),
             qPrintable(write.err));

    // --help names the folder.
    QVERIFY(QString::fromUtf8(cli({"--help"}).out).contains(QStringLiteral("Backup folder: ") + backupFolder()));

    // The path printed by the command, without its 8-character prefix and its folder.
    const QString made = QFileInfo(QString::fromUtf8(beforeClosing(write.out)).trimmed().mid(8)).fileName();
    // The last old name is the smallest of them, so being below it means the new backup sorts
    // before every old one. Without this the test would not cover the case it sets up.
    QVERIFY(made < olds.last());
    // Entry 0 has the oldest file time and is the one that must be gone; the other 99 stay,
    // together with the new backup.
    QStringList expected = olds.mid(1); // the oldest by its time, though its name sorts last
    expected << made << QStringLiteral("notes.el");
    // Sorted to match the directory listing, which comes by name.
    expected.sort();
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files, QDir::Name), expected);
}

// Three refusals, one for each block. Blocks go out in the order Basic, Pedal Assist, Throttle, so
// the expected content grows from the plain defaults to the changes of the first two blocks.
void TestCli::rejectionStopsTheWrite_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("held"); // what the controller holds afterwards

    // Nothing accepted: the controller holds what it held.
    QTest::newRow("Basic: current limit")
        << QStringList{"--answer-code", "basic=1"} << Changes{}
        << QStringList{"rejected the Basic write: Current Limit out of range, please reset!",
                       "Current Limit [Amps], [Basic] LC = 24",
                       "nothing was written; the controller holds what it held before"}
        << simDefaultLines();
    // Basic accepted, Pedal Assist refused: the Throttle block is not sent.
    QTest::newRow("Pedal Assist: start current")
        << QStringList{"--answer-code", "pas=3"} << Changes{}
        << QStringList{"rejected the Pedal Assist write: Start Current out of range, please reset!",
                       "Start Current [%], [Pedal Assist] SC = 10",
                       "now holds part of the profile: Basic written and accepted; Pedal Assist refused with code 3 "
                       "(Start Current out of range, please reset!); Throttle not sent"}
        << withValues({{"[Basic] LC", "24"}, {"[Basic] ALBP3", "65"}, {"[Basic] WD", "12"}});
    // Code 9 stands for no field in the expected message, so it is given as a bare number. The
    // last block is the refused one here: five of the seven changes are in the controller, and the
    // two Throttle ones are not.
    QTest::newRow("an answer that names nothing")
        << QStringList{"--answer-code", "throttle=9"} << Changes{}
        << QStringList{"answered the Throttle write with code 9",
                       "Basic written and accepted; Pedal Assist written and accepted; Throttle refused with code 9"}
        << withValues({{"[Basic] LC", "24"}, {"[Basic] ALBP3", "65"}, {"[Basic] WD", "12"},
                       {"[Pedal Assist] SL", "11"}, {"[Pedal Assist] KC", "55"}});
}

// The write must end with exit code 1, and what the controller then holds is taken from a read of
// its own, not from the write's messages.
void TestCli::rejectionStopsTheWrite()
{
    QFETCH(QStringList, simArguments);
    QFETCH(Changes, changes);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, held);

    SimProcess sim;
    QVERIFY(!sim.start(QStringList{"--no-pacing"} + simArguments).isEmpty());
    // The row's changes are laid over the shop profile. Inserting a map replaces values of keys
    // already there, so a row can override a shop value as well as add one.
    Changes all = shopChanges();
    all.insert(changes);
    const QStringList lines = withValues(all);
    const QString profile = writeProfile(QStringLiteral("shop.el"), lines);

    const CliRun write = cli({"write", "--port", sim.device(), profile});
    EXPECT_EXIT(write, 1);
    // The messages are looked for one by one, which leaves their order and the text between them
    // open.
    for (const QString &message : messages)
        QVERIFY2(write.err.contains(message), qPrintable(write.err));
    QVERIFY2(closingLine(write.out).startsWith("FAILED: "), write.out.constData());

    const CliRun read = cli({"read", "--port", sim.device()});
    EXPECT_EXIT(read, 0);
    // This would fail if a block after the refused one had been sent, or if the refused block had
    // been stored in spite of the answer.
    QCOMPARE(contentLines(read.out), held);
}

// Whether a cut-off is acceptable depends on the controller's nominal voltage, so both rows
// concern LBP: once the profile is changed and once the controller.
void TestCli::valueTheControllerWouldRefuseSendsNothing_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<QStringList>("named");
    // 30 V is below every cut-off a 48-52V controller takes; 42 V is one of a
    // 48-52V controller's, not of a 24V one's.
    QTest::newRow("cut-off of another nominal voltage")
        << QStringList{} << Changes{{"[Basic] LBP", "30"}}
        << QStringList{"Low Battery Cutoff [Volts], [Basic] LBP = 30: the controller (48-52V) would refuse it: "
                       "Low Battery Protection out of range, please reset!"};
    // The profile is the ordinary shop profile with LBP=42, which a 48-52V controller takes. With
    // voltage code 0 the controller is a 24V one, and the same value becomes unacceptable.
    QTest::newRow("the profile's cut-off, a 24V controller")
        << QStringList{"--nominal-voltage", "0"} << Changes{}
        << QStringList{"Low Battery Cutoff [Volts], [Basic] LBP = 42: the controller (24V) would refuse it"};
}

// A value the controller would refuse, known from its identity and the
// tables, stops the write before its first frame, --force or not: the field
// and key are named, the controller hears no write and keeps what it held.
void TestCli::valueTheControllerWouldRefuseSendsNothing()
{
    QFETCH(QStringList, simArguments);
    QFETCH(Changes, changes);
    QFETCH(QStringList, named);
    SimProcess sim;
    QVERIFY(!sim.start(QStringList{"--no-pacing"} + simArguments).isEmpty());
    Changes all = shopChanges();
    all.insert(changes);
    const QString profile = writeProfile(QStringLiteral("shop.el"), withValues(all));
    // Taken before the writes and compared byte for byte at the end. It is not compared with
    // simDefaultLines(), so the test does not depend on what this controller starts with.
    const QByteArray held = cli({"read", "--port", sim.device()}).out;
    // --force accepts values changed by loading, but it must not get past this check, so both runs
    // have to end in the same refusal.
    for (const QStringList &extra : {QStringList{}, QStringList{"--force"}}) {
        const CliRun write = cli(QStringList{"write", "--port", sim.device(), profile} + extra);
        EXPECT_EXIT(write, 2);
        for (const QString &text : named)
            QVERIFY2(write.err.contains(profile + QStringLiteral(": ") + text), qPrintable(write.err));
        // Exit code 2 and "nothing was sent" belong together; a refusal by the controller itself
        // would give 1.
        QVERIFY2(onlyFailed(write.out) && write.out.contains("would refuse 1 value(s)") &&
                     write.out.contains("nothing was sent"),
                 write.out.constData());
    }
    // The command stops before it makes a backup, since there is no write to be undone.
    QVERIFY(!QDir(backupFolder()).exists());
    QCOMPARE(cli({"read", "--port", sim.device()}).out, held);
}

// Basic accepted, Pedal Assist refused once, Throttle not sent: standard
// error and the JSON object say so, name the backup and give the command
// that restores it; run, that command puts back what the controller held.
void TestCli::halfWriteSaysWhatTheControllerHolds()
{
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    // The refusal is limited to one write. The restoring command sends a Pedal Assist block too,
    // and with a lasting refusal it would fail in the same way.
    const QStringList refuseOnce{"--no-pacing", "--answer-code", "pas=3", "--answer-code-writes", "1"};
    SimProcess sim;
    QVERIFY(!sim.start(refuseOnce).isEmpty());

    const CliRun write = cli({"write", "--port", sim.device(), profile});
    EXPECT_EXIT(write, 1);
    QVERIFY2(write.err.contains(QStringLiteral(
                 "torvik-cli: the controller on %1 now holds part of the profile: Basic written and accepted; Pedal "
                 "Assist refused with code 3 (Start Current out of range, please reset!); Throttle not sent\n")
                                    .arg(sim.device())),
             qPrintable(write.err));
    // The printed path leads to the backup that the message on standard error and the restoring
    // command must both name.
    const QString backup = QString::fromUtf8(beforeClosing(write.out)).trimmed().mid(8);
    QCOMPARE(backupLines(readFile(backup)), simDefaultLines());
    QVERIFY2(write.err.contains(QStringLiteral("the backup of what it held before: ") + backup + u'\n'),
             qPrintable(write.err));
    // Cuts the command out of the message: the text after the marker, up to the end of that line.
    // It starts with the bare name torvik-cli, so the run below puts the program's folder in front
    // of PATH.
    const QString restore = write.err.section(QStringLiteral("torvik-cli: to restore it: "), 1).section(u'\n', 0, 0);
    // The path stands in single quotes because a backup's name holds blanks between its time
    // stamp, model and firmware.
    QCOMPARE(restore, QStringLiteral("torvik-cli write --port %1 '%2' --force").arg(sim.device(), backup));
    QVERIFY2(closingLine(write.out).startsWith("FAILED: half written to " + sim.device().toUtf8() +
                                               ": Basic written and accepted, Pedal Assist refused with code 3"),
             write.out.constData());
    // Three Basic changes arrived, while the Pedal Assist and Throttle blocks still hold their
    // defaults.
    QCOMPARE(contentLines(cli({"read", "--port", sim.device()}).out),
             withValues({{"[Basic] LC", "24"}, {"[Basic] ALBP3", "65"}, {"[Basic] WD", "12"}}));

    // The printed command, as a shell runs it, restores the controller.
    const CliRun restored =
        cli({}, {.shell = QStringLiteral("PATH=\"$(dirname \"$0\")\":$PATH; ") + restore,
                 .environment = {}});
    EXPECT_EXIT(restored, 0);
    QVERIFY2(closingLine(restored.out).startsWith("OK: 42 settings written"), restored.out.constData());
    // Back to the defaults in all three blocks, including Basic, which the failed write had
    // changed.
    QCOMPARE(contentLines(cli({"read", "--port", sim.device()}).out), simDefaultLines());

    // The same as one JSON object.
    SimProcess again;
    // A fresh simulator is needed: the first one has already used up its single refusal.
    QVERIFY(!again.start(refuseOnce).isEmpty());
    const CliRun json = cli({"write", "--port", again.device(), profile, "--json"});
    EXPECT_EXIT(json, 1);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
    QCOMPARE(object.value(QStringLiteral("exitCode")).toInt(), 1);
    // Each block is condensed into section=state/code. A block without an answer code gives -1
    // through the fallback of toInt(), so "accepted/-1" means that no code was reported, not that
    // the code was -1.
    QStringList states;
    for (const QJsonValue &block : object.value(QStringLiteral("blocks")).toArray())
        states << block[QStringLiteral("section")].toString() + u'=' + block[QStringLiteral("state")].toString() +
                      u'/' + QString::number(block[QStringLiteral("answerCode")].toInt(-1));
    QCOMPARE(states, (QStringList{"Basic=accepted/-1", "Pedal Assist=refused/3", "Throttle Handle=not sent/-1"}));
    const QString jsonBackup = object.value(QStringLiteral("backup")).toString();
    // The JSON form must name a backup that really exists, as the restoring command built from it
    // depends on the file.
    QVERIFY(QFileInfo(jsonBackup).isFile());
    QCOMPARE(object.value(QStringLiteral("restore")).toString(),
             QStringLiteral("torvik-cli write --port %1 '%2' --force").arg(again.device(), jsonBackup));
}

// --quiet: a command that went well prints nothing but read's profile; one
// that did not prints its errors and its FAILED or DIFFERENT line.
void TestCli::quietSaysOnlyWhatWentWrong()
{
    SimProcess sim;
    // The simulator keeps 20 as the throttle's start current whatever is written, which gives the
    // write below something to complain about.
    QVERIFY(!sim.start({"--no-pacing", "--keep-value", "throttle:5=20"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());

    const CliRun info = cli({"info", "--port", sim.device(), "--quiet"});
    EXPECT_EXIT(info, 0);
    QVERIFY(info.out.isEmpty() && info.err.isEmpty());
    const CliRun read = cli({"read", "--port", sim.device(), "--quiet"});
    EXPECT_EXIT(read, 0);
    // The kept value takes effect with a write, so this earlier read still shows the default
    // SC=10.
    QCOMPARE(contentLines(read.out), simDefaultLines());
    const CliRun write = cli({"write", "--port", sim.device(), profile, "--quiet"});
    EXPECT_EXIT(write, 1);
    // Under --quiet the backup line and the table of differing fields are both left out of
    // standard output; the closing line remains because the result is not a good one.
    QCOMPARE(write.out, QByteArray("DIFFERENT: 1 of 42 settings differ\n"));
    QVERIFY2(write.err.contains(QStringLiteral("1 field(s) differ")), qPrintable(write.err));
    const CliRun refused = cli({"verify", "--port", sim.device(), path(QStringLiteral("none.el")), "--quiet"});
    // A missing profile is found before anything is compared, and --quiet must not hide the FAILED
    // line.
    EXPECT_EXIT(refused, 2);
    QVERIFY2(onlyFailed(refused.out), refused.out.constData());

    // Steps stay off a terminal with --quiet.
    PtyPair terminal;
    QVERIFY(terminal.isValid());
    const CliRun shown = cli({"read", "--demo", "--quiet"}, {.stderrFile = terminal.slavePath()});
    EXPECT_EXIT(shown, 0);
    // The command has ended when the terminal is read, so an empty result means that nothing was
    // written, not that it came late.
    QCOMPARE(terminal.readFor(300), QByteArray());
    // The same terminal without --quiet. Output here proves that the empty result above came from
    // the option and not from a terminal that shows nothing.
    const CliRun steps = cli({"read", "--demo"}, {.stderrFile = terminal.slavePath()});
    EXPECT_EXIT(steps, 0);
    // Standard output holds the profile, so read puts its closing line on standard error when that
    // is a terminal.
    QVERIFY(terminal.readFor(500).contains("OK: 42 settings read from Demo controller"));
}

// write and verify --json: one object with the result, port, identity,
// backup, findings and differences, numbers as numbers.
void TestCli::jsonOfWriteAndVerify()
{
    SimProcess sim;
    // The kept start current makes both commands end with exactly one difference, which gives the
    // differences array a known content.
    QVERIFY(!sim.start({"--no-pacing", "--keep-value", "throttle:5=20"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());

    const CliRun write = cli({"write", "--port", sim.device(), profile, "--json", "--region", "eu"});
    EXPECT_EXIT(write, 1);
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(write.out, &error).object();
    // The whole of standard output must parse as one document. A stray text line before or after
    // the object would be a parse error.
    QVERIFY2(error.error == QJsonParseError::NoError, write.out.constData());
    QCOMPARE(object.value(QStringLiteral("command")).toString(), QStringLiteral("write"));
    QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("different"));
    QCOMPARE(object.value(QStringLiteral("exitCode")).toInt(), 1);
    // The message is the closing line without its leading word, which stands in "result" instead.
    QCOMPARE(object.value(QStringLiteral("message")).toString(), QStringLiteral("1 of 42 settings differ"));
    QCOMPARE(object.value(QStringLiteral("port")).toString(), sim.device());
    QCOMPARE(object[QStringLiteral("identity")][QStringLiteral("maxCurrent")].toVariant(), QVariant(qlonglong(25)));
    QVERIFY(QFileInfo(object.value(QStringLiteral("backup")).toString()).isFile());
    // The array must be present whether or not it has entries, so a reader need not test for a
    // missing key.
    QVERIFY(object.value(QStringLiteral("findings")).isArray());
    const QJsonArray differences = object.value(QStringLiteral("differences")).toArray();
    QCOMPARE(differences.size(), 1);
    QCOMPARE(differences[0][QStringLiteral("key")].toString(), QStringLiteral("SC"));
    // Left is the profile's value, 12, and right is what the controller kept, 20. Both are
    // compared as integers, so quoted numbers would fail.
    QCOMPARE(differences[0][QStringLiteral("leftValue")].toVariant(), QVariant(qlonglong(12)));
    QCOMPARE(differences[0][QStringLiteral("rightValue")].toVariant(), QVariant(qlonglong(20)));

    const CliRun verify = cli({"verify", "--port", sim.device(), profile, "--json"});
    EXPECT_EXIT(verify, 1);
    const QJsonObject verified = QJsonDocument::fromJson(verify.out).object();
    QCOMPARE(verified.value(QStringLiteral("result")).toString(), QStringLiteral("different"));
    // The read-back of write and a later verify must describe the same difference in the same way,
    // down to the side on which each value stands.
    QCOMPARE(verified.value(QStringLiteral("differences")).toArray(), differences);

    // A failure is an object too, its message the error.
    const CliRun failed = cli({"verify", "--port", path(QStringLiteral("nowhere")), profile, "--json"});
    // The port does not exist, so the code is 3. With --json the reason goes into the object on
    // standard output.
    EXPECT_EXIT(failed, 3);
    const QJsonObject failure = QJsonDocument::fromJson(failed.out).object();
    QCOMPARE(failure.value(QStringLiteral("result")).toString(), QStringLiteral("failed"));
    QCOMPARE(failure.value(QStringLiteral("exitCode")).toInt(), 3);
    QVERIFY2(failure.value(QStringLiteral("message")).toString().startsWith(path(QStringLiteral("nowhere"))),
             failed.out.constData());
}

// Both rows share all expectations: --parallel may change how long the command takes, but neither
// the table nor the exit code.
void TestCli::severalControllers_data()
{
    QTest::addColumn<bool>("parallel");
    QTest::newRow("in turn") << false;
    QTest::newRow("--parallel") << true;
}

// write and verify on three controllers, one of which keeps another start
// current: a table of port, identity, backup and result, and the worst exit
// code; the others hold the profile.
void TestCli::severalControllers()
{
    QFETCH(bool, parallel);
    SimProcess first, second, third;
    // Distinct models let the test tell the controllers apart in the identity column and in the
    // names of the backups.
    QVERIFY(!first.start({"--no-pacing", "--model", "AAAA"}).isEmpty());
    // The odd one out is placed in the middle, so a command that stopped at the first difference
    // would leave the third controller unwritten and be found out.
    QVERIFY(!second.start({"--no-pacing", "--model", "BBBB", "--keep-value", "throttle:5=20"}).isEmpty());
    QVERIFY(!third.start({"--no-pacing", "--model", "CCCC"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    QStringList ports{"--port", first.device(), "--port", second.device(), "--port", third.device()};
    if (parallel)
        ports << "--parallel";

    QElapsedTimer clock;
    clock.start();
    const CliRun write = cli(QStringList{"write", profile} + ports);
    EXPECT_EXIT(write, 1);
    // Five lines: the heading, one for each of the three controllers and the closing line.
    const QStringList lines = QString::fromUtf8(write.out).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], QStringLiteral("port\tidentity\tbackup\tresult"));
    const QStringList models{"AAAA", "BBBB", "CCCC"};
    const QStringList devices{first.device(), second.device(), third.device()};
    // Rows are expected in the order of the --port options, also with --parallel, where the
    // controllers may finish in another order.
    for (int i = 0; i < 3; ++i) {
        const QStringList cells = lines[i + 1].split(u'\t');
        QCOMPARE(cells.size(), 4);
        QCOMPARE(cells[0], devices[i]);
        QCOMPARE(cells[1], models[i] + QStringLiteral(" V2.1.0.3"));
        // The model in the file's name ties each backup to its own controller; swapped backups
        // would restore the wrong one.
        QVERIFY2(QFileInfo(cells[2]).isFile() && QFileInfo(cells[2]).fileName().contains(models[i]), qPrintable(cells[2]));
        // Index 1 is the controller that keeps its start current. The last cell carries the same
        // text that a write to a single controller would close with.
        QCOMPARE(cells[3], i == 1 ? QStringLiteral("DIFFERENT: 1 of 42 settings differ")
                                  : QStringLiteral("OK: 42 settings written to %1 and read back equal").arg(devices[i]));
    }
    QCOMPARE(lines[4], QStringLiteral("DIFFERENT: 1 of 3 controllers differ"));
    // With several controllers the messages on standard error start with the port, or they could
    // not be told apart.
    QVERIFY2(write.err.contains(second.device() + QStringLiteral(": 1 field(s) differ")), qPrintable(write.err));
    // The second controller is left out because it holds the profile except for its kept start
    // current.
    for (const SimProcess *sim : {&first, &third})
        QCOMPARE(contentLines(cli({"read", "--port", sim->device()}).out), shopProfileLines());

    const CliRun verify = cli(QStringList{"verify", profile, "--json"} + ports);
    EXPECT_EXIT(verify, 1);
    const QJsonObject object = QJsonDocument::fromJson(verify.out).object();
    QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("different"));
    QStringList results;
    for (const QJsonValue &c : object.value(QStringLiteral("controllers")).toArray())
        results << c[QStringLiteral("port")].toString() + u'=' + c[QStringLiteral("result")].toString();
    // The JSON results stand in the order of the options as well, one entry for each port.
    QCOMPARE(results, (QStringList{first.device() + "=ok", second.device() + "=different", third.device() + "=ok"}));

    // The worst exit code: a port that cannot be opened is worse than a difference.
    const CliRun missing = cli(QStringList{"verify", profile, "--port", path(QStringLiteral("gone"))} + ports);
    // Four ports now: one missing, one differing and two in order. The missing one gives 3, which
    // outranks the 1 of the difference, and the closing line counts the failure alone.
    EXPECT_EXIT(missing, 3);
    QVERIFY2(closingLine(missing.out) == "FAILED: 1 of 4 controllers failed", missing.out.constData());
}

// The controller accepts the Throttle write but keeps a start current of
// 20: the read-back of write and a later verify both name the field.
void TestCli::controllerKeepingAnotherValueFailsTheCheck()
{
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing", "--keep-value", "throttle:5=20"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    // The columns, parted by tabs: block, field as the window names it, key in the file, the
    // profile's value and the controller's value.
    const QByteArray line = "Throttle\tStart Current [%]\tSC\t12\t20\n";

    const CliRun write = cli({"write", "--port", sim.device(), profile});
    EXPECT_EXIT(write, 1);
    // The line must start after a newline because the backup line comes first on standard output.
    QVERIFY2(beforeClosing(write.out).endsWith("\n" + line), write.out.constData());
    QCOMPARE(closingLine(write.out), QByteArray("DIFFERENT: 1 of 42 settings differ"));
    QVERIFY2(write.err.contains(QStringLiteral("1 field(s) differ")), qPrintable(write.err));

    const CliRun verify = cli({"verify", "--port", sim.device(), profile});
    EXPECT_EXIT(verify, 1);
    // verify makes no backup, so its output is the difference and the closing line with nothing
    // before them.
    QCOMPARE(verify.out, line + "DIFFERENT: 1 of 42 settings differ\n");

    // Without the read-back the command has only the controller's acceptance to go by. It ends
    // with 0 although the controller still holds 20 and not 12.
    const CliRun noVerify = cli({"write", "--port", sim.device(), profile, "--no-verify"});
    EXPECT_EXIT(noVerify, 0);
}

// The rows make the controller fall silent at different stages: from the start, at the first read,
// at the first write, and with replies that are cut short.
void TestCli::noAnswerEndsWithinTheTimeout_data()
{
    QTest::addColumn<QStringList>("simArguments");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("silent controller") << QStringList{"--silent"} << "info" << "no answer from the controller";
    // The identity is still answered here, so the command gets past the handshake and the message
    // can name the block it was waiting for.
    QTest::newRow("reads unanswered") << QStringList{"--silent-to", "read"} << "read"
                                      << "did not answer the Basic read within 1.5 s";
    QTest::newRow("writes unanswered") << QStringList{"--silent-to", "write"} << "write"
                                       << "did not answer the Basic write within 1.5 s";
    // Replies too short for their decoder are no answers.
    QTest::newRow("truncated replies") << QStringList{"--truncate", "5", "--only", "read"} << "verify"
                                       << "did not answer the Basic read";
}

// No answer gives exit code 4, whichever stage the exchange had reached.
void TestCli::noAnswerEndsWithinTheTimeout()
{
    QFETCH(QStringList, simArguments);
    QFETCH(QString, command);
    QFETCH(QString, message);
    SimProcess sim;
    QVERIFY(!sim.start(QStringList{"--no-pacing"} + simArguments).isEmpty());
    QStringList arguments{command, "--port", sim.device(), "--timeout", "1.5"};
    // Only write and verify take a profile among the commands in the rows; info and read would
    // refuse the extra argument with exit code 2.
    if (command == u"write" || command == u"verify")
        arguments << writeProfile(QStringLiteral("shop.el"), shopProfileLines());

    const CliRun run = cli(arguments);
    EXPECT_EXIT(run, 4);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A lower bound: the command has to wait out the full 1.5 seconds before it gives up. Ending
    // sooner would mean that a slow controller is not given the time the user allowed.
    QVERIFY2(run.ms >= 1500, qPrintable(QString::number(run.ms)));
}

// Three ways for opening to fail, all with exit code 3: no such device, a device held by another
// program and a file that is no device.
void TestCli::portThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << "missing" << "Error opening serial port";
    QTest::newRow("held by another opener") << "held" << "Error opening serial port";
    QTest::newRow("not a serial device") << "file" << "File handle is not a comm handle";
}

// The test sets up the row's situation and then runs the same info command in every case.
void TestCli::portThatCannotBeOpened()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    SimProcess sim;
    // Opens the port within the test process. QSerialPort takes a port exclusively, so the command
    // cannot have it as long as this object is open. It is declared after the simulator and is
    // therefore closed before the simulator goes away.
    QSerialPort holder;
    // Without further steps this path does not exist, which is the "missing" row. The other two
    // replace it or create an ordinary file there.
    QString device = path(QStringLiteral("ttyNothing"));
    if (kind == u"held") {
        QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
        device = sim.device();
        holder.setPortName(device);
        QVERIFY2(holder.open(QIODevice::ReadWrite), qPrintable(holder.errorString()));
    } else if (kind == u"file") {
        writeFile(device, "not a port");
    }

    const CliRun run = cli({"info", "--port", device});
    EXPECT_EXIT(run, 3);
    QVERIFY2(run.err.contains(device + QStringLiteral(": ") + message), qPrintable(run.err));
    // The same device and reason must stand in the FAILED line, so a script that keeps only
    // standard output still learns which port it was.
    QVERIFY2(onlyFailed(run.out) && run.out.contains((device + QStringLiteral(": ") + message).toUtf8()),
             run.out.constData());
}

// Out-of-range, unknown and missing values load as the window loads them,
// and each is named with its key on standard error.
void TestCli::portIsHeldForTheWholeCommand()
{
    // Another program polls the port all through a write with its read-back:
    // it gets the port only once the command is over, and the command ends well.
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    // Runs alongside the command as a process of its own, since a test that waits in cli() could
    // not poll the port meanwhile.
    QProcess poller;
    poller.start(QStringLiteral(TORVIK_BIN_DIR "/tests/torvik-holdport"), {"--take-from", "torvik-cli", sim.device()});
    QVERIFY(poller.waitForStarted());

    const CliRun write = cli({"write", "--port", sim.device(), profile, "--backup", path(QStringLiteral("before.el"))});
    // Output is gathered over several reads because "held" and "took" may arrive separately. The
    // poller can take the port once the command has let go of it, so the wait goes on after the
    // command has ended.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += poller.readAllStandardOutput()).contains("took"), 10000);
    poller.kill();
    poller.waitForFinished();
    // One "held" followed by one "took". An exchange interrupted in the middle would have let the
    // poller take the port while the write was still going on, and the write would not have ended
    // cleanly below.
    QCOMPARE(said, QByteArray("held\ntook\n"));
    EXPECT_EXIT(write, 0);
    QVERIFY2(write.err.isEmpty(), qPrintable(write.err));
}

// The port is taken exclusively while a command holds it; a reader that
// had the device open before (cat) takes the controller's bytes, and the
// failure names it.
void TestCli::anotherReaderIsNamed()
{
    SimProcess sim;
    // A silent controller makes the command wait for its full time-out, which leaves time to watch
    // it while it holds the port.
    QVERIFY(!sim.start({"--silent"}).isEmpty());
    QProcess reader;
    reader.start(QStringLiteral("cat"), {sim.device()});
    QVERIFY(reader.waitForStarted());
    // Looks at the descriptors of cat through /proc before going on. The links there lead to pipes
    // and devices as well as files, and QDir lists those only with QDir::System.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(QStringLiteral("/proc/%1/fd").arg(reader.processId()))
                                 .entryInfoList(QDir::Files | QDir::System)
                                 .size() >= 3,
                             10000);

    // Started directly and not through cli(), because the port has to be examined while the
    // command is still running.
    QProcess held;
    held.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    held.start(CliPath, {"info", "--port", sim.device(), "--timeout", "3"});
    QVERIFY(held.waitForStarted());
#ifdef TIOCGEXCL
    // A descriptor of the test's own, used only to ask about the device. O_NOCTTY keeps the
    // pseudo-terminal from becoming the test's controlling terminal, and O_NONBLOCK keeps the open
    // from waiting.
    const int fd = ::open(qPrintable(sim.device()), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    // The exclusive flag belongs to the terminal and not to one descriptor, so it can be read here
    // although the command set it. A failing ioctl counts as "not exclusive".
    const auto exclusive = [fd] {
        int on = 0;
        return ::ioctl(fd, TIOCGEXCL, &on) == 0 && on != 0;
    };
    // Polled, because the command needs some time to start and open the port.
    QTRY_VERIFY_WITH_TIMEOUT(exclusive(), 10000);
    ::close(fd);
#endif
    // cat is still running at this point. It has to be, or the command would find no other reader
    // to name when its time runs out.
    const CliRun run = finishCli(held);
    EXPECT_EXIT(run, 4);
    // Fetched before the kill: QProcess gives 0 as the process number once the process has ended.
    const qint64 readerPid = reader.processId();
    reader.kill();
    reader.waitForFinished();
    // torvik-sim keeps the device open too, to keep the pseudo-terminal up.
    const QRegularExpression named(QStringLiteral("; another program may be reading the port: .*\\bcat \\(pid %1\\)")
                                       .arg(readerPid));
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY2(QString::fromUtf8(closingLine(run.out)).contains(named), run.out.constData());
}

void TestCli::logWritesTheWindowsLines()
{
    // The window's traffic log lines: frames in hex and the pending operation.
    const QString log = path(QStringLiteral("traffic.log"));
    // Logging goes to the file alone; the command's exit code and output are those of an ordinary
    // info.
    const CliRun info = cli({"info", "--demo", "--log", log});
    EXPECT_EXIT(info, 0);
    const QStringList lines = QString::fromUtf8(readFile(log)).split(u'\n', Qt::SkipEmptyParts);
    const QString stamp = QStringLiteral("[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ");
    // Four lines for one request: the operation starts, a frame goes out, a frame comes back and
    // the operation ends. The reply's remaining bytes depend on the identity and are left open.
    const QStringList expected{"torvik\\.session: " + stamp + "pending operation 0 -> 8",
                               "torvik\\.link: " + stamp + "sent 11 51 04 B0 05",
                               "torvik\\.link: " + stamp + "received 51 10 .*",
                               "torvik\\.session: " + stamp + "pending operation 8 -> 0"};
    // Compared first, so that the loop below cannot run past the end of either list.
    QCOMPARE(lines.size(), expected.size());
    // The patterns are anchored at both ends, which makes extra text before or after a line a
    // failure.
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(QRegularExpression(QRegularExpression::anchoredPattern(expected[i])).match(lines[i]).hasMatch(),
                 qPrintable(lines[i]));
}

void TestCli::loadingReportsWhatItChanged()
{
    // One line for each way a value can go wrong: too high, no item of a list, too low and not a
    // number. The missing key follows below.
    QStringList lines = withValues({{"[Pedal Assist] CD", "20"},
                                    {"[Basic] SMM", "7"},
                                    {"[Throttle Handle] SV", "5"},
                                    {"[Pedal Assist] KC", "many"}});
    // Removes lines equal to the whole text, so ALC1=20 and the like stay.
    lines.removeAll(QStringLiteral("LC=20"));
    const QString odd = writeProfile(QStringLiteral("odd.el"), lines);
    const QString plain = writeProfile(QStringLiteral("plain.el"), simDefaultLines());

    const CliRun diff = cli({"diff", odd, plain});
    EXPECT_EXIT(diff, 1);
    // The filter keeps the notes about the odd file and leaves other messages out.
    const QStringList notes = diff.err.split(u'\n', Qt::SkipEmptyParts).filter(odd + QStringLiteral(": ["));
    // Five notes in the order of the file's sections and keys. Numbers outside their range move to
    // the nearest end, so CD=20 becomes 8 and SV=5 becomes 11. A missing or unreadable number
    // takes the default, and a list index outside the list selects nothing.
    QCOMPARE(notes, (QStringList{
                        "torvik-cli: " + odd + ": [Basic] LC: missing, default 10 used",
                        "torvik-cli: " + odd + ": [Basic] SMM: 7 is no item of the list (0 to 2), loaded as "
                                               "(nothing selected)",
                        "torvik-cli: " + odd + ": [Pedal Assist] CD: 20 is outside 1 to 8, loaded as 8",
                        "torvik-cli: " + odd + ": [Pedal Assist] KC: 'many' is not a whole number, default 10 used",
                        "torvik-cli: " + odd + ": [Throttle Handle] SV: 5 is outside 11 to 42, loaded as 11",
                    }));
    // Five values were changed by loading, yet only four differ: SV=5 was raised to 11, which is
    // what the plain profile holds.
    QCOMPARE(closingLine(diff.out), QByteArray("DIFFERENT: 4 of 42 settings differ"));
    QCOMPARE(QString::fromUtf8(beforeClosing(diff.out)).split(u'\n', Qt::SkipEmptyParts),
             (QStringList{"Basic\tCurrent Limit [Amps]\tLC\t10\t20",
                          "Basic\tSpeed Meter Type\tSMM\t(nothing selected)\tExternal, Wheel Sensor",
                          "Pedal Assist\tCurrent Decay (1-8)\tCD\t8\t4",
                          "Pedal Assist\tKeep Current [%]\tKC\t10\t60"}));

    const CliRun strict = cli({"diff", odd, plain, "--strict"});
    // With --strict the same two files are not compared at all. Code 2 for a profile that is not
    // taken as it stands is kept apart from code 1 for a difference.
    EXPECT_EXIT(strict, 2);
    QVERIFY2(strict.err.contains(QStringLiteral("loading changed 5 value(s); nothing was sent (--strict)")),
             qPrintable(strict.err));
    QVERIFY2(onlyFailed(strict.out), strict.out.constData());
}

// A profile that loading changes is refused by write and verify before the
// port is touched (every change named, the controller hears nothing), also
// with --strict; --force sends and compares the values as loaded and says so.
void TestCli::strictSendsNothing()
{
    // Three faults are put into the shop profile: one number above a range of 0 to 255, one above
    // 1 to 100 and one missing key. The last replacement removes KC=55 as a whole line.
    QStringList lines = shopProfileLines();
    lines.replaceInStrings(QStringLiteral("TS=25"), QStringLiteral("TS=300"));
    lines.replaceInStrings(QStringLiteral("LC=24"), QStringLiteral("LC=250"));
    lines.removeAll(QStringLiteral("KC=55"));
    const QString profile = writeProfile(QStringLiteral("shop.el"), lines);
    const QStringList changes{"[Basic] LC: 250 is outside 1 to 100, loaded as 100",
                              "[Pedal Assist] TS: 300 is outside 0 to 255, loaded as 255",
                              "[Pedal Assist] KC: missing, default 10 used"};

    SimProcess listener;
    // With --verbose the simulator reports the frames it receives, and stop() returns that text
    // for the check below.
    QVERIFY(!listener.start({"--no-pacing", "--verbose"}).isEmpty());
    // The second form adds --strict to show that it makes no difference here; the refusal is
    // already the default for write and verify.
    for (const QStringList &arguments : {QStringList{"write", profile}, QStringList{"write", profile, "--strict"},
                                         QStringList{"verify", profile}}) {
        const CliRun refused = cli(arguments + QStringList{"--port", listener.device()});
        EXPECT_EXIT(refused, 2);
        for (const QString &change : changes)
            QVERIFY2(refused.err.contains(profile + QStringLiteral(": ") + change), qPrintable(refused.err));
        // The message is cut before its end because the wording after "nothing was" is left open
        // for the different commands.
        QVERIFY2(refused.err.contains(QStringLiteral("loading changed 3 value(s); nothing was")), qPrintable(refused.err));
        QVERIFY2(onlyFailed(refused.out), refused.out.constData());
    }
    QVERIFY(!QDir(backupFolder()).exists());
    // Stopping the simulator ends its output, so the text is complete when it is searched. No
    // "received" in it means that not even the identity was asked for.
    const QString heard = listener.stop();
    QVERIFY2(!heard.contains(QStringLiteral("received")), qPrintable(heard));

    // A second simulator, as the listener has been stopped.
    SimProcess sim;
    QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
    const CliRun forced = cli({"write", "--port", sim.device(), profile, "--force"});
    EXPECT_EXIT(forced, 0);
    QVERIFY2(forced.err.contains(profile + QStringLiteral(": --force: the 3 changed value(s) are used as loaded")),
             qPrintable(forced.err));
    const CliRun read = cli({"read", "--port", sim.device()});
    const QStringList held = contentLines(read.out);
    // What arrives is the value after loading: 300 became 255, 250 became 100 and the missing KC
    // became its default of 10.
    QVERIFY2(held.contains(QStringLiteral("TS=255")) && held.contains(QStringLiteral("LC=100")) &&
                 held.contains(QStringLiteral("KC=10")),
             read.out.constData());
    // The controller holds the loaded values, so a comparison with the same profile is equal,
    // provided verify loads it in the same way. It too needs --force to accept the profile.
    const CliRun verified = cli({"verify", "--port", sim.device(), profile, "--force"});
    EXPECT_EXIT(verified, 0);
    QVERIFY2(verified.err.contains(QStringLiteral("--force: the 3 changed value(s) are used as loaded")),
             qPrintable(verified.err));
}

// Neither run needs a controller: two file arguments make diff a comparison of files.
void TestCli::diffOfTwoFiles()
{
    const QString a = writeProfile(QStringLiteral("a.el"), shopProfileLines());
    const QString b = writeProfile(QStringLiteral("b.el"), simDefaultLines());
    // The same path on both sides is allowed and must come out equal.
    const CliRun equal = cli({"diff", a, a});
    EXPECT_EXIT(equal, 0);
    QCOMPARE(equal.out, "OK: 42 settings of " + a.toUtf8() + " and " + a.toUtf8() + " equal\n");

    const CliRun diff = cli({"diff", a, b});
    EXPECT_EXIT(diff, 1);
    // The seven shop changes in file order, shown as the window shows them. Lists appear as their
    // items: WD 12 against 10 reads 700C against 26. The block is called Throttle here, while the
    // file's heading is Throttle Handle.
    const QStringList expected{"Basic\tCurrent Limit [Amps]\tLC\t24\t20",
                               "Basic\tAssist 3 Speed Limit [%]\tALBP3\t65\t60",
                               "Basic\tWheel Diameter [inch]\tWD\t700C\t26",
                               "Pedal Assist\tSpeed Limit\tSL\t25 km/h | 15.5 mph\tBy Display's Command",
                               "Pedal Assist\tKeep Current [%]\tKC\t55\t60",
                               "Throttle\tStart Voltage [x100mV]\tSV\t12\t11",
                               "Throttle\tStart Current [%]\tSC\t12\t10"};
    QCOMPARE(QString::fromUtf8(beforeClosing(diff.out)).split(u'\n', Qt::SkipEmptyParts), expected);
    QCOMPARE(closingLine(diff.out), QByteArray("DIFFERENT: 7 of 42 settings differ"));

    const CliRun json = cli({"diff", a, b, "--json"});
    EXPECT_EXIT(json, 1);
    const QJsonObject object = QJsonDocument::fromJson(json.out).object();
    // The fallback is true, so a missing "equal" would fail the check and not pass as false.
    QCOMPARE(object.value(QStringLiteral("equal")).toBool(true), false);
    QCOMPARE(object.value(QStringLiteral("result")).toString(), QStringLiteral("different"));
    const QJsonArray differences = object.value(QStringLiteral("differences")).toArray();
    QCOMPARE(differences.size(), expected.size());
    // The fourth difference is the speed limit, the case where the text shown and the number
    // stored are far apart: the item reads "25 km/h | 15.5 mph" and its index is 11.
    const QJsonObject speed = differences.at(3).toObject();
    QCOMPARE(speed.value(QStringLiteral("section")).toString(), QStringLiteral("Pedal Assist"));
    QCOMPARE(speed.value(QStringLiteral("key")).toString(), QStringLiteral("SL"));
    QCOMPARE(speed.value(QStringLiteral("left")).toString(), QStringLiteral("25 km/h | 15.5 mph"));
    QCOMPARE(speed.value(QStringLiteral("leftValue")).toInt(), 11);
    QCOMPARE(speed.value(QStringLiteral("right")).toString(), QStringLiteral("By Display's Command"));
}

void TestCli::unwrittenBytesAreAFailure_data()
{
    QTest::addColumn<QStringList>("arguments"); // "<dir>/" stands for the test folder
    QTest::addColumn<QString>("file");          // the file that must stay as it was ("": none)
    QTest::addColumn<bool>("existed");
    QTest::addColumn<bool>("toFullDevice");     // standard output on /dev/full instead of a size limit
    QTest::addColumn<QString>("error");

    QTest::newRow("read --output over a profile")
        << QStringList{"read", "--demo", "--output", "<dir>/lim.el"} << "lim.el" << true << false
        << "Unable to write to <dir>/lim.el: File too large";
    QTest::newRow("read --output into a new file")
        << QStringList{"read", "--demo", "--output", "<dir>/lim.el"} << "lim.el" << false << false
        << "Unable to write to <dir>/lim.el: File too large";
    // The backup's name depends on the time, so no file can be named in the row; the test's check
    // for an empty backup folder covers it.
    QTest::newRow("write, backup folder") << QStringList{"write", "--demo", "<dir>/shop.el"} << "" << false << false
                                          << ": File too large";
    QTest::newRow("write --backup") << QStringList{"write", "--demo", "<dir>/shop.el", "--backup", "<dir>/b.el"}
                                    << "b.el" << false << false << "Unable to write to <dir>/b.el: File too large";
    // A read whose profile cannot be delivered has failed, even though the controller answered
    // everything.
    QTest::newRow("read to a full standard output")
        << QStringList{"read", "--demo"} << "" << false << true
        << "standard output cannot be written: No space left on device";
    QTest::newRow("info to a full standard output")
        << QStringList{"info", "--demo"} << "" << false << true
        << "standard output cannot be written: No space left on device";
}

// No byte can be written (a size limit of 0, as a full disk, or /dev/full):
// exit 2 with the system's reason, the old file whole, no backup left and
// nothing written to the controller.
void TestCli::unwrittenBytesAreAFailure()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);
    QFETCH(bool, existed);
    QFETCH(bool, toFullDevice);
    QFETCH(QString, error);
    // Both the arguments and the expected message contain the placeholder, so both have to be
    // filled in with this run's folder.
    arguments.replaceInStrings(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    error.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    // Written by the test process before the command starts. The size limit applies to the command
    // alone.
    writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    // The extra comment line makes the old file differ from what the demo controller would give.
    // Without it, a file that had been rewritten could look untouched.
    const QByteArray old = profileBytes(simDefaultLines()) + "; mine\r\n";
    if (existed)
        writeFile(path(file), old);

    // A file size limit affects regular files and not pipes, so the command can still report its
    // error while it cannot store a byte. With /dev/full it is standard output itself that fails.
    CliSetup setup;
    if (toFullDevice)
        setup.stdoutFile = QStringLiteral("/dev/full");
    else
        setup.fileSizeLimit = 0;
    const CliRun run = cli(arguments, setup);
    EXPECT_EXIT(run, 2);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // A backup's path may be printed only once the backup is complete, and here it cannot be.
    QVERIFY2(!run.out.contains("backup:"), run.out.constData());
    if (!file.isEmpty())
        QCOMPARE(readFile(path(file)), existed ? old : QByteArray("<missing>"));
    // An empty list covers both a folder that was not created and one from which an unfinished
    // file was removed.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList());
}

// The backup folder on a full tmpfs (as root where mounting is allowed).
void TestCli::fullDiskKeepsEveryFile()
{
    const QString data = path(QStringLiteral("data"));
    // Mounted over the data folder before the command runs and kept until the end of the test.
    const FullDisk disk(data, {QStringLiteral("torvik-programmer/backups")});
    // Mounting needs rights that an ordinary user may not have, so the test is skipped with the
    // reason in that case and does not fail.
    if (!disk.mounted())
        QSKIP(qPrintable(disk.error()));
    // The profile lies beside the data folder and not on the full disk, so it can still be
    // written.
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    const CliRun write = cli({"write", "--demo", profile});
    EXPECT_EXIT(write, 2);
    // This is the system's message for a disk without space, in contrast to the "File too large"
    // of the size limit in the previous test.
    QVERIFY2(write.err.contains(QStringLiteral(": No space left on device")), qPrintable(write.err));
    QVERIFY(!write.out.contains("backup:"));
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files), QStringList());
}

// Several programs back up the same model at once: every backup is a file of
// its own holding what was read, with the port and identity noted in it.
void TestCli::backupsAtOnceAreAllKept()
{
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    constexpr int Count = 6;
    std::vector<std::unique_ptr<QProcess>> processes;
    // These processes do not go through the harness, so the data folder has to be set by hand for
    // backupFolder() to be the right place to look.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    // All six are started before the first is waited for, so that their backups can fall into the
    // same second and ask for the same name.
    for (int i = 0; i < Count; ++i) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->start(CliPath, {"write", "--demo", profile});
        processes.push_back(std::move(process));
    }
    QStringList printed;
    for (const auto &process : processes) {
        // Waiting in the order of starting is enough; one that ended earlier keeps its output and
        // exit code until it is asked.
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitCode(), 0);
        const QString out = QString::fromUtf8(beforeClosing(process->readAllStandardOutput())).trimmed();
        QVERIFY2(out.startsWith(QStringLiteral("backup: ")), qPrintable(out));
        printed << QFileInfo(out.mid(8)).fileName();
    }
    // The order in which the programs got their names is not known, so the list is sorted to be
    // compared with the directory listing.
    printed.sort();
    QCOMPARE(printed.size(), Count);
    // A name printed by two programs would appear once in the set and make it smaller than the
    // list: one backup would have overwritten the other.
    QCOMPARE(QStringList(printed).size(), QSet<QString>(printed.begin(), printed.end()).size());
    // The folder must hold the printed files and nothing else, so a leftover temporary file would
    // show up here.
    QCOMPARE(QDir(backupFolder()).entryList(QDir::Files, QDir::Name), printed);
    for (const QString &name : printed) {
        const QByteArray bytes = readFile(backupFolder() + u'/' + name);
        QVERIFY2(bytes.startsWith("; Backup of the controller on Demo controller, "), bytes.constData());
        // The identity is noted in comment lines, which begin with a semicolon and are therefore
        // skipped when the backup is used as a profile.
        QVERIFY(bytes.contains("\r\n; Model: M350\r\n; Hardware Ver.: "));
        QCOMPARE(backupLines(bytes), simDefaultLines());
    }
}

void TestCli::backupFileMustBeNew_data()
{
    QTest::addColumn<QStringList>("arguments"); // after "write", "<dir>/" the test folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("replaced"); // <dir>/old.el holds the controller's values afterwards

    // A port that does not exist: refused before it is opened (exit 2, not 3).
    QTest::newRow("the input profile") << QStringList{"--port", "/nonexistent/tty", "<dir>/old.el", "--backup",
                                                      "<dir>/old.el"}
                                       << 2 << "old.el exists; --backup names a new file (--force replaces it)"
                                       << false;
    QTest::newRow("another file") << QStringList{"--port", "/nonexistent/tty", "<dir>/shop.el", "--backup",
                                                 "<dir>/old.el"}
                                  << 2 << "old.el exists; --backup names a new file" << false;
    // The one argument in which the placeholder has no slash after it. Even --force must not put a
    // file in place of a folder.
    QTest::newRow("a folder, with --force") << QStringList{"--demo", "<dir>/shop.el", "--backup", "<dir>", "--force"}
                                            << 2 << "is not a regular file and cannot take a backup" << false;
    QTest::newRow("--force replaces") << QStringList{"--demo", "<dir>/shop.el", "--backup", "<dir>/old.el", "--force"}
                                      << 0 << "" << true;
}

void TestCli::backupFileMustBeNew()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, error);
    QFETCH(bool, replaced);
    // The first call fills in paths below the folder; the second takes care of the argument that
    // is the folder itself.
    arguments.replaceInStrings(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    arguments.replaceInStrings(QStringLiteral("<dir>"), m_cli->path());
    writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    // The old file holds the shop values and not the defaults of the demo controller, so a
    // replaced file and an untouched one can be told apart by content.
    const QString old = writeProfile(QStringLiteral("old.el"), shopProfileLines());
    const QByteArray before = readFile(old);

    const CliRun run = cli(QStringList{"write"} + arguments);
    EXPECT_EXIT(run, exitCode);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    // After --force the file holds the controller's earlier values as a proper backup. In the
    // other rows it must be the same to the byte, also where it was named as input and backup at
    // once.
    if (replaced)
        QCOMPARE(backupLines(readFile(old)), simDefaultLines());
    else
        QCOMPARE(readFile(old), before);
}

void TestCli::unreadableOrNoProfile_data()
{
    QTest::addColumn<QString>("file"); // "<dir>/" the test folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    // This file can be opened, but reading it from the start gives an error, since no memory is
    // mapped at address 0. It stands for a file on a failing disk, where opening alone shows
    // nothing wrong.
    QTest::newRow("read error") << "/proc/self/mem" << QByteArray()
                                << "File \"/proc/self/mem\" cannot be read: Input/output error";
    QTest::newRow("empty file") << "<dir>/empty.el" << QByteArray()
                                << "File \"<dir>/empty.el\" is not a profile: it holds none of the sections";
    // A binary file is refused for want of the sections and not for its type, so the message is
    // the same as for the empty file.
    QTest::newRow("a program") << "/bin/ls" << QByteArray() << "File \"/bin/ls\" is not a profile";
}

// A file that cannot be read to its end, or holds no profile, is not taken
// for a profile of defaults: exit 2, nothing compared or written.
void TestCli::unreadableOrNoProfile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    file.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    error.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    // Only files inside the test folder are created. The other rows name files of the system,
    // which must not be written to.
    if (file.startsWith(m_cli->path()))
        writeFile(file, content);
    const QString plain = writeProfile(QStringLiteral("plain.el"), simDefaultLines());

    // Both a comparison and a write are tried. Taken as a profile of defaults, such a file would
    // give a misleading diff in the first case and overwrite a controller's settings in the
    // second.
    for (const QStringList &arguments : {QStringList{"diff", file, plain}, QStringList{"write", "--demo", file}}) {
        const CliRun run = cli(arguments);
        EXPECT_EXIT(run, 2);
        QVERIFY2(run.err.contains(error), qPrintable(run.err));
        QVERIFY2(onlyFailed(run.out), run.out.constData());
    }
}

// Text from a file reaches the terminal with its control characters as
// escapes: no escape sequence acts, no NUL cuts a line.
void TestCli::controlCharactersAreEscaped()
{
    QStringList lines = withValues({{"[Basic] LC", "\x1b]0;pwned\x07"}});
    // Written as an ordinary profile first, as the NUL for the second case cannot pass through
    // profileBytes().
    const QString odd = writeProfile(QStringLiteral("odd.el"), lines);
    QByteArray bytes = readFile(odd);
    // The length of 6 is given because a C string would end at the NUL: K, C, =, 6, NUL, 0. The
    // literal is in two parts since "\00" in one piece would be read as a single octal escape and
    // the last 0 would be lost.
    bytes.replace("KC=60", QByteArray("KC=6\0" "0", 6));
    writeFile(odd, bytes);
    const QString plain = writeProfile(QStringLiteral("plain.el"), simDefaultLines());

    const CliRun diff = cli({"diff", odd, plain});
    // Both unreadable values load as their default of 10, where the plain profile has 20 and 60,
    // so the files differ and the command ends with 1.
    EXPECT_EXIT(diff, 1);
    QVERIFY2(diff.err.contains(QStringLiteral("[Basic] LC: '\\x1b]0;pwned\\x07' is not a whole number")),
             qPrintable(diff.err));
    // The NUL is shown as \x00 and the digit after it follows directly, which gives 6\x000. A text
    // cut at the NUL would show just 6 and look like a valid number.
    QVERIFY2(diff.err.contains(QStringLiteral("[Pedal Assist] KC: '6\\x000' is not a whole number, default 10 used")),
             qPrintable(diff.err));
    // Line ends are the only control characters allowed in the messages. A tab would fail this
    // check too.
    for (const QChar c : diff.err)
        QVERIFY2(c >= u' ' || c == u'\n', qPrintable(QStringLiteral("control character %1").arg(c.unicode())));
}

// Started with its standard descriptors closed, the command line opens them
// on /dev/null first: the port never becomes descriptor 2, so what is meant
// for standard error never reaches the controller.
void TestCli::closedStandardDescriptors()
{
    SimProcess listener;
    // The refusal of the Pedal Assist block makes the command write error messages. Without a
    // failure there would be no text for standard error that could go astray.
    QVERIFY(!listener.start({"--no-pacing", "--verbose", "--answer-code", "pas=3"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("shop.el"), shopProfileLines());
    const CliRun run = cli({"write", "--port", listener.device(), profile},
                           {.shell = QStringLiteral("exec 0<&- 2>&-; exec \"$0\" \"$@\"")});
    EXPECT_EXIT(run, 1);
    const QString heard = listener.stop();
    // The messages begin with the program's name, so its first letters in hex would appear in the
    // simulator's log if standard error had ended up on the port.
    QVERIFY2(!heard.contains(QStringLiteral("74 6f 72 76 69 6b")), qPrintable(heard)); // "torvik"

    // Standard output closed: what is written goes nowhere, and it is no
    // error to write nowhere on purpose.
    const CliRun read = cli({"read", "--demo"}, {.shell = QStringLiteral("exec 1>&-; exec \"$0\" \"$@\"")});
    EXPECT_EXIT(read, 0);
    // Standard error is open in this run and must stay empty: a closed standard output is not
    // reported, unlike the full device in unwrittenBytesAreAFailure().
    QVERIFY2(read.err.isEmpty(), qPrintable(read.err));
}

// A file name whose bytes are no text in the system's encoding cannot be
// passed on unchanged: refused, and no file of another name is written.
void TestCli::fileNameThatIsNoText()
{
    const CliRun run = cli({"read", "--demo", "--output"},
                           {.shell = QStringLiteral("cd \"$HOME\" && exec \"$0\" \"$@\" \"$(printf 'out\\377.el')\"")});
    EXPECT_EXIT(run, 2);
    // Octal 377 is the byte ff, which does not occur in UTF-8. The message shows it as an escape,
    // so it can be recognised.
    QVERIFY2(run.err.contains(QStringLiteral("argument 'out\\xff.el' is not valid text")), qPrintable(run.err));
    // The shell changed into the home folder first, so a file written under a altered relative
    // name would be found there.
    QCOMPARE(QDir(m_cli->path()).entryList(QDir::Files), QStringList());

    // A name that is text is used as given.
    const QString name = path(QStringLiteral("grüße ünd ☃.el"));
    // Letters with accents and a sign outside Latin-1, with blanks between them: refusing names
    // that are no text must not catch these.
    EXPECT_EXIT(cli({"read", "--demo", "--output", name}), 0);
    QVERIFY(QFileInfo(name).isFile());
}

// The rows with /dev/torvik-none use a port that cannot be opened. Where they still end with 0,
// the variable was not used; the row that ends with 3 shows that it is used when nothing else
// names a port.
void TestCli::portFromTheEnvironment_data()
{
    QTest::addColumn<QString>("environmentPort"); // "<sim>": the simulator's device
    QTest::addColumn<QStringList>("arguments");   // "<sim>", "<a>": the simulator, a profile
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutHas");

    QTest::newRow("info") << "<sim>" << QStringList{"info"} << 0 << "Model: M350";
    // The profile holds the simulator's defaults, so comparing the two gives 0. With a wrong port
    // the code would be 3.
    QTest::newRow("verify") << "<sim>" << QStringList{"verify", "<a>"} << 0 << "";
    QTest::newRow("diff against the controller") << "<sim>" << QStringList{"diff", "<a>"} << 0 << "";
    QTest::newRow("--port wins") << "/dev/torvik-none" << QStringList{"info", "--port", "<sim>"} << 0 << "Model: M350";
    QTest::newRow("--demo wins") << "/dev/torvik-none" << QStringList{"info", "--demo"} << 0 << "Model: M350";
    // diff takes its second side from the command line here. With one file it would turn to the
    // port from the environment.
    QTest::newRow("two files take no port") << "/dev/torvik-none" << QStringList{"diff", "<a>", "<a>"} << 0 << "";
    QTest::newRow("the port is used") << "/dev/torvik-none" << QStringList{"info"} << 3 << "";
    // A variable set to nothing counts as one that is not set, so the command asks for --port with
    // code 2 and does not try to open a port without a name.
    QTest::newRow("empty is no port") << "" << QStringList{"info"} << 2 << "";
}

// TORVIK_PORT stands for --port where a command would need one.
void TestCli::portFromTheEnvironment()
{
    QFETCH(QString, environmentPort);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutHas);
    SimProcess sim;
    // Started for every row, including those that do not use it, so that the placeholder can be
    // filled in the same way throughout.
    QVERIFY(!sim.start({"--no-pacing"}).isEmpty());
    const QString profile = writeProfile(QStringLiteral("a.el"), simDefaultLines());
    environmentPort.replace(QStringLiteral("<sim>"), sim.device());
    arguments.replaceInStrings(QStringLiteral("<sim>"), sim.device());
    arguments.replaceInStrings(QStringLiteral("<a>"), profile);

    const CliRun run = cli(arguments, {.environment = {{QStringLiteral("TORVIK_PORT"), environmentPort}}});
    EXPECT_EXIT(run, exitCode);
    QVERIFY2(QString::fromUtf8(run.out).contains(stdoutHas), run.out.constData());
    // The one row with this code must name the port from the environment in its message.
    if (exitCode == 3)
        QVERIFY2(run.err.contains(QStringLiteral("/dev/torvik-none: Error opening serial port")), qPrintable(run.err));
}

// Each row gives the file before and after as exact bytes. In the first one WD=16 stores 0,
// because the item shown as 16 has index 0, while pas.sl=#3 gives the index itself and stores 3.
// SL under Throttle Handle and LC under the unknown section keep their lines.
void TestCli::setChangesOnlyItsKeys_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QStringList>("printed");

    // A shop's file: comments, an unknown section, blanks around a name and
    // its value, a key in other letter case and a quoted value; the same key
    // in other sections. Only the lines of the keys set are rewritten, with
    // the key's spelling.
    const QByteArray shop = "; shop profile\r\n[Basic]\r\nLBP=42\r\n lc = 20 \r\nWD=10\r\n\r\n[Extra]\r\n"
                            "LC=1\r\n[Pedal Assist]\r\nSL=\"0\"\r\n[Throttle Handle]\r\nSL=11\r\n";
    // A list takes its item as the window shows it, or #N; the line says both.
    QTest::newRow("CR LF profile") << shop << QStringList{"LC=25", "pas.sl=#3", "WD=16"}
                                   << QByteArray("; shop profile\r\n[Basic]\r\nLBP=42\r\nlc=25\r\nWD=0\r\n\r\n"
                                                 "[Extra]\r\nLC=1\r\n[Pedal Assist]\r\nSL=3\r\n"
                                                 "[Throttle Handle]\r\nSL=11\r\n")
                                   << QStringList{"[Basic] LC: 20 -> 25",
                                                  "[Pedal Assist] SL: By Display's Command -> 17 km/h | 10.6 mph (#3)",
                                                  "[Basic] WD: 26 -> 16 (#0)"};
    // Ranges end where the editor's do; a missing key joins its section.
    QTest::newRow("range ends, missing key")
        << QByteArray("[Basic]\r\nLC=20\r\n[Throttle Handle]\r\nSV=11\r\n")
        << QStringList{"LC=100", "Throttle Handle.SV=42", "LBP=18"}
        << QByteArray("[Basic]\r\nLC=100\r\nLBP=18\r\n[Throttle Handle]\r\nSV=42\r\n")
        << QStringList{"[Basic] LC: 20 -> 100", "[Throttle Handle] SV: 11 -> 42", "[Basic] LBP: (missing) -> 18"};
    // UTF-16 with its byte-order mark stays UTF-16.
    const auto utf16 = [](const QString &text) {
        // The byte-order mark for little-endian, followed by each character with its low byte
        // first: L becomes 4c 00 and the accented e becomes e9 00.
        QByteArray bytes("\xff\xfe");
        for (const QChar c : text)
            bytes += char(c.unicode() & 0xff) + QByteArray(1, char(c.unicode() >> 8));
        return bytes;
    };
    // The comment line with accented letters is not touched by the change, but it would be damaged
    // if the file were read or written back in another encoding.
    QTest::newRow("UTF-16") << utf16(QStringLiteral("[Basic]\r\nLC=20\r\n; \u00e9t\u00e9\r\n"))
                            << QStringList{"LC=30"} << utf16(QStringLiteral("[Basic]\r\nLC=30\r\n; \u00e9t\u00e9\r\n"))
                            << QStringList{"[Basic] LC: 20 -> 30"};
}

// set changes the keys it is given and nothing else of the file, byte for
// byte; the result loads with the new values.
// 20 set calls on one profile at once, each changing another key: every
// call succeeds and every change is in the file.
void TestCli::setsAtOnceKeepEveryChange()
{
    // All the processes work on this one file. Each has to read it, change a line and write it
    // back, so without taking turns a later one would write an older state over the change of
    // another.
    const QString profile = writeProfile(QStringLiteral("shop.el"), simDefaultLines());
    std::vector<std::unique_ptr<QProcess>> processes;
    QStringList keys;
    // Twenty keys: ALC0 to ALC9 and ALBP0 to ALBP9. None of them is 33 in the defaults, so each
    // line with that value is the work of one of the calls.
    for (int n = 0; n <= 9; ++n)
        keys << QStringLiteral("ALC%1").arg(n) << QStringLiteral("ALBP%1").arg(n);
    for (const QString &key : std::as_const(keys)) {
        auto process = std::make_unique<QProcess>();
        // Gives the process the harness's surroundings, as cli() would, but leaves starting it to
        // the loop so that the calls overlap.
        m_cli->prepare(*process);
        process->start(CliPath, {"set", profile, key + QStringLiteral("=33")});
        processes.push_back(std::move(process));
    }
    // Collected after all have been started. A call that found the file in use must have waited,
    // since each one has to end with 0.
    for (auto &process : processes) {
        const CliRun run = finishCli(*process);
        EXPECT_EXIT(run, 0);
    }
    const QStringList lines = contentLines(readFile(profile));
    for (const QString &key : std::as_const(keys))
        QVERIFY2(lines.contains(key + QStringLiteral("=33")), qPrintable(key + " lost:\n" + lines.join(u'\n')));
    // A lock file left behind would litter the user's folder. Hidden names are included in the
    // search.
    QCOMPARE(QDir(m_cli->path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".lock")), QStringList());
}

// Checks the three things a user can see of a set: the printed change for each key, the closing
// line with the count, and the file itself.
void TestCli::setChangesOnlyItsKeys()
{
    QFETCH(QByteArray, before);
    QFETCH(QStringList, assignments);
    QFETCH(QByteArray, after);
    QFETCH(QStringList, printed);
    const QString file = path(QStringLiteral("shop.el"));
    writeFile(file, before);

    const CliRun run = cli(QStringList{"set", file} + assignments);
    EXPECT_EXIT(run, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // The changes are listed in the order of the arguments, not in the order of the file.
    QCOMPARE(QString::fromUtf8(beforeClosing(run.out)).split(u'\n', Qt::SkipEmptyParts), printed);
    QCOMPARE(closingLine(run.out),
             QStringLiteral("OK: %1 key(s) set in %2").arg(assignments.size()).arg(file).toUtf8());
    // Comparing bytes and not lines also covers line ends, blank lines, comments and the encoding.
    QCOMPARE(readFile(file), after);
}

void TestCli::setRefusesAndKeepsTheFile_data()
{
    QTest::addColumn<QString>("file"); // "<dir>/" the test folder; "<shop>" a profile
    QTest::addColumn<QStringList>("assignments");
    QTest::addColumn<QString>("error");

    const QString shop = QStringLiteral("<shop>");
    // A good assignment comes before the bad one. The file must still be unchanged, so LC=25 may
    // not be written before LC=101 has been checked.
    QTest::newRow("above the range") << shop << QStringList{"LC=25", "LC=101"}
                                     << "[Basic] LC (Current Limit [Amps]) takes a whole number from 1 to 100, not 101";
    // The key is typed in small letters and still found; the message gives it in the spelling of
    // the profile. The value is one below the lower end.
    QTest::newRow("below the range") << shop << QStringList{"sv=10"}
                                     << "[Throttle Handle] SV (Start Voltage [x100mV]) takes a whole number from 11 "
                                        "to 42, not 10";
    QTest::newRow("no item of the list") << shop << QStringList{"WD=99"}
                                         << "[Basic] WD (Wheel Diameter [inch]) takes one of its items as the window "
                                            "shows it, or #N for the item number the file stores, not '99': 0 to 15 "
                                            "(0=16; 1=17;";
    // 12 would be a valid index in a list from 0 to 26, but a value without # is taken as the
    // item's text, and no item reads 12. The user is told so instead of getting some other speed.
    QTest::newRow("a speed no item has") << shop << QStringList{"pas.SL=12"} << "not '12': 0 to 26";
    // One past the end, as the list has indexes 0 to 15.
    QTest::newRow("item number outside the list") << shop << QStringList{"WD=#16"} << "not '#16'";
    // A profile may load with nothing selected, but set must not produce that state.
    QTest::newRow("nothing selected") << shop << QStringList{"MODE=#-1"} << "not '#-1'";
    QTest::newRow("low-battery cut-off") << shop << QStringList{"LBP=61"} << "from 18 to 60, not 61";
    QTest::newRow("no number") << shop << QStringList{"LC=25A"} << "from 1 to 100, not '25A'";
    // SL stands in two sections. Picking one of them silently could change the wrong setting, so
    // the message asks for the section and gives both spellings.
    QTest::newRow("key of two sections") << shop << QStringList{"SL=3"}
                                         << "'SL' is a key of more than one section; write pas.SL or throttle.SL";
    // LC is a key of Basic. The section given is taken seriously, and the key is not looked for
    // elsewhere.
    QTest::newRow("key of another section") << shop << QStringList{"throttle.LC=3"} << "'throttle.LC' is no profile key";
    QTest::newRow("unknown key") << shop << QStringList{"LC=25", "XYZ=1"} << "'XYZ' is no profile key";
    QTest::newRow("no assignment") << shop << QStringList{"LC"} << "'LC' is no KEY=VALUE";
    QTest::newRow("no file") << "<dir>/nowhere.el" << QStringList{"LC=25"} << "<dir>/nowhere.el: cannot be read";
    QTest::newRow("no profile") << "<dir>/notes.el" << QStringList{"LC=25"} << "is not a profile";
    // With a file but no assignment there is nothing to do, which is a usage error and not a
    // success with 0 keys.
    QTest::newRow("no key given") << shop << QStringList{} << "set needs FILE.el and KEY=VALUE";
}

// Nothing is written unless every assignment is good: exit 2, the file as
// it was, the message naming the key, its field and its range.
void TestCli::setRefusesAndKeepsTheFile()
{
    QFETCH(QString, file);
    QFETCH(QStringList, assignments);
    QFETCH(QString, error);
    file.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    error.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    // Prepares the file for the rows that need one. The "no file" row matches neither condition
    // and stays missing.
    if (file == u"<shop>")
        file = writeProfile(QStringLiteral("shop.el"), simDefaultLines());
    else if (file.endsWith(QStringLiteral("notes.el")))
        writeFile(file, "shopping list\r\n");
    // Taken after the setup and compared at the end. For the missing file both calls must give the
    // same result, which fails if set has created it.
    const QByteArray before = readFile(file);

    const CliRun run = cli(QStringList{"set", file} + assignments);
    EXPECT_EXIT(run, 2);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
    QVERIFY2(onlyFailed(run.out), run.out.constData());
    QCOMPARE(readFile(file), before);
}

// For each command the options it takes and the exit codes it can give. A new option or code has
// to be added here as well as to the help.
void TestCli::helpOfOneCommand_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("options"); // what it takes, besides --port, --demo and --timeout
    QTest::addColumn<QStringList>("exitCodes");

    // Commands that work without a controller have no 3, 4 or 5 among their codes, and --port,
    // --demo and --timeout are not expected for them.
    QTest::newRow("ports") << "ports" << QStringList{"--json", "--quiet"} << QStringList{"0", "2"};
    QTest::newRow("info") << "info" << QStringList{"--json", "--quiet"} << QStringList{"0", "2", "3", "4", "5"};
    QTest::newRow("read") << "read" << QStringList{"--output", "--json", "--quiet"} << QStringList{"0", "2", "3", "4", "5"};
    QTest::newRow("write") << "write"
                           << QStringList{"--backup", "--force", "--no-verify", "--strict", "--pack", "--region",
                                          "--label", "--operator", "--journal", "--json", "--quiet", "--parallel"}
                           << QStringList{"0", "1", "2", "3", "4", "5"};
    QTest::newRow("verify") << "verify" << QStringList{"--force", "--strict", "--json", "--quiet", "--parallel"}
                            << QStringList{"0", "1", "2", "3", "4", "5"};
    QTest::newRow("diff") << "diff" << QStringList{"--json", "--strict", "--quiet"} << QStringList{"0", "1", "2", "3", "4", "5"};
    QTest::newRow("set") << "set" << QStringList{"--quiet"} << QStringList{"0", "2"};
    QTest::newRow("check") << "check" << QStringList{"--pack", "--region", "--json"}
                           << QStringList{"0", "1", "2", "3", "4", "5"};
    QTest::newRow("explain") << "explain" << QStringList{"--json"} << QStringList{"0", "2"};
    QTest::newRow("history") << "history" << QStringList{"--label", "--since", "--json", "--csv", "--journal"}
                             << QStringList{"0", "2"};
    QTest::newRow("sheet") << "sheet" << QStringList{"--output", "--journal", "--quiet"} << QStringList{"0", "2"};
}

// help COMMAND and COMMAND --help print the same: that command's usage, each
// option it takes and no other, and its exit codes.
void TestCli::helpOfOneCommand()
{
    QFETCH(QString, command);
    QFETCH(QStringList, options);
    QFETCH(QStringList, exitCodes);
    const CliRun help = cli({"help", command});
    EXPECT_EXIT(help, 0);
    const CliRun flag = cli({command, "--help"});
    EXPECT_EXIT(flag, 0);
    // Both ways of asking must give identical bytes, so the checks below need to look at one of
    // them only.
    QCOMPARE(flag.out, help.out);
    const QString text = QString::fromUtf8(help.out);
    QVERIFY2(text.startsWith(QStringLiteral("Usage: torvik-cli ") + command + u' '), qPrintable(text));

    // True for the commands that can talk to a controller. They take --port, --demo and --timeout,
    // which the rows therefore leave out.
    const bool talks = command != u"ports" && command != u"set" && command != u"explain" && command != u"history" &&
                       command != u"sheet";
    // Options are checked in both directions against this list: those a command takes must be in
    // its help, and the others must not. An option missing here is not checked at all.
    const QStringList all{"--port",  "--demo",   "--timeout", "--json",  "--output",   "--backup",   "--force",
                          "--no-verify", "--strict", "--pack", "--region", "--label", "--operator", "--journal",
                          "--since", "--csv", "--quiet", "--parallel"};
    // Takes the text between the "Options:" heading and the next blank line. The newline put in
    // front lets the first option match the same pattern as the others.
    const QString listed = u'\n' + text.section(QStringLiteral("\nOptions:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    for (const QString &option : all) {
        const bool taken = options.contains(option) || (talks && (option == u"--port" || option == u"--demo" ||
                                                                  option == u"--timeout"));
        // The blank after the name keeps an option from being found as the beginning of a longer
        // one. The two leading blanks and the newline restrict the search to the start of a line,
        // so an option mentioned in a description does not count.
        QVERIFY2(listed.contains(QStringLiteral("\n  ") + option + u' ') == taken,
                 qPrintable(option + (taken ? " missing from" : " wrongly in") + ":\n" + text));
    }
    const QString exits = text.section(QStringLiteral("Exit codes:\n"), 1);
    QStringList codes;
    // A code's line has two blanks, a digit and its meaning: "  4  no answer" gives "4".
    // Continuation lines have no digit at that position and are passed over.
    for (const QString &line : exits.split(u'\n'))
        if (line.size() > 3 && line.startsWith(QStringLiteral("  ")) && line.at(2).isDigit())
            codes << line.mid(2, 1);
    QCOMPARE(codes, exitCodes);

    // A command that does not exist gets the same error in help as when it is run.
    const CliRun unknown = cli({"help", "flash"});
    EXPECT_EXIT(unknown, 2);
    QVERIFY2(unknown.err.contains(QStringLiteral("unknown command 'flash'")), qPrintable(unknown.err));
    QVERIFY2(onlyFailed(unknown.out), unknown.out.constData());
}

// A wheel diameter that is no item loads as nothing selected, which even
// --force cannot send: the message names the field and its key, and nothing
// is sent.
void TestCli::listWithNothingSelectedIsNamed()
{
    // 40 is no index of the wheel diameters, which run from 0 to 15.
    const QString profile = writeProfile(QStringLiteral("shop.el"), withValues({{"[Basic] WD", "40"}}));
    SimProcess listener;
    QVERIFY(!listener.start({"--no-pacing", "--verbose"}).isEmpty());
    const CliRun write = cli({"write", "--port", listener.device(), profile, "--force"});
    // --force normally accepts what loading changed, but nothing selected has no number that could
    // be put into the block, so the command ends with 2 all the same.
    EXPECT_EXIT(write, 2);
    QVERIFY2(write.err.contains(profile + QStringLiteral(": Basic block cannot be sent: Wheel Diameter [inch], "
                                                          "[Basic] WD = (nothing selected): '' is not a valid "
                                                          "integer value")),
             qPrintable(write.err));
    QVERIFY2(onlyFailed(write.out), write.out.constData());
    // The frames are built before the port is used, so the simulator must not have seen even the
    // question for the identity.
    QVERIFY2(!listener.stop().contains(QStringLiteral("received")), "the controller heard something");
}

void TestCli::outputFolderIsCheckedFirst_data()
{
    QTest::addColumn<QString>("output"); // "<dir>/" the test folder
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("reason"); // empty: the read is done

    QTest::newRow("missing folder") << "<dir>/gone/out.el" << false << "the folder <dir>/gone does not exist";
    QTest::newRow("a file for a folder") << "<dir>/file/out.el" << false << "<dir>/file is not a folder";
    // The folder exists and can be entered, but no new file can be made in it. The reason has to
    // come from the system.
    QTest::newRow("read-only folder") << "<dir>/ro/out.el" << true << "Permission denied";
    // A read-only folder still lets its writable file be written in place.
    QTest::newRow("writable file in a read-only folder") << "<dir>/ro/old.el" << true << "";
}

// read --output finds a folder it cannot write before it asks the
// controller anything, and gives the system's reason.
void TestCli::outputFolderIsCheckedFirst()
{
    QFETCH(QString, output);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, reason);
    // Root may write regardless of a folder's permissions, so the rows would not show what they
    // are meant to. The test is run again without those rights and this run stops here.
    if (readOnlyFolder && runsAsRoot()) {
        rerunUnprivileged();
        return;
    }
    output.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    reason.replace(QStringLiteral("<dir>/"), m_cli->path() + u'/');
    // Used by the row in which a path component is an ordinary file. It is created for all rows,
    // as are the folder and the old profile.
    writeFile(path(QStringLiteral("file")), "not a folder\n");
    QVERIFY(QDir(m_cli->path()).mkdir(QStringLiteral("ro")));
    writeFile(path(QStringLiteral("ro/old.el")), "; old\r\n");
    // The permission is taken away after the old profile has been created inside, which would not
    // be possible afterwards. Reading and entering stay allowed.
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(path(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner));

    SimProcess listener;
    QVERIFY(!listener.start({"--no-pacing", "--verbose"}).isEmpty());
    const CliRun read = cli({"read", "--port", listener.device(), "--output", output});
    // Given back before the checks, since a failing check leaves the function at once and the
    // temporary folder could then not be cleared away.
    QFile::setPermissions(path(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (reason.isEmpty()) {
        EXPECT_EXIT(read, 0);
        // The old file's comment line is still there with the settings after it: the file is
        // updated and not simply replaced.
        QCOMPARE(contentLines(readFile(output)), QStringList{"; old"} + simDefaultLines());
        return;
    }
    EXPECT_EXIT(read, 2);
    // The message holds the path as it was given and the reason for it, so a missing folder, a
    // file in its place and a lack of permission can be told apart.
    QVERIFY2(read.err.contains(QStringLiteral("Unable to write to %1: %2").arg(output, reason)), qPrintable(read.err));
    QVERIFY2(!listener.stop().contains(QStringLiteral("received")), "the controller was asked");
}

// The guiless form runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
