#include "CommandLine.h"

#include "Backups.h"
#include "BlockCodec.h"
#include "BlockSpec.h"
#include "BuildSettings.h"
#include "Errors.h"
#include "ExchangeLog.h"
#include "JobRunner.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"
#include "CheckCommands.h"
#include "CommandHelp.h"
#include "JournalCommands.h"
#include "PortList.h"
#include "Printable.h"
#include "ProfileDiff.h"
#include "ProfileStore.h"
#include "ProfileValues.h"
#include "QtSerialComm.h"
#include "SessionWire.h"
#include "SetCommand.h"
#include "SimSerialComm.h"
#include "TrafficLog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <optional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace CommandLine {
namespace {

const char *const HelpText = QT_TRANSLATE_NOOP("Cli", R"(Usage: torvik-cli COMMAND [OPTIONS]

Reads, writes and compares the settings of an electric-bicycle motor
controller over a serial port, without a window.

Commands:
  ports [--json] [--quiet]
      The serial ports the window's port list offers, one a line, with
      their description where known.
  info (--port DEVICE | --demo) [--json] [--quiet]
      The controller's identity.
  read (--port DEVICE | --demo) [--output FILE.el] [--json] [--quiet]
      Reads the three blocks into a profile, on standard output or in FILE.el.
  write (--port DEVICE... [--parallel] | --demo) FILE.el [--backup FILE.el] [--force]
        [--no-verify] [--strict] [--label TEXT] [--operator NAME] [--journal URL]
        [--json] [--quiet]
      Saves what the controller holds as a backup, writes the profile block
      by block, reads it back and compares it field by field. The write is
      recorded in the journal. Several --port: each controller in turn.
  verify (--port DEVICE... [--parallel] | --demo) FILE.el [--force] [--strict] [--json] [--quiet]
      Compares what the controller holds with the profile.
  diff FILE.el (--port DEVICE | --demo | OTHER.el) [--json] [--strict] [--quiet]
      The fields that differ: block, field, profile key and both values,
      separated by tabs.
  check FILE.el [--port DEVICE | --demo] [--pack 13S-li-ion] [--region eu] [--json]
      Checks the profile's settings against each other and, when given, the
      controller's identity, the battery pack and a region's rules: one
      finding a line (severity, rule, keys, message), separated by tabs.
  explain [KEY] [--json]
      What each setting means, its unit, range and default; KEY is a
      profile key (LC), a caption (Stop Delay) or a field name.
  history [--label TEXT] [--since DATE] [--json | --csv] [--journal URL]
      The journal's jobs, newest first: number, time, label, controller,
      result and the fields changed, separated by tabs.
  sheet JOB --output FILE.pdf [--journal URL] [--quiet]
      The setup sheet of a job as PDF.
  set FILE.el KEY=VALUE... [--quiet]
      Changes keys of a profile in place, within the editor's ranges.
  help [COMMAND | keys]
      A command's usage, options and exit codes (also COMMAND --help), or
      the profile keys with their ranges.

Options:
  --port DEVICE      The serial port: a name (ttyUSB0) or a path (/dev/rfcomm0);
                     TORVIK_PORT gives it when neither --port nor --demo is.
  --demo             The built-in simulated controller instead of a port.
  --timeout SECONDS  Bound of each exchange with the controller (default 5).
                     The identity is asked for every 0.66 s until then.
  --log FILE         Appends every frame sent and received and every change
                     of the pending operation to FILE, as the window does.
  --output FILE.el   read: the profile goes to this file.
  --backup FILE.el   write: the backup goes to this new file instead of the
                     backup folder (newest 100 kept there).
  --no-verify        write: no read-back.
  --label TEXT       write: the bike's label (frame number, customer), also
                     part of the backup's name; history: jobs whose label
                     holds TEXT.
  --operator NAME    write: who did the write.
  --since DATE       history: jobs from this date (YYYY-MM-DD) on.
  --csv              history: as CSV.
  --journal URL      The journal: postgresql://user@host[:port]/dbname (the
                     password from ~/.pgpass or PGPASSWORD) or a SQLite
                     file; by default journal.sqlite in the data folder.
  --strict           A profile value that loading changes (out of range,
                     missing, not a number) is an error; nothing is sent.
                     write: a check warning stops it too.
  --force            write, verify: a profile that loading changes is used
                     as loaded; write: sends a profile with check errors, and
                     --backup may replace an existing file.
  --pack CELLS-CHEM  check, write: the battery pack, 13S-li-ion, 16S-lifepo4,
                     24S-lead-acid or none (default: the window's choice).
  --region REGION    check, write: eu, uk, us-class1, us-class2, us-class3 or
                     none (default: the window's choice). Regional findings
                     are not legal advice.
  --json             Results as JSON: for ports, info, read, write, verify and
                     diff one object with result, exitCode, message, port,
                     identity, backup, findings and differences.
  --quiet            Only errors (and read's profile); a FAILED or DIFFERENT
                     line still ends standard output.
  --parallel         write, verify with several --port: all at once.
  --lang CODE        The language of messages and help (en, de); by default
                     the window's choice, else the system's.
  -h, --help         This help.
  -v, --version      The version.

The last line on standard output says how the command ended: "OK: ...",
"DIFFERENT: ..." or "FAILED: ...".

Exit codes:
  0  done, and equal
  1  a difference (diff, verify, write's read-back), a rejection by the
     controller, or a check error (check; write sends nothing)
  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
)");

// Ends a command with its exit code and message.
struct Failure {
    int code;
    QString text;
    bool printed = false; // its lines are on standard error already
};

// What a command talks to.
enum class Target {
    None,              // ports
    Controller,        // --port DEVICE or --demo
    ControllerOrFile,  // diff: --port DEVICE, --demo or OTHER.el
    OptionalController, // check: --port DEVICE or --demo, or neither
};

struct Options;

// Command::files of set: FILE.el and one or more KEY=VALUE.
constexpr int FileAndSettings = -1;

struct Command {
    const char *name;
    int files;            // FILE.el arguments besides the target
    Target target;
    QStringList options;  // what it takes besides --port and --demo
    int (*run)(const Options &);
    int optionalArguments = 0; // further arguments it may take (explain's KEY)
    const char *argument = "FILE.el"; // what the positional arguments are
};

const std::vector<Command> &commands();

struct Options {
    const Command *command = nullptr;
    QStringList files;
    QString port;
    bool demo = false;
    bool json = false;
    QString output;
    QString backup;
    bool verify = true;
    bool strict = false;
    bool force = false;
    int timeoutMs = 5000;
    QString log;
    QString pack;
    QString region;
    bool quiet = false;
    bool parallel = false;
    QStringList ports; // write and verify: every --port, in order
    QStringList arguments; // as given, the program's name first
    JournalCommands::JournalOptions journal;

    bool talksToController() const { return demo || !port.isEmpty(); }
};

// How a command ended: its closing line ("OK: ...", "DIFFERENT: ...",
// "FAILED: ...") or, with --json, one object with the result and what the
// command learned on the way (port, identity, backup, differences, findings).
struct Outcome {
    enum class Result { FromExitCode, Ok, Different, Failed };
    Result result = Result::FromExitCode;
    QString summary;              // the closing line after its prefix
    QJsonObject fields;           // the JSON object's members besides the result
    bool ownJson = false;         // the command's --json gives its own shape (check, explain, history)
    bool closingToStderr = false; // standard output carries a file (read's profile, history's CSV):
                                  // the closing line goes to a terminal's standard error, if any
    bool quiet = false;           // --quiet: only errors, the profile and JSON
    bool json = false;            // --json: results only in the object
};

Outcome &outcome()
{
    static Outcome o;
    return o;
}

// Results that did not reach standard output (a full disk, a closed pipe)
// are a failure, never a success with nothing written.
void writeOut(const QByteArray &bytes)
{
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) ||
        std::fflush(stdout) != 0) {
        const int error = errno;
        std::clearerr(stdout);
        throw FileError(QCoreApplication::translate("Cli", "standard output cannot be written"),
                        error ? QString::fromLocal8Bit(std::strerror(error)) : QString());
    }
}

// A line of results; control characters of a file or a controller are
// shown as escapes, the tabs between columns kept.
void printOut(const QString &line)
{
    if (!outcome().quiet && !outcome().json)
        writeOut((printable(line, true) + u'\n').toUtf8());
}

void printErr(const QString &line)
{
    const QByteArray text = (QStringLiteral("torvik-cli: ") + printable(line, true) + u'\n').toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
}

bool stderrIsTerminal()
{
#if defined(Q_OS_UNIX)
    return ::isatty(fileno(stderr));
#elif defined(Q_OS_WIN)
    return _isatty(_fileno(stderr));
#else
    return false;
#endif
}

Failure usage(const QString &text)
{
    return {ExitUsage, text + QCoreApplication::translate("Cli", " (torvik-cli --help tells more)")};
}

int parseTimeout(const QString &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > 3600)
        throw usage(QCoreApplication::translate("Cli", "--timeout wants seconds above 0 and up to 3600, not '%1'").arg(text));
    return std::max(1, int(seconds * 1000 + 0.5));
}

// Parses the arguments; --help and --version print and give nothing.
std::optional<Options> parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    const QCommandLineOption port(QStringLiteral("port"), {}, QStringLiteral("DEVICE"));
    const QCommandLineOption demo(QStringLiteral("demo"), {});
    const QCommandLineOption json(QStringLiteral("json"), {});
    const QCommandLineOption output(QStringLiteral("output"), {}, QStringLiteral("FILE"));
    const QCommandLineOption backup(QStringLiteral("backup"), {}, QStringLiteral("FILE"));
    const QCommandLineOption noVerify(QStringLiteral("no-verify"), {});
    const QCommandLineOption strict(QStringLiteral("strict"), {});
    const QCommandLineOption timeout(QStringLiteral("timeout"), {}, QStringLiteral("SECONDS"));
    const QCommandLineOption log(QStringLiteral("log"), {}, QStringLiteral("FILE"));
    const QCommandLineOption pack(QStringLiteral("pack"), {}, QStringLiteral("CELLS-CHEMISTRY"));
    const QCommandLineOption region(QStringLiteral("region"), {}, QStringLiteral("REGION"));
    const QCommandLineOption force(QStringLiteral("force"), {});
    const QCommandLineOption journal(QStringLiteral("journal"), {}, QStringLiteral("URL"));
    const QCommandLineOption label(QStringLiteral("label"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption operatorName(QStringLiteral("operator"), {}, QStringLiteral("NAME"));
    const QCommandLineOption since(QStringLiteral("since"), {}, QStringLiteral("DATE"));
    const QCommandLineOption csv(QStringLiteral("csv"), {});
    const QCommandLineOption quiet(QStringLiteral("quiet"), {});
    const QCommandLineOption parallel(QStringLiteral("parallel"), {});
    parser.addOptions({help, version, port, demo, json, output, backup, noVerify, strict, timeout, pack, region, force,
                       journal, label, operatorName, since, csv, log, quiet, parallel});
    if (!parser.parse(arguments))
        throw usage(parser.errorText());

    // help COMMAND and COMMAND --help: that command's own help.
    QStringList words = parser.positionalArguments();
    const bool helpWord = !words.isEmpty() && words.constFirst() == u"help";
    if (helpWord)
        words.removeFirst();
    if ((helpWord || parser.isSet(help)) && !words.isEmpty()) {
        const QString text = commandHelp(words.constFirst());
        if (text.isEmpty())
            throw usage(QCoreApplication::translate("Cli", "unknown command '%1'").arg(words.constFirst()));
        writeOut(text.toUtf8());
        return std::nullopt;
    }
    if (parser.isSet(help) || helpWord) {
        writeOut(QCoreApplication::translate("Cli", HelpText).toUtf8());
        writeOut("\n");
        printOut(QCoreApplication::translate("Cli", "Backup folder: ") + QDir::toNativeSeparators(Backups::folder()));
        printOut(QCoreApplication::translate("Cli", "Journal: ") + JournalLocation::standard().describe());
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        printOut(QStringLiteral("torvik-cli " TORVIK_VERSION));
        return std::nullopt;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw usage(QCoreApplication::translate("Cli", "no command given"));
    Options o;
    const QString name = positional.takeFirst();
    for (const Command &c : commands())
        if (name == QLatin1String(c.name))
            o.command = &c;
    if (!o.command)
        throw usage(QCoreApplication::translate("Cli", "unknown command '%1'").arg(name));
    const Command &c = *o.command;

    for (const QString &option : parser.optionNames()) {
        if (option != u"port" && option != u"demo" && !c.options.contains(option))
            throw usage(QCoreApplication::translate("Cli", "%1 does not take --%2").arg(name, option));
    }
    // An option that takes one value is given once: a second one would
    // otherwise win silently.
    // write and verify take several ports, each controller in turn.
    const bool severalPorts = name == u"write" || name == u"verify";
    if (!severalPorts && parser.values(port).size() > 1)
        throw usage(QCoreApplication::translate("Cli", "--port is given more than once"));
    if (parser.isSet(parallel) && parser.values(port).size() < 2)
        throw usage(QCoreApplication::translate("Cli", "--parallel wants two or more --port"));
    for (const QCommandLineOption *single :
         {&output, &backup, &timeout, &pack, &region, &journal, &label, &operatorName, &since, &log})
        if (parser.values(*single).size() > 1)
            throw usage(QCoreApplication::translate("Cli", "--%1 is given more than once").arg(single->names().constFirst()));

    o.arguments = arguments;
    o.ports = parser.values(port);
    o.port = o.ports.value(0);
    o.quiet = parser.isSet(quiet);
    o.parallel = parser.isSet(parallel);
    outcome().quiet = o.quiet;
    o.demo = parser.isSet(demo);
    o.json = parser.isSet(json);
    outcome().json = o.json;
    o.output = parser.value(output);
    o.backup = parser.value(backup);
    o.verify = !parser.isSet(noVerify);
    o.strict = parser.isSet(strict);
    if (parser.isSet(timeout))
        o.timeoutMs = parseTimeout(parser.value(timeout));
    o.log = parser.value(log);
    o.pack = parser.value(pack);
    o.region = parser.value(region);
    o.force = parser.isSet(force);
    o.files = positional;
    o.journal = {parser.value(journal), parser.value(label), parser.value(operatorName), parser.value(since),
                 o.json, parser.isSet(csv)};
    // TORVIK_PORT stands for --port where neither --port nor --demo is given
    // (diff with OTHER.el compares two files and takes no port).
    const QString portFromEnvironment = qEnvironmentVariable("TORVIK_PORT");
    if (!o.talksToController() && !portFromEnvironment.isEmpty() && c.target != Target::None &&
        !(c.target == Target::ControllerOrFile && o.files.size() > c.files)) {
        o.port = portFromEnvironment;
        o.ports = QStringList{o.port};
    }

    if (c.target == Target::None && o.talksToController())
        throw usage(QCoreApplication::translate("Cli", "%1 takes neither --port nor --demo").arg(name));
    if (o.ports.size() > 1 && !o.backup.isEmpty())
        throw usage(QCoreApplication::translate("Cli", "--backup names one file; with several ports each backup goes "
                                                       "to the backup folder"));
    if (o.demo && !o.port.isEmpty())
        throw usage(QCoreApplication::translate("Cli", "give either --port or --demo, not both"));
    if (c.target == Target::Controller && !o.talksToController())
        throw usage(QCoreApplication::translate("Cli", "%1 needs --port DEVICE or --demo").arg(name));
    if (c.files == FileAndSettings) {
        if (o.files.size() < 2)
            throw usage(QCoreApplication::translate("Cli", "%1 needs FILE.el and KEY=VALUE").arg(name));
        return o;
    }
    const bool fileTarget = c.target == Target::ControllerOrFile && !o.talksToController();
    const int wanted = c.files + (fileTarget ? 1 : 0);
    if (o.files.size() < wanted)
        throw usage(fileTarget ? QCoreApplication::translate("Cli", "%1 needs FILE.el and --port DEVICE, --demo or OTHER.el").arg(name)
                               : QCoreApplication::translate("Cli", "%1 needs %2").arg(name, QLatin1String(c.argument)));
    if (o.files.size() > wanted + c.optionalArguments)
        throw usage(QCoreApplication::translate("Cli", "unexpected argument '%1'").arg(o.files.at(wanted)));
    // --backup names a new file: an existing one (the input profile, say) is
    // refused before anything is read or sent, unless --force; what is not a
    // regular file never is replaced.
    if (!o.backup.isEmpty()) {
        const QFileInfo backupFile(o.backup);
        if (backupFile.exists() || backupFile.isSymLink()) {
            if (!o.force)
                throw usage(QCoreApplication::translate("Cli", "%1 exists; --backup names a new file (--force replaces it)").arg(o.backup));
            if (!backupFile.isFile())
                throw usage(QCoreApplication::translate("Cli", "%1 is not a regular file and cannot take a backup").arg(o.backup));
        }
    }
    return o;
}

// ---- profiles

QString keyName(BlockCode block, int row)
{
    const BlockSpec &table = blockSpec(block);
    return QStringLiteral("[%1] %2").arg(table.profileSection, table.fields.at(std::size_t(row)).profileKey);
}

ProfileValues loadProfile(const QString &path, bool strict, std::size_t *changed = nullptr)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: cannot be read").arg(path)};
    file.close();

    ProfileValues values;
    std::vector<LoadNote> notes;
    try {
        notes = values.load(path);
    } catch (const FileError &error) {
        // Unreadable to its end, no profile in it, or too large.
        throw Failure{ExitUsage, error.withReason()};
    }
    for (const LoadNote &note : notes)
        printErr(QStringLiteral("%1: %2: %3").arg(path, keyName(note.block, note.row), note.message));
    if (changed)
        *changed = notes.size();
    if (strict && !notes.empty())
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: loading changed %n value(s); nothing was sent (--strict)", nullptr, int(notes.size()))
                                     .arg(path)};
    return values;
}

// The field the encoder stopped at, met in payload-byte order as the
// encoder meets them: "Wheel Diameter [inch], [Basic] WD = (nothing
// selected): '' is not a valid integer value".
QString unsendableField(const BlockSpec &block, const ProfileValues &values, const ConversionError &error)
{
    const std::vector<FieldState> states = values.states(block.code);
    std::vector<std::size_t> order(block.fields.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&block](std::size_t a, std::size_t b) {
        return block.fields[a].payloadByte < block.fields[b].payloadByte;
    });
    for (const std::size_t row : order) {
        try {
            encodeField(block.fields[row], states[row]);
        } catch (const ConversionError &) {
            const int r = int(row);
            return QStringLiteral("%1, %2 = %3: %4")
                .arg(fieldCaption(block, r), keyName(block.code, r),
                     fieldValueText(block.fields[row], values.profileValue(block.code, r)), error.text());
        }
    }
    return error.text();
}

