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
#include "PortList.h"
#include "ProfileDiff.h"
#include "ProfileStore.h"
#include "ProfileValues.h"
#include "QtSerialComm.h"
#include "SessionWire.h"
#include "SimSerialComm.h"
#include "TrafficLog.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <io.h>
#endif

namespace CommandLine {
namespace {

const char *const HelpText = R"(Usage: torvik-cli COMMAND [OPTIONS]

Reads, writes and compares the settings of an electric-bicycle motor
controller over a serial port, without a window.

Commands:
  ports [--json]
      The serial ports the window's port list offers, one a line, with
      their description where known.
  info (--port DEVICE | --demo) [--json]
      The controller's identity.
  read (--port DEVICE | --demo) [--output FILE.el]
      Reads the three blocks into a profile, on standard output or in FILE.el.
  write (--port DEVICE | --demo) FILE.el [--backup FILE.el] [--no-verify] [--strict]
      Saves what the controller holds as a backup, writes the profile block
      by block, reads it back and compares it field by field.
  verify (--port DEVICE | --demo) FILE.el [--strict]
      Compares what the controller holds with the profile.
  diff FILE.el (--port DEVICE | --demo | OTHER.el) [--json] [--strict]
      The fields that differ: block, field, profile key and both values,
      separated by tabs.

Options:
  --port DEVICE      The serial port: a name (ttyUSB0) or a path (/dev/rfcomm0).
  --demo             The built-in simulated controller instead of a port.
  --timeout SECONDS  Bound of each exchange with the controller (default 5).
                     The identity is asked for every 0.66 s until then.
  --log FILE         Appends every frame sent and received and every change
                     of the pending operation to FILE, as the window does.
  --output FILE.el   read: the profile goes to this file.
  --backup FILE.el   write: the backup goes to this file instead of the
                     backup folder (newest 100 kept there).
  --no-verify        write: no read-back.
  --strict           A profile value that loading changes (out of range,
                     missing, not a number) is an error; nothing is sent.
  --json             Results as JSON.
  -h, --help         This help.
  -v, --version      The version.

Exit codes:
  0  done, and equal
  1  a difference (diff, verify, write's read-back) or a rejection by the
     controller
  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
)";

// Ends a command with its exit code and message.
struct Failure {
    int code;
    QString text;
};

// What a command talks to.
enum class Target {
    None,              // ports
    Controller,        // --port DEVICE or --demo
    ControllerOrFile,  // diff: --port DEVICE, --demo or OTHER.el
};

struct Options;

struct Command {
    const char *name;
    int files;            // FILE.el arguments besides the target
    Target target;
    QStringList options;  // what it takes besides --port and --demo
    int (*run)(const Options &);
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
    int timeoutMs = 5000;
    QString log;

