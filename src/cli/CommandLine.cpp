/*
 * Turns the program's words into an Invocation, runs the chosen command and gives the exit code.
 * parse() first splits the words into options and positionals, answers help and version at once,
 * then holds what is left against the command's row in the table. It reports a misuse by throwing
 * the Failure that usage() builds; run() catches it, so a refused command line and a finished
 * command both end in Console::close(). drawsPdf() is a separate, lighter scan of the same words
 * that finds the command without parsing the rest.
 */
#include "CommandLine.h"

#include "Backups.h"
#include "BuildSettings.h"
#include "CommandSpec.h"
#include "Console.h"
#include "Errors.h"
#include "Invocation.h"
#include "Journal.h"
#include "SetCommand.h"
#include "TrafficLog.h"
#include "commands/Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace CommandLine {
namespace {

// Only builds the failure; callers write "throw usage(...)", so the throw stays visible where the
// flow ends. The hint is appended after the caller has filled in its own %1 places.
Failure usage(const QString &text)
{
    return {ExitUsage, text + QCoreApplication::translate("Cli", " (torvik-cli --help tells more)")};
}

// Seconds above 0 and up to an hour, as --timeout and --wait take them.
int parseSeconds(const QString &option, const QString &text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > 3600)
        throw usage(QCoreApplication::translate("Cli", "--%1 wants seconds above 0 and up to 3600, not '%2'")
                        .arg(option, text));
    // Rounds to the nearest millisecond: 2.5 gives 2500. A tiny value such as 0.0001 would round
    // to 0, so the result is raised to 1 and is never 0 or negative.
    return std::max(1, int(seconds * 1000 + 0.5));
}