// write and verify take a profile as the shop's intent: one that loading
// changes (clamped, defaulted, nothing selected) is refused, each change
// named above, unless --force, which uses the values as loaded and says so.
ProfileValues loadIntent(const Options &o, const QString &path, const QString &nothingDone)
{
    std::size_t changed = 0;
    ProfileValues values = loadProfile(path, o.strict, &changed);
    if (changed == 0)
        return values;
    if (!o.force)
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: loading changed %n value(s); %2 (--force uses the values as "
                                                "loaded)", nullptr, int(changed))
                                     .arg(path, nothingDone)};
    printErr(QCoreApplication::translate("Cli", "%1: --force: the %n changed value(s) are used as loaded", nullptr, int(changed)).arg(path));
    return values;
}

// The three write payloads, built before anything is sent.
std::map<BlockCode, QByteArray> encodeAll(const QString &path, const ProfileValues &values)
{
    std::map<BlockCode, QByteArray> payloads;
    for (const BlockSpec *block : allBlocks()) {
        try {
            payloads[block->code] = encodePayload(*block, values.states(block->code));
        } catch (const ConversionError &e) {
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: %2 block cannot be sent: %3")
                                         .arg(path, block->tabCaption, unsendableField(*block, values, e))};
        }
    }
    return payloads;
}