    bool talksToController() const { return demo || !port.isEmpty(); }
};

void writeOut(const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void printOut(const QString &line) { writeOut((line + u'\n').toUtf8()); }

void printErr(const QString &line)
{
    std::fputs(qUtf8Printable(QStringLiteral("torvik-cli: ") + line + u'\n'), stderr);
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
    return {ExitUsage, text + QStringLiteral(" (torvik-cli --help tells more)")};
}

int parseTimeout(const QString &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > 3600)
        throw usage(QStringLiteral("--timeout wants seconds above 0 and up to 3600, not '%1'").arg(text));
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
    parser.addOptions({help, version, port, demo, json, output, backup, noVerify, strict, timeout, log});
    if (!parser.parse(arguments))
        throw usage(parser.errorText());

    if (parser.isSet(help)) {
        writeOut(HelpText);
        printOut(QStringLiteral("\nBackup folder: ") + QDir::toNativeSeparators(Backups::folder()));
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        printOut(QStringLiteral("torvik-cli " TORVIK_VERSION));
        return std::nullopt;
    }

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        throw usage(QStringLiteral("no command given"));
    Options o;
    const QString name = positional.takeFirst();
    for (const Command &c : commands())
        if (name == QLatin1String(c.name))
            o.command = &c;
    if (!o.command)
        throw usage(QStringLiteral("unknown command '%1'").arg(name));
    const Command &c = *o.command;

    for (const QString &option : parser.optionNames()) {
        if (option != u"port" && option != u"demo" && !c.options.contains(option))
            throw usage(QStringLiteral("%1 does not take --%2").arg(name, option));
    }
    if (parser.values(port).size() > 1)
        throw usage(QStringLiteral("--port is given more than once"));

    o.port = parser.value(port);
    o.demo = parser.isSet(demo);
    o.json = parser.isSet(json);
    o.output = parser.value(output);
    o.backup = parser.value(backup);
    o.verify = !parser.isSet(noVerify);
    o.strict = parser.isSet(strict);
    if (parser.isSet(timeout))
        o.timeoutMs = parseTimeout(parser.value(timeout));
    o.log = parser.value(log);
    o.files = positional;

    if (c.target == Target::None && o.talksToController())
        throw usage(QStringLiteral("%1 takes neither --port nor --demo").arg(name));
    if (o.demo && !o.port.isEmpty())
        throw usage(QStringLiteral("give either --port or --demo, not both"));
    if (c.target == Target::Controller && !o.talksToController())
        throw usage(QStringLiteral("%1 needs --port DEVICE or --demo").arg(name));
    const bool fileTarget = c.target == Target::ControllerOrFile && !o.talksToController();
    const int wanted = c.files + (fileTarget ? 1 : 0);
    if (o.files.size() < wanted)
        throw usage(fileTarget ? QStringLiteral("%1 needs FILE.el and --port DEVICE, --demo or OTHER.el").arg(name)
                               : QStringLiteral("%1 needs FILE.el").arg(name));
    if (o.files.size() > wanted)
        throw usage(QStringLiteral("unexpected argument '%1'").arg(o.files.at(wanted)));
    return o;
}

// ---- profiles

QString keyName(BlockCode block, int row)
{
    const BlockSpec &table = blockSpec(block);
    return QStringLiteral("[%1] %2").arg(table.profileSection, table.fields.at(std::size_t(row)).profileKey);
}

ProfileValues loadProfile(const QString &path, bool strict)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Failure{ExitUsage, QStringLiteral("%1: cannot be read").arg(path)};
    file.close();