// Asks only for the form of a number, not its range: "0" and "-5" pass here and are refused later
// by parseSeconds().
bool isNumber(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// A journal URL is checked before the controller is asked: a malformed one
// would otherwise be found only after the backup, and the write go on
// unrecorded. A password is refused wherever it stands, and never echoed.
void checkJournal(const QString &journal)
{
    static const QRegularExpression password(QStringLiteral("(^[A-Za-z][A-Za-z0-9+.-]*://[^/@]*:[^/@]*@)|"
                                                            "([?&;]password=)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (password.match(journal).hasMatch())
        throw usage(QCoreApplication::translate("Cli", "the journal URL must not carry a password; put it in "
                                                       "~/.pgpass or PGPASSWORD"));
    // The parsed location is dropped, since only its errors matter here. They are rethrown as
    // usage failures and so end with ExitUsage like other bad options.
    try {
        JournalLocation::parse(journal);
    } catch (const JournalError &error) {
        throw usage(error.text());
    }
}

// One option as given: its name, its value and the --port it follows.
struct Given {
    QString name;
    QString value;
    // A --port's own entry does not count itself: --port A --label x --port B --label y stores 0,
    // 1, 1, 2. A label's count less one is therefore the index of its port.
    int afterPort; // the number of --port before it
};

} // namespace

// Gives nullopt with result.printed set once help or version is written; misuse leaves by
// exception, not through result. The order of the steps matters: help and version are answered
// before a command is required, and the target is settled before positional arguments are counted.
std::optional<Invocation> parse(const QStringList &arguments, Console &console, Result &result)
{
    // The option and positional words, each option's value taken by the table.
    std::vector<Given> given;
    QStringList positional;
    bool help = false;
    bool version = false;
    int portsSeen = 0;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        // After "--" even words with a dash are positional, and a lone "-" is positional anywhere.
        if (optionsEnded || !word.startsWith(u'-') || word == u"-") {
            positional << word;
            continue;
        }
        if (word == u"--") {
            optionsEnded = true;
            continue;
        }
        // Only noted here, as the command's name may still follow: --help NAME and NAME --help
        // come out the same.
        if (word == u"-h" || word == u"--help") {
            help = true;
            continue;
        }
        if (word == u"-v" || word == u"--version") {
            version = true;
            continue;
        }
        if (!word.startsWith(QLatin1String("--")))
            throw usage(QCoreApplication::translate("Cli", "Unknown option '%1'.").arg(word.mid(1)));
        // Splits at the first "=": for --port=X equals is 6 and mid(2, 4) gives "port". A later
        // "=" stays in the value. Without one, the length -1 takes the rest of the word.
        const qsizetype equals = word.indexOf(u'=');
        const QString name = word.mid(2, equals < 0 ? -1 : equals - 2);
        const OptionSpec *spec = nullptr;
        for (const auto *rows : {&generalOptions(), &targetOptions()})
            for (const OptionSpec &o : *rows)
                if (name == QLatin1String(o.name))
                    spec = &o;
        // The command may not be known yet, so an option of any command is accepted here and held
        // against the chosen one further down. The first row with the name decides whether a value
        // follows, so an option shared by several commands must take its value the same way in
        // each.
        for (const CommandSpec &c : commands())
            if (!spec)
                spec = c.option(name);
        if (!spec)
            throw usage(QCoreApplication::translate("Cli", "Unknown option '%1'.").arg(name));
        // spec->value has three forms: null for a switch, a text starting with "[" for an optional
        // value, anything else for a required one.
        QString value;
        if (equals >= 0) {
            if (!spec->value)
                throw usage(QCoreApplication::translate("Cli", "Unexpected value after '--%1'.").arg(name));
            value = word.mid(equals + 1);
        } else if (spec->value && spec->value[0] != '[') {
            // The next word is the value whatever it looks like, even with a leading dash.
            if (i + 1 >= arguments.size())
                throw usage(QCoreApplication::translate("Cli", "Missing value after '--%1'.").arg(name));
            value = arguments.at(++i);
        } else if (spec->value && i + 1 < arguments.size() && isNumber(arguments.at(i + 1))) {
            // An optional value: --wait 30 (a number), else --wait alone.
            value = arguments.at(++i);
        }
        given.push_back({name, value, portsSeen});
        if (name == u"port")
            ++portsSeen;
    }
    // Gives the values in the order given. A switch adds an empty string for each time it stands,
    // so the size of the list counts occurrences and isSet() works for switches and valued options
    // alike.
    const auto values = [&given](QStringView name) {
        QStringList found;
        for (const Given &g : given)
            if (g.name == name)
                found << g.value;
        return found;
    };
    const auto isSet = [&](QStringView name) { return !values(name).isEmpty(); };

    // help COMMAND and COMMAND --help: that command's own help.
    const bool helpWord = !positional.isEmpty() && positional.constFirst() == u"help";
    // With the word removed, "help NAME" and "NAME --help" both leave NAME first, and one branch
    // serves both.
    if (helpWord)
        positional.removeFirst();
    if (help || helpWord) {
        result.printed = true;
        if (!positional.isEmpty()) {
            const QString &name = positional.constFirst();
            if (name == u"keys") {
                console.data((QCoreApplication::translate("Cli", "Profile keys (section, key, field, range, default), "
                                                                 "for torvik-cli set:\n\n") +
                              QCoreApplication::translate("Cli", "A list (a range with items) takes one of its items as "
                                                                 "the window shows it (WD=700C; a speed\nlimit by its "
                                                                 "km/h: pas.SL=25) or #N, the item number the file "
                                                                 "stores (pas.SL=#11).\n\n") +
                              keyTable().join(u'\n') + u'\n')
                                 .toUtf8());
                return std::nullopt;
            }
            const CommandSpec *command = findCommand(name);
            if (!command)
                throw usage(QCoreApplication::translate("Cli", "unknown command '%1'").arg(name));
            console.data(command->help().toUtf8());
            return std::nullopt;
        }
        console.data(programHelp().toUtf8() + '\n');
        console.data((QCoreApplication::translate("Cli", "Backup folder: ") + QDir::toNativeSeparators(Backups::folder()) +
                      u'\n' + QCoreApplication::translate("Cli", "Journal: ") +
                      JournalLocation::standard().describe() + u'\n')
                         .toUtf8());
        return std::nullopt;
    }
    if (version) {
        result.printed = true;
        console.data("torvik-cli " TORVIK_VERSION "\n");
        return std::nullopt;
    }

    if (positional.isEmpty())
        throw usage(QCoreApplication::translate("Cli", "no command given"));
    Invocation o;
    // Taking the name off leaves only the command's own arguments in positional, which the counts
    // below rely on.
    const QString name = positional.takeFirst();
    o.command = findCommand(name);
    if (!o.command)
        throw usage(QCoreApplication::translate("Cli", "unknown command '%1'").arg(name));
    const CommandSpec &c = *o.command;
    // --port and --demo pass here for every command, since the target checks below judge them with
    // a message of their own. --wait has no such exemption: the command itself must take it.
    for (const Given &g : given) {
        const bool general = std::any_of(generalOptions().begin(), generalOptions().end(),
                                         [&g](const OptionSpec &s) { return g.name == QLatin1String(s.name); });
        if (!general && g.name != u"port" && g.name != u"demo" && !c.takes(g.name))
            throw usage(QCoreApplication::translate("Cli", "%1 does not take --%2").arg(name, g.name));
    }
    // An option that takes one value is given once: a second one would
    // otherwise win silently. write and verify take several ports, each
    // controller in turn, and a --label after each.
    const QStringList ports = values(u"port");
    if (!c.severalPorts && ports.size() > 1)
        throw usage(QCoreApplication::translate("Cli", "--port is given more than once"));
    // Counts only ports given as options; TORVIK_PORT is looked at later and supplies a single
    // port.
    if (isSet(u"parallel") && ports.size() < 2)
        throw usage(QCoreApplication::translate("Cli", "--parallel wants two or more --port"));
    // Switches may be repeated without harm. --label is left out because its count depends on the
    // ports, and --lang is checked separately as it belongs to the general options.
    for (const OptionSpec &single : c.options) {
        const QLatin1String option(single.name);
        if (!single.value || option == QLatin1String("label"))
            continue;
        if (values(QString(option)).size() > 1)
            throw usage(QCoreApplication::translate("Cli", "--%1 is given more than once").arg(option));
    }
    if (values(u"lang").size() > 1)
        throw usage(QCoreApplication::translate("Cli", "--%1 is given more than once").arg(QStringLiteral("lang")));
    for (const QString &port : ports)
        o.ports.push_back({port, {}});
    const QStringList labels = values(u"label");
    if (ports.size() > 1 && !labels.isEmpty()) {
        // Each controller its own label: --port A --label A-1 --port B --label B-1.
        std::vector<int> perPort(ports.size(), 0);
        // Example: --port A --port B --label x counts 0 for A and 1 for B, and the loop below
        // refuses A with "A has 0".
        for (const Given &g : given) {
            if (g.name != u"label")
                continue;
            // Must come before the indexing, where a count of 0 would give index -1.
            if (g.afterPort == 0)
                throw usage(QCoreApplication::translate("Cli", "with several --port, each --port takes its own "
                                                               "--label after it"));
            ++perPort[std::size_t(g.afterPort - 1)];
            o.ports[std::size_t(g.afterPort - 1)].label = g.value;
        }
        // A second label after the same port has overwritten the first above, but its count of 2
        // is refused here, so no label is lost silently.
        for (std::size_t n = 0; n < perPort.size(); ++n)
            if (perPort[n] != 1)
                throw usage(QCoreApplication::translate("Cli", "with several --port, each --port takes its own "
                                                               "--label after it (%1 has %2)")
                                .arg(ports.at(qsizetype(n)))
                                .arg(perPort[n]));
    } else if (labels.size() > 1) {
        throw usage(QCoreApplication::translate("Cli", "--%1 is given more than once").arg(QStringLiteral("label")));
    } else {
        // With one port or none the label is the invocation's, and the ports' own labels stay
        // empty. Several ports without a label also come here and leave it empty.
        o.label = labels.value(0);
    }

    o.arguments = positional;
    o.demo = isSet(u"demo");
    o.json = isSet(u"json");
    o.quiet = isSet(u"quiet");
    o.parallel = isSet(u"parallel");
    // Verification is on unless it is switched off.
    o.verify = !isSet(u"no-verify");
    o.strict = isSet(u"strict");
    o.force = isSet(u"force");
    o.csv = isSet(u"csv");
    if (isSet(u"timeout"))
        o.timeoutMs = parseSeconds(QStringLiteral("timeout"), values(u"timeout").constFirst());
    if (isSet(u"wait")) {
        const QString wait = values(u"wait").constFirst();
        // -1 marks --wait without a number. It cannot be mistaken for a given time, as
        // parseSeconds() gives at least 1.
        o.waitMs = wait.isEmpty() ? -1 : parseSeconds(QStringLiteral("wait"), wait);
    }
    // value(0) gives an empty string when the option is absent, so from here on an option left out
    // and one given as empty are the same.
    o.output = values(u"output").value(0);
    o.backup = values(u"backup").value(0);
    o.log = values(u"log").value(0);
    o.pack = values(u"pack").value(0);
    o.region = values(u"region").value(0);
    o.journal = values(u"journal").value(0);
    o.operatorName = values(u"operator").value(0);
    o.since = values(u"since").value(0);
    o.limit = values(u"limit").value(0);
    o.language = values(u"lang").value(0);
    // run() has already set the mode from --json alone; this adds --quiet.
    console.setMode(o.quiet, o.json);

    // TORVIK_PORT stands for --port where neither --port nor --demo is given
    // (diff with OTHER.el compares two files and takes no port).
    const QString portFromEnvironment = qEnvironmentVariable("TORVIK_PORT");
    // Stands before the target checks, which ask talksToController() again. Commands with
    // Target::None are skipped, or the variable alone would make them fail the next check. With
    // c.files of 1, two arguments mean a comparison of files, and the variable is ignored.
    if (!o.talksToController() && !portFromEnvironment.isEmpty() && c.target != Target::None &&
        !(c.target == Target::ControllerOrFile && o.arguments.size() > c.files))
        o.ports = {{portFromEnvironment, {}}};

    if (c.target == Target::None && o.talksToController())
        throw usage(QCoreApplication::translate("Cli", "%1 takes neither --port nor --demo").arg(name));
    if (o.ports.size() > 1 && !o.backup.isEmpty())
        throw usage(QCoreApplication::translate("Cli", "--backup names one file; with several ports each backup goes "
                                                       "to the backup folder"));
    if (o.demo && !o.ports.empty())
        throw usage(QCoreApplication::translate("Cli", "give either --port or --demo, not both"));
    if (c.target == Target::Controller && !o.talksToController())
        throw usage(QCoreApplication::translate("Cli", "%1 needs --port DEVICE or --demo").arg(name));
    // FileAndSettings is -1, a marker and not a count, so this must return before the arithmetic
    // below. There is no upper limit: each further argument is one more setting.
    if (c.files == FileAndSettings) {
        if (o.arguments.size() < 2)
            throw usage(QCoreApplication::translate("Cli", "%1 needs FILE.el and KEY=VALUE").arg(name));
        return o;
    }
    // Without a controller the other file takes its place as one more argument: with c.files of 1,
    // one argument is wanted beside --port or --demo and two without them.
    const bool fileTarget = c.target == Target::ControllerOrFile && !o.talksToController();
    const int wanted = c.files + (fileTarget ? 1 : 0);
    if (o.arguments.size() < wanted)
        throw usage(fileTarget ? QCoreApplication::translate("Cli", "%1 needs FILE.el and --port DEVICE, --demo or "
                                                                    "OTHER.el")
                                     .arg(name)
                               : QCoreApplication::translate("Cli", "%1 needs %2").arg(name, QLatin1String(c.argument)));
    if (o.arguments.size() > wanted + c.optionalArguments)
        throw usage(QCoreApplication::translate("Cli", "unexpected argument '%1'").arg(o.arguments.at(wanted)));
    if (!o.journal.isEmpty())
        checkJournal(o.journal);
    // --backup names a new file: an existing one (the input profile, say) is
    // refused before anything is read or sent, unless --force; what is not a
    // regular file never is replaced.
    if (!o.backup.isEmpty()) {
        const QFileInfo backupFile(o.backup);
        // exists() follows a link and is false when its target is gone, so a dangling link is
        // noticed only through isSymLink().
        if (backupFile.exists() || backupFile.isSymLink()) {
            if (!o.force)
                throw usage(QCoreApplication::translate("Cli", "%1 exists; --backup names a new file (--force replaces "
                                                               "it)")
                                .arg(o.backup));
            // Reached only with --force: a folder, a device or a dangling link is refused even
            // then.
            if (!backupFile.isFile())
                throw usage(QCoreApplication::translate("Cli", "%1 is not a regular file and cannot take a backup")
                                .arg(o.backup));
        }
    }
    return o;
}

// Every path, from a refused command line to a finished command, goes through the one
// console.close() below, which is what gives the closing line or the JSON object.
int run(const QStringList &arguments, Console &console, const std::function<std::unique_ptr<SerialComm>()> &demo)
{
    // --json holds from the start, so that a usage error found while
    // parsing gives the object too.
    const QStringList words = arguments.mid(1);
    // A --json after "--" is a positional word and must not switch the mode, so only the words
    // before it are searched.
    const qsizetype end = words.indexOf(QStringLiteral("--"));
    console.setMode(false, words.mid(0, end < 0 ? words.size() : end).contains(QStringLiteral("--json")));
    Result result;
    QString commandName;
    std::optional<Invocation> invocation = [&]() -> std::optional<Invocation> {
        try {
            return parse(words, console, result);
        } catch (...) {
            // Catches everything parse() throws, so a refused line becomes a result to close.
            // commandName then stays empty.
            takeFailure(std::current_exception(), console, result);
            return std::nullopt;
        }
    }();
    if (invocation) {
        invocation->demoComm = demo;
        commandName = QLatin1String(invocation->command->name);
        QString error;
        // The log is opened before the command runs, so a path that cannot be written stops it
        // before it does anything.
        if (!invocation->log.isEmpty() && !TrafficLog::writeTo(invocation->log, &error)) {
            result.exitCode = ExitUsage;
            result.verdict = Result::Verdict::Failed;
            result.summary = QCoreApplication::translate("Cli", "%1: cannot be written: %2").arg(invocation->log, error);
            console.error(result.summary);
        } else {
            result = invocation->command->run(*invocation, console);
        }
    }
    // If closing fails, a code above ExitUsage is kept as the more telling one; anything lower,
    // success included, becomes ExitUsage.
    const bool closed = console.close(result, commandName);
    // A result that did not reach standard output (a full disk, a closed
    // pipe) is a failure, never a success with nothing written.
    if (!closed)
        return result.exitCode > ExitUsage ? result.exitCode : int(ExitUsage);
    return result.exitCode;
}

int run(const QStringList &arguments)
{
    Console console;
    return run(arguments, console);
}

// Never throws: an unknown command, or none at all, gives false and is left for parse() to report.
bool drawsPdf(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        if (word == u"--")
            return false;
        if (!word.startsWith(u'-')) {
            const CommandSpec *command = findCommand(word);
            return command && command->drawsPdf;
        }
        // Skips an option's separate value so that it is not taken for the command: in "--lang de
        // sheet" the word "de" is passed over and "sheet" is looked up. --lang=de carries its
        // value within, so nothing is skipped.
        if (!word.contains(u'=') && takesValue(word.mid(2)))
            ++i;
    }
    return false;
}

} // namespace CommandLine