QString differenceLine(const FieldDifference &d)
{
    return QStringList{d.blockName, d.caption, d.key, d.left, d.right}.join(u'\t');
}

QJsonObject differenceJson(const FieldDifference &d)
{
    return {{QStringLiteral("block"), d.blockName},   {QStringLiteral("field"), d.caption},
            {QStringLiteral("section"), d.section},   {QStringLiteral("key"), d.key},
            {QStringLiteral("left"), d.left},         {QStringLiteral("right"), d.right},
            {QStringLiteral("leftValue"), d.leftValue}, {QStringLiteral("rightValue"), d.rightValue}};
}

// ---- the controller

// A failure to open the port: exit 3, with the window's diagnosis.
struct OpenFailure {
    QString port;
    QString text;
};

QString timeoutText(int timeoutMs)
{
    return QStringLiteral("%1 s").arg(timeoutMs / 1000.0, 0, 'g', 4);
}

// The block as messages name it, in the user's language.
QString blockCaption(BlockCode block) { return settingText(blockSpec(block).tabCaption); }

// What a step did, for the list of what was done before a failure.
QString doneText(const JobStep &step)
{
    switch (step.kind) {
    case JobStep::Kind::Identify: return QCoreApplication::translate("Cli", "identity read");
    case JobStep::Kind::Read: return QCoreApplication::translate("Cli", "%1 read").arg(blockCaption(step.block));
    case JobStep::Kind::Write: return QCoreApplication::translate("Cli", "%1 written").arg(blockCaption(step.block));
    }
    return {};
}