    ProfileValues values;
    const std::vector<LoadNote> notes = values.load(path);
    for (const LoadNote &note : notes)
        printErr(QStringLiteral("%1: %2: %3").arg(path, keyName(note.block, note.row), note.message));
    if (strict && !notes.empty())
        throw Failure{ExitUsage, QStringLiteral("%1: loading changed %2 value(s); nothing was sent (--strict)")
                                     .arg(path)
                                     .arg(notes.size())};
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
            throw Failure{ExitUsage, QStringLiteral("%1: %2 block cannot be sent: %3")
                                         .arg(path, block->tabCaption, e.text())};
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

QString blockCaption(BlockCode block) { return blockSpec(block).tabCaption; }

// What a step did, for the list of what was done before a failure.
QString doneText(const JobStep &step)
{
    switch (step.kind) {
    case JobStep::Kind::Identify: return QStringLiteral("identity read");
    case JobStep::Kind::Read: return QStringLiteral("%1 read").arg(blockCaption(step.block));
    case JobStep::Kind::Write: return QStringLiteral("%1 written").arg(blockCaption(step.block));
    }
    return {};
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
        if (stderrIsTerminal())
            QObject::connect(m_runner.get(), &JobRunner::stepStarted, m_runner.get(), [](const JobStep &step) {
                printErr(stepText(step) + QStringLiteral("..."));
            });

        const QString port = o.demo ? DemoPortName : o.port;
        if (stderrIsTerminal())
            printErr(QStringLiteral("Opening %1...").arg(port));
        try {
            m_wire->open(port);
        } catch (const CommError &error) {
            throw OpenFailure{port, error.text()};
        }
        info = *run({JobStep::identify()}).info;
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

private:
    static QString stepText(const JobStep &step)
    {
        switch (step.kind) {
        case JobStep::Kind::Identify: return QStringLiteral("Asking for the controller's identity");
        case JobStep::Kind::Read: return QStringLiteral("Reading %1").arg(blockCaption(step.block));
        case JobStep::Kind::Write: return QStringLiteral("Writing %1").arg(blockCaption(step.block));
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
        for (const JobStep &step : result->done)
            m_done << doneText(step);
        if (result->end == JobResult::End::Done || (rejectionIsAResult && result->end == JobResult::End::Rejected))
            return *result;
        throw Failure{ExitNoAnswer, failureText(*result)};
    }

    QString failureText(const JobResult &result) const
    {
        const JobStep step = result.step.value_or(JobStep::identify());
        const QString port = m_options.demo ? DemoPortName : m_options.port;
        const QString within = timeoutText(m_options.timeoutMs);
        QString text;
        switch (result.end) {
        case JobResult::End::TimedOut:
        case JobResult::End::Stopped:
            switch (step.kind) {
            case JobStep::Kind::Identify:
                text = QStringLiteral("no answer from the controller on %1 within %2").arg(port, within);
                break;
            case JobStep::Kind::Read:
                text = QStringLiteral("the controller did not answer the %1 read within %2")
                           .arg(blockCaption(step.block), within);
                break;
            case JobStep::Kind::Write:
                text = QStringLiteral("the controller did not answer the %1 write within %2")
                           .arg(blockCaption(step.block), within);
                break;
            }
            break;
        case JobResult::End::Refused:
            if (!result.error.isEmpty()) {
                text = QStringLiteral("%1: the port failed between two exchanges: %2").arg(port, result.error);
                break;
            }
            switch (step.kind) {
            case JobStep::Kind::Identify: text = QStringLiteral("Cannot connect to controller!"); break;
            case JobStep::Kind::Read: text = QStringLiteral("Communication error!"); break;
            case JobStep::Kind::Write: text = QStringLiteral("Cannot send to controller!"); break;
            }
            break;
        case JobResult::End::PortClosed:
            text = QStringLiteral("the port closed during the exchange");
            break;
        case JobResult::End::Rejected:
        case JobResult::End::Done:
            break;
        }
        if (!m_done.isEmpty())
            text += QStringLiteral("; already done: ") + m_done.join(QStringLiteral(", "));
        return text;
    }

    const Options &m_options;
    std::unique_ptr<SerialComm> m_comm;
    QtSerialComm *m_qtPort = nullptr;
    std::unique_ptr<SessionWire> m_wire;
    std::unique_ptr<JobRunner> m_runner;
    QStringList m_done;
};

// Prints the differences; ExitDifferent when there are any.
int report(const std::vector<FieldDifference> &differences, const QString &what)
{
    for (const FieldDifference &d : differences)
        printOut(differenceLine(d));
    if (differences.empty())
        return ExitDone;
    printErr(QStringLiteral("%1 field(s) differ %2").arg(differences.size()).arg(what));
    return ExitDifferent;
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
    if (o.json)
        writeOut(QJsonDocument(list).toJson());
    return ExitDone;
}

int info(const Options &o)
{
    ControllerLink controller(o);
    const ControllerInfo &i = controller.info;
    if (o.json) {
        QJsonObject object;
        for (const IdentityField &field : identityFields())
            object.insert(QLatin1String(field.jsonKey), i.*field.value);
        writeOut(QJsonDocument(object).toJson());
    } else {
        for (const IdentityField &field : identityFields())
            printOut(QLatin1String(field.label) + QStringLiteral(": ") + i.*field.value);
    }
    return ExitDone;
}

int read(const Options &o)
{
    ControllerLink controller(o);
    const ProfileValues values = controller.readAll();
    if (!o.output.isEmpty()) {
        SaveProfile(o.output, values);
        return ExitDone;
    }
    // The window's Save As into a new file, then that file's bytes.
    QTemporaryDir dir;
    if (!dir.isValid())
        throw Failure{ExitUsage, QStringLiteral("no temporary folder: %1").arg(dir.errorString())};
    const QString path = dir.filePath(QStringLiteral("profile.el"));
    SaveProfile(path, values);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Failure{ExitUsage, QStringLiteral("%1: cannot be read").arg(path)};
    writeOut(file.readAll());
    return ExitDone;
}

QString saveBackup(const Options &o, const ControllerInfo &info, const ProfileValues &held)
{
    if (!o.backup.isEmpty()) {
        SaveProfile(o.backup, held);
        return o.backup;
    }
    return Backups::save(held, info.model, info.firmwareVersion);
}

int write(const Options &o)
{
    const QString &path = o.files.at(0);
    const ProfileValues profile = loadProfile(path, o.strict);
    const std::map<BlockCode, QByteArray> payloads = encodeAll(path, profile);

    ControllerLink controller(o);
    const QString backup = saveBackup(o, controller.info, controller.readAll());
    printOut(QStringLiteral("backup: ") + QDir::toNativeSeparators(backup));

    const JobResult written = controller.writeAll(payloads);
    if (written.end == JobResult::End::Rejected) {
        const BlockSpec *block = &blockSpec(written.step->block);
        const int answer = written.answerCode;
        const FieldSpec *field = block->rejectedField(answer);
        if (!field) {
            printErr(QStringLiteral("the controller answered the %1 write with code %2, neither acceptance nor a "
                                    "setting; nothing further was written")
                         .arg(block->tabCaption)
                         .arg(answer));
            return ExitDifferent;
        }
        const int row = block->indexOf(field->name);
        printErr(QStringLiteral("the controller rejected the %1 write: %2")
                     .arg(block->tabCaption, field->rejectMessage));
        printErr(QStringLiteral("field: %1, %2 = %3; nothing further was written")
                     .arg(fieldCaption(*block, row), keyName(block->code, row),
                          fieldValueText(*field, profile.profileValue(block->code, row))));
        return ExitDifferent;
    }
    if (!o.verify)
        return ExitDone;
    const ProfileValues readBack = controller.readAll();
    return report(compareProfiles(profile, readBack), QStringLiteral("between what was written and what was read back "
                                                                     "(written, read)"));
}

int verify(const Options &o)
{
    const QString &path = o.files.at(0);
    const ProfileValues profile = loadProfile(path, o.strict);
    ControllerLink controller(o);
    return report(compareProfiles(profile, controller.readAll()),
                  QStringLiteral("between %1 and the controller (file, controller)").arg(path));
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
        rightName = QStringLiteral("the controller");
    } else {
        rightName = o.files.at(1);
        right = loadProfile(rightName, o.strict);
    }
    const std::vector<FieldDifference> differences = compareProfiles(left, right);
    if (!o.json)
        return report(differences, QStringLiteral("between %1 and %2").arg(path, rightName));

    QJsonArray list;
    for (const FieldDifference &d : differences)
        list.append(differenceJson(d));
    writeOut(QJsonDocument(QJsonObject{{QStringLiteral("left"), path},
                                       {QStringLiteral("right"), rightName},
                                       {QStringLiteral("equal"), differences.empty()},
                                       {QStringLiteral("differences"), list}})
                 .toJson());
    return differences.empty() ? ExitDone : ExitDifferent;
}

const std::vector<Command> &commands()
{
    static const std::vector<Command> table{
        {"ports", 0, Target::None, {"json"}, &ports},
        {"info", 0, Target::Controller, {"json", "timeout", "log"}, &info},
        {"read", 0, Target::Controller, {"output", "timeout", "log"}, &read},
        {"write", 1, Target::Controller, {"backup", "no-verify", "strict", "timeout", "log"}, &write},
        {"verify", 1, Target::Controller, {"strict", "timeout", "log"}, &verify},
        {"diff", 1, Target::ControllerOrFile, {"json", "strict", "timeout", "log"}, &diff},
    };
    return table;
}

} // namespace

int run(const QStringList &arguments)
{
    Options options;
    try {
        const std::optional<Options> parsed = parse(arguments);
        if (!parsed)
            return ExitDone;
        options = *parsed;
        QString error;
        if (!options.log.isEmpty() && !TrafficLog::writeTo(options.log, &error))
            throw Failure{ExitUsage, QStringLiteral("%1: cannot be written: %2").arg(options.log, error)};
        return options.command->run(options);
    } catch (const Failure &failure) {
        printErr(failure.text);
        return failure.code;
    } catch (const OpenFailure &failure) {
        // The window's text, then the cause and its fix as the window finds it.
        printErr(QStringLiteral("%1: %2").arg(failure.port, failure.text));
        const OpenDiagnosis diagnosis = diagnoseOpenFailure(failure.port);
        if (!diagnosis.text.isEmpty())
            printErr(diagnosis.text);
        return ExitPort;
    } catch (const TorvikError &error) {
        // A file that cannot be written, a value that cannot be converted.
        printErr(error.text());
        return ExitUsage;
    }
}

} // namespace CommandLine