// The identity as JSON: texts as the controller sends them, the maximum
// current as a number and the nominal voltage as its code and its text.
QJsonObject identityJson(const ControllerInfo &info)
{
    QJsonObject object;
    for (const IdentityField &field : identityFields())
        object.insert(QLatin1String(field.jsonKey), info.*field.value);
    object.insert(QStringLiteral("nominalVoltage"),
                  QJsonObject{{QStringLiteral("code"), info.nominalVoltageCode},
                              {QStringLiteral("text"), info.nominalVoltage}});
    object.insert(QStringLiteral("maxCurrent"), info.maxCurrentAmps);
    return object;
}

// The identity in one phrase, as backups name it: "M350 V2.1.0.3".
QString identityText(const ControllerInfo &info)
{
    return info.model.trimmed() + u' ' + info.firmwareVersion;
}

// The conversation for one command: the port is opened once, held for the
// whole command (no other program can take it between two exchanges) and
// closed at the end; each exchange is a job of the session's runner.
class ControllerLink {
public:
    explicit ControllerLink(const Options &o) : m_options(o)
    {
        if (o.demo) {
            m_comm = std::make_unique<SimSerialComm>();
        } else {
            auto port = std::make_unique<QtSerialComm>();
            port->setHeld(true);
            m_qtPort = port.get();
            m_comm = std::move(port);
        }
        m_wire = std::make_unique<SessionWire>(*m_comm);
        // The runner handles every error of its own steps; nothing throws here.
        QObject::connect(m_comm.get(), &SerialComm::ReceiveData, m_wire.get(), &SessionWire::receive);
        m_runner = std::make_unique<JobRunner>(*m_wire);
        m_runner->setStepTimeout(o.timeoutMs);
        if (!o.log.isEmpty())
            logExchanges(*m_wire);
        if (stderrIsTerminal() && !o.quiet)
            QObject::connect(m_runner.get(), &JobRunner::stepStarted, m_runner.get(), [](const JobStep &step) {
                printErr(stepText(step) + QStringLiteral("..."));
            });

        const QString port = o.demo ? demoPortName() : o.port;
        if (stderrIsTerminal() && !o.quiet)
            printErr(QCoreApplication::translate("Cli", "Opening %1...").arg(port));
        outcome().fields.insert(QStringLiteral("port"), port);
        try {
            m_wire->open(port);
        } catch (const CommError &error) {
            throw OpenFailure{port, error.text()};
        }
        info = *run({JobStep::identify()}).info;
        outcome().fields.insert(QStringLiteral("identity"), identityJson(info));
    }

    ~ControllerLink()
    {
        if (m_qtPort)
            m_qtPort->setHeld(false);
        m_wire->close();
    }

    ProfileValues readAll() { return run(Jobs::readAll()).values; }

    // The three write frames one after another; a rejection ends the job
    // and is returned as it is.
    JobResult writeAll(const std::map<BlockCode, QByteArray> &payloads)
    {
        return run(Jobs::writeAll(payloads), true);
    }

    ControllerInfo info;
    // The blocks whose writes the controller accepted, in order.
    std::vector<BlockCode> written;
    // The step a failed job stopped at.
    std::optional<JobStep> stoppedAt;

private:
    static QString stepText(const JobStep &step)
    {
        switch (step.kind) {
        case JobStep::Kind::Identify: return QCoreApplication::translate("Cli", "Asking for the controller's identity");
        case JobStep::Kind::Read: return QCoreApplication::translate("Cli", "Reading %1").arg(blockCaption(step.block));
        case JobStep::Kind::Write: return QCoreApplication::translate("Cli", "Writing %1").arg(blockCaption(step.block));
        }
        return {};
    }

    // Runs the steps and waits for the runner's result, bounded by a
    // deadline of its own beyond the steps' time-outs.
    JobResult run(const std::vector<JobStep> &steps, bool rejectionIsAResult = false)
    {
        QEventLoop loop;
        std::optional<JobResult> result;
        const QMetaObject::Connection done =
            QObject::connect(m_runner.get(), &JobRunner::finished, &loop, [&](const JobResult &r) {
                result = r;
                loop.quit();
            });
        const QDeadlineTimer deadline(qint64(steps.size()) * (m_options.timeoutMs + 1000));
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, &loop, [this] { m_runner->stop(); });
        m_runner->start(NextOp::Job, steps);
        if (!result) {
            bound.start(int(deadline.remainingTime()));
            loop.exec();
        }
        QObject::disconnect(done);
        for (const JobStep &step : result->done) {
            m_done << doneText(step);
            if (step.kind == JobStep::Kind::Write)
                written.push_back(step.block);
        }
        if (result->end == JobResult::End::Done || (rejectionIsAResult && result->end == JobResult::End::Rejected))
            return *result;
        stoppedAt = result->step;
        throw Failure{ExitNoAnswer, failureText(*result)};
    }

    QString failureText(const JobResult &result) const
    {
        const JobStep step = result.step.value_or(JobStep::identify());
        const QString port = m_options.demo ? demoPortName() : m_options.port;
        const QString within = timeoutText(m_options.timeoutMs);
        QString text;
        switch (result.end) {
        case JobResult::End::TimedOut:
        case JobResult::End::Stopped:
            switch (step.kind) {
            case JobStep::Kind::Identify:
                text = QCoreApplication::translate("Cli", "no answer from the controller on %1 within %2").arg(port, within);
                break;
            case JobStep::Kind::Read:
                text = QCoreApplication::translate("Cli", "the controller did not answer the %1 read within %2")
                           .arg(blockCaption(step.block), within);
                break;
            case JobStep::Kind::Write:
                text = QCoreApplication::translate("Cli", "the controller did not answer the %1 write within %2")
                           .arg(blockCaption(step.block), within);
                break;
            }
            break;
        case JobResult::End::Refused:
            if (!result.error.isEmpty()) {
                text = QCoreApplication::translate("Cli", "%1: the port failed between two exchanges: %2").arg(port, result.error);
                break;
            }
            switch (step.kind) {
            case JobStep::Kind::Identify: text = QCoreApplication::translate("Cli", "Cannot connect to controller!"); break;
            case JobStep::Kind::Read: text = QCoreApplication::translate("Cli", "Communication error!"); break;
            case JobStep::Kind::Write: text = QCoreApplication::translate("Cli", "Cannot send to controller!"); break;
            }
            break;
        case JobResult::End::PortClosed:
            text = QCoreApplication::translate("Cli", "the port closed during the exchange");
            break;
        case JobResult::End::Rejected:
        case JobResult::End::Done:
            break;
        }
        if (!m_done.isEmpty())
            text += QCoreApplication::translate("Cli", "; already done: ") + m_done.join(QStringLiteral(", "));
        // Bytes another reader of the device takes are missing here: name
        // it where the system tells (Linux's /proc; elsewhere nobody is).
        if (!m_options.demo) {
            QStringList readers;
            for (const PortHolder &holder : findPortHolders(portDevicePath(m_options.port)))
                readers << (holder.program.isEmpty()
                                ? QCoreApplication::translate("Cli", "pid %1").arg(holder.pid)
                                : QCoreApplication::translate("Cli", "%1 (pid %2)").arg(holder.program).arg(holder.pid));
            if (!readers.isEmpty())
                text += QStringLiteral("; ") + QCoreApplication::translate("Cli", "another program may be reading the port: %1")
                                    .arg(readers.join(QStringLiteral(", ")));
        }
        return text;
    }

    const Options &m_options;
    std::unique_ptr<SerialComm> m_comm;
    QtSerialComm *m_qtPort = nullptr;
    std::unique_ptr<SessionWire> m_wire;
    std::unique_ptr<JobRunner> m_runner;
    QStringList m_done;
};

QString portName(const Options &o) { return o.demo ? demoPortName() : o.port; }

// Prints the differences, keeps them for --json and sets the closing line;
// ExitDifferent when there are any.
int report(const std::vector<FieldDifference> &differences, const QString &what, const QString &equalText)
{
    QJsonArray list;
    for (const FieldDifference &d : differences) {
        printOut(differenceLine(d));
        list.append(differenceJson(d));
    }
    outcome().fields.insert(QStringLiteral("differences"), list);
    if (differences.empty()) {
        outcome().summary = equalText;
        return ExitDone;
    }
    printErr(QCoreApplication::translate("Cli", "%n field(s) differ %1", nullptr, int(differences.size())).arg(what));
    outcome().summary =
        QCoreApplication::translate("Cli", "%1 of %2 settings differ").arg(differences.size()).arg(settingsCount());
    return ExitDifferent;
}

// Prints what a check command gives and returns its exit code.
int printOutput(const CheckCommands::Output &output)
{
    if (!outcome().quiet || outcome().ownJson)
        writeOut(output.out);
    for (const QString &line : output.err)
        printErr(line);
    return output.exitCode;
}

// A profile's settings as JSON, by section and key: numbers as numbers, a
// list's value as its item's index (the profile's code) and its text.
QJsonObject settingsJson(const ProfileValues &values)
{
    QJsonObject sections;
    for (const BlockSpec *block : allBlocks()) {
        QJsonObject keys;
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            const FieldSpec &field = block->fields[row];
            const int value = values.profileValue(block->code, int(row));
            if (field.kind == FieldKind::List)
                keys.insert(field.profileKey, QJsonObject{{QStringLiteral("code"), value},
                                                          {QStringLiteral("text"), fieldValueText(field, value)}});
            else
                keys.insert(field.profileKey, value);
        }
        sections.insert(block->profileSection, keys);
    }
    return sections;
}

// ---- commands

int ports(const Options &o)
{
    // The window's port list: the same names, order and descriptions.
    QJsonArray list;
    for (const PortDescription &port : DescribeSerialPorts(ListSerialPorts())) {
        QStringList details;
        QJsonObject entry{{QStringLiteral("name"), port.name}, {QStringLiteral("location"), port.location}};
        auto add = [&](const char *key, const QString &value, const QString &shown) {
            if (value.isEmpty())
                return;
            entry.insert(QLatin1String(key), value);
            details << shown;
        };
        add("description", port.description, port.description);
        add("manufacturer", port.manufacturer, port.manufacturer);
        if (port.vendorId && port.productId) {
            const QString vendor = QStringLiteral("%1").arg(*port.vendorId, 4, 16, QLatin1Char('0'));
            const QString product = QStringLiteral("%1").arg(*port.productId, 4, 16, QLatin1Char('0'));
            entry.insert(QStringLiteral("vendorId"), vendor);
            entry.insert(QStringLiteral("productId"), product);
            details << vendor + u':' + product;
        }
        add("serialNumber", port.serialNumber, QStringLiteral("serial ") + port.serialNumber);
        list.append(entry);
        if (!o.json)
            printOut(details.isEmpty() ? port.name : port.name + u'\t' + details.join(QStringLiteral(", ")));
    }
    outcome().fields.insert(QStringLiteral("ports"), list);
    outcome().summary = QCoreApplication::translate("Cli", "%n serial port(s) found", nullptr, int(list.size()));
    return ExitDone;
}

int info(const Options &o)
{
    ControllerLink controller(o);
    const ControllerInfo &i = controller.info;
    if (!o.json)
        for (const IdentityField &field : identityFields())
            printOut(QLatin1String(field.label) + QStringLiteral(": ") + i.*field.value);
    outcome().summary =
        QCoreApplication::translate("Cli", "identity %1 read from %2").arg(identityText(i), portName(o));
    return ExitDone;
}

// Whether the profile can be written where --output names it, asked before
// the controller is: the folder takes a new file (the file is replaced in one
// step), or the file itself can be written (a read-only folder). Otherwise
// the system's reason: no such folder, permission, a read-only file system.
void checkOutputFolder(const QString &path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    const auto fail = [&path](const QString &reason) {
        throw FileError(QCoreApplication::translate("Cli", "Unable to write to %1").arg(path), reason);
    };
    if (!folder.exists())
        fail(QCoreApplication::translate("Cli", "the folder %1 does not exist").arg(QDir::toNativeSeparators(folder.filePath())));
    if (!folder.isDir())
        fail(QCoreApplication::translate("Cli", "%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath())));
    QTemporaryFile probe(folder.filePath() + QStringLiteral("/.torvik-cli-XXXXXX"));
    if (probe.open())
        return;
    QFile file(path);
    if (target.isFile() && file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    fail(probe.errorString());
}

int read(const Options &o)
{
    if (!o.output.isEmpty())
        checkOutputFolder(o.output);
    ControllerLink controller(o);
    const ProfileValues values = controller.readAll();
    outcome().fields.insert(QStringLiteral("settings"), settingsJson(values));
    if (!o.output.isEmpty()) {
        SaveProfile(o.output, values);
        outcome().fields.insert(QStringLiteral("output"), o.output);
        outcome().summary = QCoreApplication::translate("Cli", "%1 settings read from %2 into %3")
                                .arg(settingsCount())
                                .arg(portName(o), QDir::toNativeSeparators(o.output));
        return ExitDone;
    }
    outcome().summary = QCoreApplication::translate("Cli", "%1 settings read from %2").arg(settingsCount()).arg(portName(o));
    if (o.json)
        return ExitDone;
    // The bytes the window's Save As would write into a new file; the
    // closing line goes to standard error, after the profile.
    writeOut(profileBytes(values));
    outcome().closingToStderr = true;
    return ExitDone;
}

// Saves and reads back the backup before the first write frame; a backup
// that cannot be written whole or does not read back stops the command.
QString saveBackup(const Options &o, const ControllerInfo &info, const ProfileValues &held)
{
    const QString port = portName(o);
    if (!o.backup.isEmpty()) {
        Backups::write(o.backup, held, Backups::comments(info, port, QDateTime::currentDateTime()), o.force);
        return o.backup;
    }
    const Backups::Saved saved = Backups::save(held, info, port, QDateTime::currentDateTime(), o.journal.label);
    if (saved.removed > 0)
        printErr(QCoreApplication::translate("Cli", "%n old backup(s) removed; the newest %1 are kept", nullptr, saved.removed).arg(Backups::Kept));
    return saved.path;
}

// Every value of the profile the controller would refuse, known before the
// first frame: a value its table or the controller's nominal voltage does not
// allow. Nothing is sent when there is one; --force does not change that.
void refuseBeforeSending(const QString &path, const ProfileValues &profile, const ControllerInfo &info)
{
    QStringList refused;
    for (const BlockSpec *block : allBlocks()) {
        const std::vector<FieldState> states = profile.states(block->code);
        for (const int row : refusedRows(*block, states, info.nominalVoltage)) {
            const FieldSpec &field = block->fields.at(std::size_t(row));
            refused << fieldCaption(*block, row) + QStringLiteral(", ") + keyName(block->code, row);
            printErr(QCoreApplication::translate("Cli", "%1: %2, %3 = %4: the controller (%5) would refuse it: %6")
                         .arg(path, fieldCaption(*block, row), keyName(block->code, row),
                              fieldValueText(field, profile.profileValue(block->code, row)), info.nominalVoltage,
                              field.rejectMessage));
        }
    }
    if (!refused.isEmpty())
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: the controller would refuse %n value(s) (%2); "
                                                                    "nothing was sent", nullptr, int(refused.size()))
                                     .arg(path, refused.join(QStringLiteral("; ")))};
}

// A word of a command line for a POSIX shell: quoted when it needs to be.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:=@+-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// What the controller holds after a write stopped past its first frame
// (each block accepted, refused with its code, sent without an answer, or
// not sent), where the backup is and the command that restores it: on
// standard error and in the JSON object. The closing line's text.
QString reportHalfWrite(const Options &o, const ControllerLink &controller, const QString &backup,
                        std::optional<BlockCode> refusedBlock, int answerCode)
{
    QStringList states;
    QJsonArray blocks;
    bool touched = !controller.written.empty();
    for (const BlockSpec *block : allBlocks()) {
        QString state;
        QJsonObject entry{{QStringLiteral("block"), block->tabCaption},
                          {QStringLiteral("section"), block->profileSection}};
        const bool accepted =
            std::find(controller.written.begin(), controller.written.end(), block->code) != controller.written.end();
        if (accepted) {
            state = QCoreApplication::translate("Cli", "%1 written and accepted").arg(block->tabCaption);
            entry.insert(QStringLiteral("state"), QStringLiteral("accepted"));
        } else if (refusedBlock == block->code) {
            const FieldSpec *field = block->rejectedField(answerCode);
            state = field ? QCoreApplication::translate("Cli", "%1 refused with code %2 (%3)")
                                .arg(block->tabCaption)
                                .arg(answerCode)
                                .arg(field->rejectMessage)
                          : QCoreApplication::translate("Cli", "%1 refused with code %2").arg(block->tabCaption).arg(answerCode);
            entry.insert(QStringLiteral("state"), QStringLiteral("refused"));
            entry.insert(QStringLiteral("answerCode"), answerCode);
        } else if (!refusedBlock && controller.stoppedAt && controller.stoppedAt->kind == JobStep::Kind::Write &&
                   controller.stoppedAt->block == block->code) {
            state = QCoreApplication::translate("Cli", "%1 sent without an answer (it may or may not hold it)")
                        .arg(block->tabCaption);
            entry.insert(QStringLiteral("state"), QStringLiteral("unanswered"));
            touched = true;
        } else {
            state = QCoreApplication::translate("Cli", "%1 not sent").arg(block->tabCaption);
            entry.insert(QStringLiteral("state"), QStringLiteral("not sent"));
        }
        states << state;
        blocks.append(entry);
    }
    // The backup is what the controller held: sent as it is, whatever the
    // checks or loading would say of it.
    QStringList words{QStringLiteral("torvik-cli"), QStringLiteral("write")};
    if (o.demo)
        words << QStringLiteral("--demo");
    else
        words << QStringLiteral("--port") << shellWord(o.port);
    words << shellWord(QDir::toNativeSeparators(backup)) << QStringLiteral("--force");
    const QString command = words.join(u' ');

    const QString held = !touched
                             ? QCoreApplication::translate("Cli", "nothing was written; the controller holds what it "
                                                                  "held before")
                             : QCoreApplication::translate("Cli", "the controller on %1 now holds part of the profile: %2")
                                   .arg(portName(o), states.join(QStringLiteral("; ")));
    printErr(held);
    outcome().fields.insert(QStringLiteral("blocks"), blocks);
    if (!touched)
        return held;
    printErr(QCoreApplication::translate("Cli", "the backup of what it held before: %1")
                 .arg(QDir::toNativeSeparators(backup)));
    printErr(QCoreApplication::translate("Cli", "to restore it: %1").arg(command));
    outcome().fields.insert(QStringLiteral("restore"), command);
    return QCoreApplication::translate("Cli", "half written to %1: %2; restore: %3")
        .arg(portName(o), states.join(QStringLiteral(", ")), command);
}

int several(const Options &o);

int write(const Options &o)
{
    if (o.ports.size() > 1)
        return several(o);
    const QString &path = o.files.at(0);
    const ProfileValues profile = loadIntent(o, path, QCoreApplication::translate("Cli", "nothing was sent"));
    const std::map<BlockCode, QByteArray> payloads = encodeAll(path, profile);

    CheckInput checks = CheckCommands::input(profile, o.pack, o.region);
    ControllerLink controller(o);
    checks.identity = Identity::from(controller.info);
    refuseBeforeSending(path, profile, controller.info);
    const std::vector<Finding> findings = runChecks(checks);
    QJsonArray findingList;
    for (const Finding &f : findings)
        findingList.append(CheckCommands::findingJson(f));
    outcome().fields.insert(QStringLiteral("findings"), findingList);
    if (const int stopped = printOutput(CheckCommands::beforeWrite(checks, o.force, o.strict))) {
        outcome().result = Outcome::Result::Failed;
        outcome().summary = QCoreApplication::translate("Cli", "the settings check stopped the write; nothing was sent");
        return stopped;
    }
    const ProfileValues held = controller.readAll();
    const QString backup = saveBackup(o, controller.info, held);
    outcome().fields.insert(QStringLiteral("backup"), QDir::toNativeSeparators(backup));
    if (!o.json)
        printOut(QStringLiteral("backup: ") + QDir::toNativeSeparators(backup));

    JournalCommands::WriteJob job(o.journal, controller.info, held, profile, path, backup, findingLines(findings));
    JobResult written;
    try {
        written = controller.writeAll(payloads);
    } catch (const Failure &failure) {
        for (const BlockCode block : controller.written)
            job.answered(block, blockSpec(block).acceptCode());
        printErr(failure.text);
        throw Failure{failure.code, reportHalfWrite(o, controller, backup, std::nullopt, -1), true};
    }
    for (const JobStep &step : written.done)
        if (step.kind == JobStep::Kind::Write)
            job.answered(step.block, blockSpec(step.block).acceptCode());
    if (written.end == JobResult::End::Rejected) {
        const BlockSpec *block = &blockSpec(written.step->block);
        const int answer = written.answerCode;
        job.answered(block->code, answer);
        const FieldSpec *field = block->rejectedField(answer);
        if (!field) {
            printErr(QCoreApplication::translate("Cli", "the controller answered the %1 write with code %2, neither "
                                                        "acceptance nor a setting")
                         .arg(settingText(block->tabCaption))
                         .arg(answer));
        } else {
            const int row = block->indexOf(field->name);
            printErr(QCoreApplication::translate("Cli", "the controller rejected the %1 write: %2")
                         .arg(settingText(block->tabCaption), settingText(field->rejectMessage)));
            printErr(QCoreApplication::translate("Cli", "field: %1, %2 = %3")
                         .arg(shownCaption(*field), keyName(block->code, row),
                              settingText(fieldValueText(*field, profile.profileValue(block->code, row)))));
        }
        throw Failure{ExitDifferent, reportHalfWrite(o, controller, backup, block->code, answer), true};
    }
    if (!o.verify) {
        outcome().summary = QCoreApplication::translate("Cli", "%1 settings written to %2 (not read back)")
                                .arg(settingsCount())
                                .arg(portName(o));
        return ExitDone;
    }
    ProfileValues readBack;
    try {
        readBack = controller.readAll();
    } catch (const Failure &failure) {
        printErr(failure.text);
        throw Failure{failure.code, QCoreApplication::translate("Cli", "the controller on %1 accepted all %2 settings, "
                                                                       "but reading them back failed; the backup of "
                                                                       "what it held before: %3")
                                        .arg(portName(o))
                                        .arg(settingsCount())
                                        .arg(QDir::toNativeSeparators(backup))};
    }
    const std::vector<FieldDifference> differences = compareProfiles(profile, readBack);
    job.readBack(differences);
    return report(differences, QCoreApplication::translate("Cli", "between what was written and what was read back (written, read)"),
                  QCoreApplication::translate("Cli", "%1 settings written to %2 and read back equal")
                      .arg(settingsCount())
                      .arg(portName(o)));
}

int verify(const Options &o)
{
    if (o.ports.size() > 1)
        return several(o);
    const QString &path = o.files.at(0);
    const ProfileValues profile = loadIntent(o, path, QCoreApplication::translate("Cli", "nothing was compared"));
    ControllerLink controller(o);
    return report(compareProfiles(profile, controller.readAll()),
                  QCoreApplication::translate("Cli", "between %1 and the controller (file, controller)").arg(path),
                  QCoreApplication::translate("Cli", "%1 settings on %2 equal %3")
                      .arg(settingsCount())
                      .arg(portName(o), path));
}

// write or verify on several ports: each a torvik-cli of its own with
// --json, one after another or, with --parallel, all at once; a table of
// port, identity, backup and result, and the worst exit code.
int several(const Options &o)
{
    QStringList base;
    const QStringList all = o.arguments.mid(1);
    for (int i = 0; i < all.size(); ++i) {
        const QString &a = all.at(i);
        if (a == u"--port") {
            ++i;
            continue;
        }
        if (a.startsWith(QLatin1String("--port=")) || a == u"--parallel" || a == u"--json" || a == u"--quiet")
            continue;
        base << a;
    }
    struct Child {
        QString port;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Child> children;
    const auto start = [&](const QString &port) {
        auto process = std::make_unique<QProcess>();
        process->setProgram(QCoreApplication::applicationFilePath());
        process->setArguments(base + QStringList{QStringLiteral("--port"), port, QStringLiteral("--json")});
        process->setStandardInputFile(QProcess::nullDevice());
        process->start();
        children.push_back({port, std::move(process)});
    };
    const auto finish = [](Child &child) { child.process->waitForFinished(-1); };
    for (const QString &port : o.ports) {
        start(port);
        if (!o.parallel)
            finish(children.back());
    }
    int worst = ExitDone;
    int failed = 0;
    int different = 0;
    QJsonArray controllers;
    QStringList rows{QStringList{QCoreApplication::translate("Cli", "port"), QCoreApplication::translate("Cli", "identity"),
                                 QCoreApplication::translate("Cli", "backup"), QCoreApplication::translate("Cli", "result")}
                         .join(u'\t')};
    for (Child &child : children) {
        finish(child);
        QProcess &p = *child.process;
        for (const QString &line : QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
            printErr(child.port + QStringLiteral(": ") + line.mid(line.startsWith(QLatin1String("torvik-cli: ")) ? 12 : 0));
        const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : ExitNoAnswer;
        QJsonObject result = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
        if (result.isEmpty())
            result = {{QStringLiteral("port"), child.port},
                      {QStringLiteral("result"), QStringLiteral("failed")},
                      {QStringLiteral("exitCode"), code},
                      {QStringLiteral("message"), QCoreApplication::translate("Cli", "torvik-cli gave no result")}};
        worst = std::max(worst, code);
        const QString outcomeText = result.value(QStringLiteral("result")).toString();
        failed += outcomeText == u"failed" ? 1 : 0;
        different += outcomeText == u"different" ? 1 : 0;
        const QJsonObject identity = result.value(QStringLiteral("identity")).toObject();
        const QString identityShown =
            identity.isEmpty() ? QStringLiteral("-")
                               : identity.value(QStringLiteral("model")).toString().trimmed() + u' ' +
                                     identity.value(QStringLiteral("firmwareVersion")).toString();
        const QString backup = result.value(QStringLiteral("backup")).toString();
        rows << QStringList{child.port, identityShown, backup.isEmpty() ? QStringLiteral("-") : backup,
                            outcomeText.toUpper() + QStringLiteral(": ") +
                                result.value(QStringLiteral("message")).toString()}
                    .join(u'\t');
        controllers.append(result);
    }
    if (!o.json)
        for (const QString &row : rows)
            printOut(row);
    outcome().fields.insert(QStringLiteral("controllers"), controllers);
    const int n = int(children.size());
    if (failed > 0) {
        outcome().result = Outcome::Result::Failed;
        outcome().summary = QCoreApplication::translate("Cli", "%1 of %2 controllers failed").arg(failed).arg(n);
    } else if (different > 0) {
        outcome().result = Outcome::Result::Different;
        outcome().summary = QCoreApplication::translate("Cli", "%1 of %2 controllers differ").arg(different).arg(n);
    } else {
        outcome().summary = QCoreApplication::translate("Cli", "%1 controllers done and equal").arg(n);
    }
    return worst;
}

int diff(const Options &o)
{
    const QString &path = o.files.at(0);
    const ProfileValues left = loadProfile(path, o.strict);
    ProfileValues right;
    QString rightName;
    if (o.talksToController()) {
        ControllerLink controller(o);
        right = controller.readAll();
        rightName = QCoreApplication::translate("Cli", "the controller");
    } else {
        rightName = o.files.at(1);
        right = loadProfile(rightName, o.strict);
    }
    const std::vector<FieldDifference> differences = compareProfiles(left, right);
    outcome().fields.insert(QStringLiteral("left"), path);
    outcome().fields.insert(QStringLiteral("right"), rightName);
    outcome().fields.insert(QStringLiteral("equal"), differences.empty());
    const QString equal = QCoreApplication::translate("Cli", "%1 settings of %2 and %3 equal")
                              .arg(settingsCount())
                              .arg(path, o.talksToController() ? portName(o) : rightName);
    return report(differences, QCoreApplication::translate("Cli", "between %1 and %2").arg(path, rightName), equal);
}

int check(const Options &o)
{
    const QString &path = o.files.at(0);
    const ProfileValues profile = loadProfile(path, false);
    CheckInput checks = CheckCommands::input(profile, o.pack, o.region);
    if (o.talksToController())
        checks.identity = Identity::from(ControllerLink(o).info);
    outcome().ownJson = true;
    const int code = printOutput(CheckCommands::check(path, checks, o.json));
    outcome().result = code == ExitDone ? Outcome::Result::Ok : Outcome::Result::Failed;
    outcome().summary = code == ExitDone ? QCoreApplication::translate("Cli", "%1 checked: no errors").arg(path)
                                         : QCoreApplication::translate("Cli", "%1 checked: errors found").arg(path);
    return code;
}

int explain(const Options &o)
{
    outcome().ownJson = true;
    const int code = printOutput(CheckCommands::explain(o.files.value(0), o.json));
    outcome().summary = QCoreApplication::translate("Cli", "settings explained");
    return code;
}

// set FILE.el KEY=VALUE ...: the profile's keys changed in place.
int set(const Options &o)
{
    for (const QString &line : setKeys(o.files.at(0), o.files.mid(1)))
        printOut(line);
    const int keys = int(o.files.size()) - 1;
    outcome().summary = QCoreApplication::translate("Cli", "%n key(s) set in %1", nullptr, keys).arg(o.files.at(0));
    return ExitDone;
}

int history(const Options &o)
{
    outcome().ownJson = true;
    // CSV is a file's content: the closing line goes to standard error.
    outcome().closingToStderr = o.journal.csv;
    qsizetype listed = 0;
    const int code = JournalCommands::history(o.journal, &listed);
    outcome().summary = code == ExitDone ? QCoreApplication::translate("Cli", "%n job(s) listed", nullptr, int(listed))
                                         : JournalCommands::lastError();
    return code;
}

int sheet(const Options &o)
{
    const int code = JournalCommands::sheet(o.journal, o.files.at(0), o.output);
    outcome().summary =
        code == ExitDone
            ? QCoreApplication::translate("Cli", "setup sheet of job %1 written to %2").arg(o.files.at(0), o.output)
            : JournalCommands::lastError();
    return code;
}

const std::vector<Command> &commands()
{
    static const std::vector<Command> table{
        {"ports", 0, Target::None, {"json", "quiet"}, &ports},
        {"info", 0, Target::Controller, {"json", "quiet", "timeout", "log"}, &info},
        {"read", 0, Target::Controller, {"output", "json", "quiet", "timeout", "log"}, &read},
        {"write", 1, Target::Controller,
         {"backup", "force", "no-verify", "strict", "timeout", "pack", "region", "label", "operator", "journal", "log",
          "json", "quiet", "parallel"},
         &write},
        {"verify", 1, Target::Controller, {"force", "strict", "timeout", "log", "json", "quiet", "parallel"}, &verify},
        {"diff", 1, Target::ControllerOrFile, {"json", "quiet", "strict", "timeout", "log"}, &diff},
        {"set", FileAndSettings, Target::None, {"quiet"}, &set},
        {"check", 1, Target::OptionalController, {"json", "pack", "region", "timeout", "log"}, &check},
        {"explain", 0, Target::None, {"json"}, &explain, 1},
        {"history", 0, Target::None, {"label", "since", "json", "csv", "journal"}, &history},
        {"sheet", 1, Target::None, {"output", "journal", "quiet"}, &sheet, 0, "JOB"},
    };
    return table;
}

// Ends the command: its closing line on standard output (standard error
// when standard output carries a file), or with --json its object. --quiet
// leaves out the line of a command that went well.
void close(const Options &o, int code, const QString &failure)
{
    Outcome &out = outcome();
    Outcome::Result result = out.result;
    if (!failure.isNull())
        result = Outcome::Result::Failed;
    else if (result == Outcome::Result::FromExitCode)
        result = code == ExitDone ? Outcome::Result::Ok
                 : code == ExitDifferent ? Outcome::Result::Different
                                          : Outcome::Result::Failed;
    const QString summary = !failure.isNull() ? failure : out.summary;
    if (o.json && !out.ownJson) {
        QJsonObject object = out.fields;
        object.insert(QStringLiteral("command"), QLatin1String(o.command->name));
        object.insert(QStringLiteral("result"), result == Outcome::Result::Ok          ? QStringLiteral("ok")
                                                : result == Outcome::Result::Different ? QStringLiteral("different")
                                                                                       : QStringLiteral("failed"));
        object.insert(QStringLiteral("exitCode"), code);
        object.insert(QStringLiteral("message"), summary);
        writeOut(QJsonDocument(object).toJson());
        return;
    }
    if (o.json || (out.quiet && result == Outcome::Result::Ok))
        return;
    const char *prefix = result == Outcome::Result::Ok          ? "OK: "
                         : result == Outcome::Result::Different ? "DIFFERENT: "
                                                                : "FAILED: ";
    const QByteArray line = (QLatin1String(prefix) + printable(summary, true) + u'\n').toUtf8();
    if (out.closingToStderr) {
        // Standard error through a pipe holds only what went wrong; on a
        // terminal it shows the steps, and the end with them.
        if (result == Outcome::Result::Ok && !stderrIsTerminal())
            return;
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        std::fflush(stderr);
    } else {
        writeOut(line);
    }
}

} // namespace

int run(const QStringList &arguments)
{
    Options options;
    // The closing line of a command that failed; standard output may be
    // what failed, so nothing more is said when it cannot be written.
    const auto failed = [&options](int code, const QString &text) {
        try {
            if (options.command)
                close(options, code, text);
            else
                writeOut((QStringLiteral("FAILED: ") + printable(text, true) + u'\n').toUtf8());
        } catch (const FileError &) {
        }
        return code;
    };
    try {
        const std::optional<Options> parsed = parse(arguments);
        if (!parsed)
            return ExitDone;
        options = *parsed;
        QString error;
        if (!options.log.isEmpty() && !TrafficLog::writeTo(options.log, &error))
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: cannot be written: %2").arg(options.log, error)};
        const int code = options.command->run(options);
        close(options, code, QString());
        // What is still buffered must reach standard output too.
        writeOut({});
        return code;
    } catch (const Failure &failure) {
        if (!failure.printed)
            printErr(failure.text);
        return failed(failure.code, failure.text);
    } catch (const OpenFailure &failure) {
        // The window's text, then the cause and its fix as the window finds it.
        const QString text = QStringLiteral("%1: %2").arg(failure.port, failure.text);
        printErr(text);
        const OpenDiagnosis diagnosis = diagnoseOpenFailure(failure.port);
        if (!diagnosis.text.isEmpty())
            printErr(diagnosis.text);
        return failed(ExitPort, text);
    } catch (const FileError &error) {
        // A file (or standard output) that cannot be written, with the reason.
        printErr(error.withReason());
        return failed(ExitUsage, error.withReason());
    } catch (const TorvikError &error) {
        // A value that cannot be converted.
        printErr(error.text());
        return failed(ExitUsage, error.text());
    }
}

} // namespace CommandLine
