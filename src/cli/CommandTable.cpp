/*
 * Holds the command line of torvik-cli as tables and derives name lookups and help texts from
 * them. commands() ties each command name to its texts, target, arguments, option rows and the
 * function behind it; two smaller tables hold the options that choose a target and those that
 * belong to no command. usage() turns a row into a one-line synopsis, wrapped() breaks that into
 * lines, and help() and programHelp() join it with optionRows() and the exit code texts. The
 * tables keep untranslated literals and the lookup happens whenever text is built, so help follows
 * the translators installed at that moment.
 */
#include "CommandSpec.h"

#include "commands/Commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace CommandLine {
namespace {

// Rows several commands share.
constexpr OptionSpec Timeout{"timeout", "SECONDS",
                             QT_TRANSLATE_NOOP("Cli", "Bound of each exchange with the controller (default 5).\n"
                                                      "The identity is asked for every 0.66 s until then.")};
// QT_TRANSLATE_NOOP only marks the literal for extraction; tr() looks it up later, and the context
// "Cli" must be the same in both places. The line breaks are part of the text looked up, so moving
// one leaves an existing translation unmatched. They are layout as well: optionRows() starts a new
// help line at each.
constexpr OptionSpec Log{"log", "FILE",
                         QT_TRANSLATE_NOOP("Cli", "Appends every frame sent and received and every change\n"
                                                  "of the pending operation to FILE, as the window does.")};
// A null value makes the option a flag: optionRows() and usage() print the bare name, and
// takesValue() answers false for it.
constexpr OptionSpec Quiet{"quiet", nullptr,
                           QT_TRANSLATE_NOOP("Cli", "Only errors: no steps, no results, no OK line; a\n"
                                                    "FAILED or DIFFERENT line still ends standard output.")};
// The row for verify and diff. write has its own row of this name, because a check warning stops
// it too. Both have to stay flags, since takesValue() goes by the first row it finds under a name.
constexpr OptionSpec Strict{"strict", nullptr,
                            QT_TRANSLATE_NOOP("Cli", "A profile value that loading changes (out of range,\n"
                                                     "missing, not a number) is an error; nothing is sent.")};
// The bracket is not just for show: takesValue() reads a value text that starts with '[' as
// optional and answers false. In a usage line the row becomes "[--wait [SECONDS]]".
constexpr OptionSpec Wait{"wait", "[SECONDS]",
                          QT_TRANSLATE_NOOP("Cli", "Waits until the port appears (the cable plugged in),\n"
                                                   "saying so while it waits; at most SECONDS when given.")};
constexpr OptionSpec JournalOption{"journal", "URL",
                             QT_TRANSLATE_NOOP("Cli", "The journal: postgresql://user@host[:port]/dbname or a\n"
                                                      "SQLite file.")};
// usage() recognizes this row by the text "parallel" and leaves it out where the port group
// already shows it. Under another name it would appear twice in the usage of write and verify.
constexpr OptionSpec Parallel{"parallel", nullptr,
                              QT_TRANSLATE_NOOP("Cli", "With several --port, all controllers at once.")};
// Worded for check, as is the region row; write describes the same two options in rows of its own.
constexpr OptionSpec Pack{"pack", "CELLS-CHEM",
                          QT_TRANSLATE_NOOP("Cli", "The battery pack (13S-li-ion, 16S-lifepo4, 24S-lead-acid,\n"
                                                   "none); default: the window's choice.")};
constexpr OptionSpec Region{"region", "REGION",
                            QT_TRANSLATE_NOOP("Cli", "eu, uk, us-class1, us-class2, us-class3 or none;\n"
                                                     "default: the window's choice.")};

// help() adds this after the codes of each command whose target is not None. Those rows therefore
// list at most 0 and 1 and leave 2 to 4 to this text, while rows without a target state 2
// themselves. The closing line break lets the next code follow directly.
const char *const TalkExits = QT_TRANSLATE_NOOP("Cli", R"(  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
)");

// Kept apart from the codes above because programHelp() has its own wording for 0 to 4 and needs
// just this last entry.
const char *const StopExit = QT_TRANSLATE_NOOP("Cli", R"(  5  stopped by SIGINT (Ctrl+C), SIGTERM or SIGHUP: no frame after it,
     the exchange in flight answered or timed out, and what was done
     reported; a second signal ends at once
)");

// Describes what Console::close() writes: the prefixes and the values of "result" have to change
// there and here together. help() picks this text or the plain one by takesJson(); programHelp()
// uses this one.
const char *const ClosingText = QT_TRANSLATE_NOOP("Cli", R"(The last line on standard output says how the command ended:
"OK: ...", "DIFFERENT: ..." or "FAILED: ..."; with --json, the object's
"result" ("ok", "different", "failed"), "exitCode" and "message" say it.
)");
// The same for a command that takes no --json.
const char *const PlainClosingText = QT_TRANSLATE_NOOP("Cli", R"(The last line on standard output says how the command ended:
"OK: ...", "DIFFERENT: ..." or "FAILED: ...".
)");

// Null or empty text gives an empty string without a lookup. The text passed in has to be one
// marked with the context "Cli"; for any other, translate() finds no entry and returns it as it
// is.
QString tr(const char *text) { return text && *text ? QCoreApplication::translate("Cli", text) : QString(); }

// "  --timeout SECONDS  Bound of each ..." with the help's further lines
// beneath its first.
QString optionRows(const std::vector<OptionSpec> &options)
{
    // A fixed column, not one measured from the rows, so that separate calls line up:
    // programHelp() joins the output of three of them into one list.
    constexpr int Column = 21;
    QString rows;
    for (const OptionSpec &option : options) {
        // Names are stored without dashes; the "--" is added here and in usage(), and the lookups
        // by name expect it to be gone.
        QString head = QStringLiteral("  --") + QLatin1String(option.name);
        if (option.value)
            head += u' ' + QLatin1String(option.value);
        // split() returns at least one element even for an empty text, so constFirst() has a line
        // to return for an option without help.
        const QStringList lines = tr(option.help).split(u'\n');
        // At least two spaces have to remain between head and help. "  --timeout SECONDS" has 19
        // characters, 19 + 1 is below 21, and it is padded to 21. A head of 20 would leave one
        // space, so it gets a line to itself and the help starts beneath it.
        if (head.size() + 1 >= Column)
            rows += head + u'\n' + QString(Column, u' ') + lines.constFirst() + u'\n';
        else
            rows += head.leftJustified(Column) + lines.constFirst() + u'\n';
        // From 1, as the first line already stands beside or beneath the head.
        for (qsizetype i = 1; i < lines.size(); ++i)
            rows += QString(Column, u' ') + lines.at(i) + u'\n';
    }
    return rows;
}

// A usage line wrapped at 100 columns, continued six spaces in.
QString wrapped(const QString &usage, int indent)
{
    // Works in two passes: the words are first gathered into groups that must not be split, then
    // the groups are laid out on lines. `text` holds the finished lines and `line` the one being
    // filled.
    QString text;
    QString line = QString(indent, u' ');
    const QStringList words = usage.split(u' ');
    QString pending;
    // Bracketed groups stay whole: "[--backup FILE.el]".
    QStringList groups;
    // Open brackets, round and square counted together. A word ends a group when the count is back
    // at zero: "[--backup" gives 1 and "FILE.el]" brings it to 0, so the two become one group.
    // "(--port DEVICE... [--parallel] | --demo)" stays whole too, because "[--parallel]" opens and
    // closes within one word and leaves the count at 1.
    int depth = 0;
    for (const QString &word : words) {
        pending += (pending.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        // A word may close more than it opens: in "[--wait [SECONDS]]" the second word counts 1 -
        // 2, which takes the depth from 1 to 0.
        depth += int(word.count(u'[') + word.count(u'(')) - int(word.count(u']') + word.count(u')'));
        if (depth <= 0) {
            groups << pending;
            pending.clear();
            // A surplus closing bracket would leave a negative depth, and the next opening one
            // would then count as balanced and be cut from its value.
            depth = 0;
        }
    }
    // A bracket that is never closed keeps collecting to the end; what was collected becomes the
    // last group, so no word is lost.
    if (!pending.isEmpty())
        groups << pending;
    for (const QString &group : groups) {
        // The 1 is the space before the group: a line of 59 characters takes a group of 40 and
        // ends at exactly 100, one of 60 does not. The first test lets a group longer than the
        // limit stand on a line of its own instead of leaving a blank line before it.
        if (line.trimmed().size() > 0 && line.size() + 1 + group.size() > 100) {
            text += line + u'\n';
            // Nothing but the indent, which the trimmed() tests take for an empty line, so the
            // group that follows gets no extra space. help() passes 0 and continues at column 6;
            // programHelp() passes 2 and continues at 8.
            line = QString(indent + 6, u' ');
        } else if (!line.trimmed().isEmpty()) {
            line += u' ';
        }
        line += group;
    }
    // The line in progress has not been added yet. The result ends in a line break, which help()
    // trims off because its pattern brings its own.
    return text + line + u'\n';
}

} // namespace

// Options that stand in no command's row: CommandSpec::option() does not find them, takesValue()
// looks here first, and a command's help does not list them. programHelp() shows them at the end
// of its option list.
const std::vector<OptionSpec> &generalOptions()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid; C++ guards the initialization against concurrent first calls. Translators may be
    // installed after that, as the rows hold source texts.
    static const std::vector<OptionSpec> rows{
        {"lang", "CODE",
         QT_TRANSLATE_NOOP("Cli", "The language of messages and help (en, de); by default\n"
                                  "the window's choice, else the system's.")},
        {"help", nullptr, QT_TRANSLATE_NOOP("Cli", "This help; after a command, that command's help (-h).")},
        {"version", nullptr, QT_TRANSLATE_NOOP("Cli", "The version (-v).")},
    };
    return rows;
}

// The rows that help() puts before a command's own when its target is not None. usage() spells
// --port and --demo out by hand instead of reading them here, so a change of name or value text
// has to be made in both places.
const std::vector<OptionSpec> &targetOptions()
{
    static const std::vector<OptionSpec> rows{
        {"port", "DEVICE",
         QT_TRANSLATE_NOOP("Cli", "The serial port: a name (ttyUSB0) or a path (/dev/rfcomm0);\n"
                                  "TORVIK_PORT gives it when neither --port nor --demo is.")},
        {"demo", nullptr, QT_TRANSLATE_NOOP("Cli", "The built-in simulated controller instead of a port.")},
    };
    return rows;
}

// The order of the rows is the order of the program's help. Names have to be unique, as
// findCommand() stops at the first match. An option name used in several rows must take a value in
// all of them or in none, because takesValue() asks without knowing the command: "output" means
// FILE.el in one row and FILE.pdf in another, which is fine.
const std::vector<CommandSpec> &commands()
{
    // Values are matched to members by position, and neighbours of the same type can be swapped
    // without a compile error. The first three texts are name, summary and long text: the summary
    // has no line break at its end, or programHelp() would print a line of bare spaces, while the
    // long text and the exit codes need theirs because help() continues right after them. Further
    // on come the arguments with their caption, then the optional ones with theirs: explain has 0
    // and "", then 1 and "KEY".
    static const std::vector<CommandSpec> table{
        {"ports",
         QT_TRANSLATE_NOOP("Cli", "The serial ports the window's port list offers, one a line, with\n"
                                  "their description where known."),
         QT_TRANSLATE_NOOP("Cli", "The serial ports the system reports, one a line: the name, a tab and what is\n"
                                  "known about the port (description, manufacturer, USB vendor:product, serial).\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, or standard output cannot be written\n"),
         Target::None, 0, "", 0, "", false, false,
         {{"json", nullptr, QT_TRANSLATE_NOOP("Cli", "One JSON object: the result and the ports.")}, Quiet},
         &ports},
        {"info", QT_TRANSLATE_NOOP("Cli", "The controller's identity."),
         QT_TRANSLATE_NOOP("Cli", "The controller's identity, one \"Label: value\" line each, with the window's\n"
                                  "labels.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  done\n"), Target::Controller, 0, "", 0, "", false, false,
         {Timeout, Wait, Log,
          {"json", nullptr,
           QT_TRANSLATE_NOOP("Cli", "One JSON object: the result, the port and the identity\n"
                                    "(maxCurrent a number, nominalVoltage its code and text).")},
          Quiet},
         &info},
        {"read", QT_TRANSLATE_NOOP("Cli", "Reads the three blocks into a profile, on standard output or in FILE.el."),
         QT_TRANSLATE_NOOP("Cli", "Reads the three blocks into a profile (42 keys, CR LF line ends), on\n"
                                  "standard output or in FILE.el; an existing file keeps its other lines.\n"
                                  "With the profile on standard output, the OK line goes to standard error\n"
                                  "when that is a terminal.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  done\n"), Target::Controller, 0, "", 0, "", false, false,
         {{"output", "FILE.el", QT_TRANSLATE_NOOP("Cli", "The file to write the profile to.")}, Timeout, Wait, Log,
          {"json", nullptr,
           QT_TRANSLATE_NOOP("Cli", "One JSON object: the result, the port, the identity and\n"
                                    "the settings by section and key (a list's value as its\n"
                                    "code and its text) instead of the profile.")},
          Quiet},
         &read},
        {"write",
         QT_TRANSLATE_NOOP("Cli", "Saves what the controller holds as a backup, writes the profile block\n"
                                  "by block, reads it back and compares it field by field. The write is\n"
                                  "recorded in the journal. Several --port: each controller in turn."),
         QT_TRANSLATE_NOOP("Cli", "Checks the profile against the controller, saves what the controller holds\n"
                                  "as a backup (its path printed as \"backup: PATH\"), writes Basic, Pedal\n"
                                  "Assist and Throttle, each after the controller accepted the one before,\n"
                                  "then reads them back and prints each field that differs: block, field, key,\n"
                                  "written, read. A profile that loading changes (a value out of range,\n"
                                  "missing or no item) is refused, each change named, and nothing is sent;\n"
                                  "so is one whose check finds an error, and one with a value the controller\n"
                                  "would refuse (a cut-off its nominal voltage does not allow). The write is\n"
                                  "recorded in the journal.\n"
                                  "When a write stops after the controller accepted a block, standard error\n"
                                  "says what it now holds (each block accepted, refused with its code, or not\n"
                                  "sent), where the backup is and the command that restores it.\n"
                                  "Several --port: each controller in turn (all at once with --parallel),\n"
                                  "then a table of port, identity, backup and result; the exit code is the\n"
                                  "highest of them. A --label after a --port labels that controller.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  written, and read back equal\n"
                                  "  1  the read-back differs, the controller rejected a block, or the check\n"
                                  "     found an error (nothing sent)\n"),
         Target::Controller, 1, "FILE.el", 0, "", true, false,
         {{"backup", "FILE.el", QT_TRANSLATE_NOOP("Cli", "The new file for the backup, instead of the backup folder.")},
          {"force", nullptr,
           QT_TRANSLATE_NOOP("Cli", "Send a profile that loading changes, as loaded, or whose\n"
                                    "check finds errors; --backup may replace an existing\n"
                                    "regular file.")},
          {"no-verify", nullptr, QT_TRANSLATE_NOOP("Cli", "No read-back.")},
          {"strict", nullptr,
           QT_TRANSLATE_NOOP("Cli", "A profile value that loading changes (out of range,\n"
                                    "missing, not a number) is an error; nothing is sent;\n"
                                    "a check warning stops the write too.")},
          {"pack", "CELLS-CHEM",
           QT_TRANSLATE_NOOP("Cli", "The battery pack for the check (13S-li-ion, 16S-lifepo4,\n"
                                    "24S-lead-acid, none); default: the window's choice.")},
          {"region", "REGION",
           QT_TRANSLATE_NOOP("Cli", "The region for the check (eu, uk, us-class1, us-class2,\n"
                                    "us-class3, none); default: the window's choice.")},
          {"label", "TEXT",
           QT_TRANSLATE_NOOP("Cli", "The bike's label for the journal and the backup's name;\n"
                                    "after a --port, that controller's label.")},
          {"operator", "NAME", QT_TRANSLATE_NOOP("Cli", "Who did the write, for the journal.")}, JournalOption, Parallel,
          Timeout, Wait, Log,
          {"json", nullptr,
           QT_TRANSLATE_NOOP("Cli", "One JSON object: the result, the port, the identity, the\n"
                                    "backup, the findings, the differences and, after a\n"
                                    "stopped write, each block's state and the restore command.")},
          Quiet},
         &write},
        {"verify", QT_TRANSLATE_NOOP("Cli", "Compares what the controller holds with the profile."),
         QT_TRANSLATE_NOOP("Cli", "Reads the three blocks and prints each field in which the controller differs\n"
                                  "from FILE.el: block, field, key, file, controller. A profile that loading\n"
                                  "changes is refused, each change named, before the controller is asked.\n"
                                  "Several --port: each controller in turn (all at once with --parallel),\n"
                                  "then a table of port, identity, backup and result.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  equal\n  1  a field differs\n"), Target::Controller, 1, "FILE.el", 0, "",
         true, false,
         {{"force", nullptr, QT_TRANSLATE_NOOP("Cli", "Compare with a profile that loading changes, as loaded.")},
          Strict, Parallel, Timeout, Wait, Log,
          {"json", nullptr,
           QT_TRANSLATE_NOOP("Cli", "One JSON object: the result, the port, the identity and\n"
                                    "the differences.")},
          Quiet},
         &verify},
        {"diff",
         QT_TRANSLATE_NOOP("Cli", "The fields that differ: block, field, profile key and both values,\n"
                                  "separated by tabs."),
         QT_TRANSLATE_NOOP("Cli", "The fields in which FILE.el differs from the controller or from OTHER.el,\n"
                                  "one a line: block, field, key and both values, separated by tabs; list\n"
                                  "fields by their text.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  equal\n  1  a field differs\n"), Target::ControllerOrFile, 1, "FILE.el", 0,
         "", false, false,
         {Strict, Timeout, Log,
          {"json", nullptr,
           QT_TRANSLATE_NOOP("Cli", "One JSON object: the result, both sides and the\n"
                                    "differences.")},
          Quiet},
         &diff},
        {"check",
         QT_TRANSLATE_NOOP("Cli", "Checks the profile's settings against each other and, when given, the\n"
                                  "controller's identity, the battery pack and a region's rules: one\n"
                                  "finding a line (severity, rule, keys, message), separated by tabs."),
         QT_TRANSLATE_NOOP("Cli", "Checks the profile's settings against each other and, when given, the\n"
                                  "controller's identity, the battery pack and a region's rules for an\n"
                                  "electrically assisted bicycle: one finding a line (severity, rule, keys,\n"
                                  "message), separated by tabs. Regional findings are not legal advice.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  no error found\n  1  an error found\n"), Target::OptionalController, 1,
         "FILE.el", 0, "", false, false,
         {Pack, Region, Timeout, Log, {"json", nullptr, QT_TRANSLATE_NOOP("Cli", "The findings as JSON.")}},
         &check},
        {"explain",
         QT_TRANSLATE_NOOP("Cli", "What each setting means, its unit, range and default; KEY is a\n"
                                  "profile key (LC, pas.SL), a caption (Stop Delay) or a field name."),
         QT_TRANSLATE_NOOP("Cli", "What every setting, or the one whose profile key (as set takes it: LC,\n"
                                  "pas.SL), caption or field name is KEY, means, with its unit, range and\n"
                                  "default.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, or no setting of that name\n"), Target::None, 0, "", 1,
         "KEY", false, false, {{"json", nullptr, QT_TRANSLATE_NOOP("Cli", "The explanations as JSON.")}}, &explain},
        {"history",
         QT_TRANSLATE_NOOP("Cli", "The journal's jobs, newest first: number, time, label, controller,\n"
                                  "result and the fields changed, separated by tabs."),
         QT_TRANSLATE_NOOP("Cli", "The journal's jobs, newest first, one a line: number, time, label,\n"
                                  "controller, result and the fields changed, separated by tabs.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, or a journal that cannot be read\n"), Target::None, 0, "",
         0, "", false, false,
         {{"label", "TEXT", QT_TRANSLATE_NOOP("Cli", "Only jobs whose label holds TEXT.")},
          {"since", "DATE", QT_TRANSLATE_NOOP("Cli", "Only jobs from this date (YYYY-MM-DD) on.")},
          {"limit", "N", QT_TRANSLATE_NOOP("Cli", "Only the newest N jobs.")},
          {"json", nullptr, QT_TRANSLATE_NOOP("Cli", "The jobs as JSON.")},
          {"csv", nullptr, QT_TRANSLATE_NOOP("Cli", "The jobs as CSV.")}, JournalOption},
         &history},
        {"sheet", QT_TRANSLATE_NOOP("Cli", "The setup sheet of a job as PDF."),
         QT_TRANSLATE_NOOP("Cli", "The setup sheet of job JOB as PDF, for the customer: the shop (as set in the\n"
                                  "window's File > Journal...), label, date, operator, the controller, what\n"
                                  "changed, the result and read-back, the check findings and a signature line;\n"
                                  "then every setting by block and the technician's details.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, no such job, or a file that cannot be read or written\n"),
         Target::None, 1, "JOB", 0, "", false, true,
         {{"output", "FILE.pdf", QT_TRANSLATE_NOOP("Cli", "The PDF file to write.")}, JournalOption, Quiet}, &sheet},
        {"set", QT_TRANSLATE_NOOP("Cli", "Changes keys of a profile in place, within the editor's ranges."),
         QT_TRANSLATE_NOOP("Cli", "Changes keys of the profile FILE.el in place, keeping every other line, the\n"
                                  "line ends and the encoding. VALUE is a whole number in the key's range; for\n"
                                  "a list, one of its items as the window shows it (WD=700C, SMM=\"By Motor\n"
                                  "Phase\", a speed limit by its km/h: pas.SL=25) or #N, the item number the\n"
                                  "file stores (pas.SL=#11). A key that two sections hold (SL, DA, SC) is\n"
                                  "written pas.SL or throttle.SL. Each change is printed before and after,\n"
                                  "a list's in the window's words with its number. Nothing is written unless\n"
                                  "every KEY=VALUE is good. torvik-cli help keys lists the keys.\n"),
         QT_TRANSLATE_NOOP("Cli", "  0  the keys are set\n"
                                  "  2  usage, an unknown key, a value out of range, or a file that\n"
                                  "     cannot be read or written; the file stays as it was\n"),
         Target::None, FileAndSettings, "FILE.el KEY=VALUE...", 0, "", false, false, {Quiet}, &set},
    };
    return table;
}

// Matches the whole name, case included, and returns null for an unknown one. "help" is such a
// name: programHelp() describes it, but it has no row. The pointer leads into the static table and
// stays valid until the program ends.
const CommandSpec *findCommand(QStringView name)
{
    for (const CommandSpec &command : commands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

// Looks among the command's own rows, for a name without its dashes. Null does not mean the option
// is unknown: port, demo, lang, help and version are in the other two tables.
const OptionSpec *CommandSpec::option(QStringView name) const
{
    for (const OptionSpec &o : options)
        if (name == QLatin1String(o.name))
            return &o;
    return nullptr;
}

// Tells whether an option must be followed by a value, whichever command it belongs to, so the
// question can be put before the command is known. "timeout" gives true; "json" (no value), "wait"
// (an optional one) and an unknown name give false.
bool takesValue(QStringView name)
{
    // Returns a pointer into the table it was given, not a copy; that holds because both tables
    // are static.
    const auto in = [&name](const std::vector<OptionSpec> &rows) -> const OptionSpec * {
        for (const OptionSpec &o : rows)
            if (name == QLatin1String(o.name))
                return &o;
        return nullptr;
    };
    const OptionSpec *found = in(generalOptions());
    if (!found)
        found = in(targetOptions());
    // Once a row is found, the remaining commands are passed over, so the earliest row decides.
    for (const CommandSpec &command : commands())
        if (!found)
            found = command.option(name);
    // The order matters: a flag's value is null and must be ruled out before its first character
    // is read.
    return found && found->value && found->value[0] != '[';
}

// One unwrapped line, the command name first. For diff it begins "diff FILE.el (--port DEVICE |
// --demo | OTHER.el) [--strict]". Round brackets hold a choice that must be made, square ones what
// may be left out, and wrapped() relies on both being balanced.
QString CommandSpec::usage() const
{
    QStringList words{QLatin1String(name)};
    const QLatin1String positional(argument);
    // An empty caption is skipped, as join() would otherwise leave two spaces in the line.
    const auto addPositional = [&] {
        if (!positional.isEmpty())
            words << positional;
    };
    // Decides where the file argument stands: after the port for Controller, before it for the two
    // kinds where the port is an alternative or optional.
    switch (target) {
    case Target::None: addPositional(); break;
    case Target::Controller:
        words << (severalPorts ? QStringLiteral("(--port DEVICE... [--parallel] | --demo)")
                               : QStringLiteral("(--port DEVICE | --demo)"));
        addPositional();
        break;
    // The second side of the comparison may be a controller or a file, so OTHER.el stands inside
    // the choice and not among the row's arguments.
    case Target::ControllerOrFile:
        addPositional();
        words << QStringLiteral("(--port DEVICE | --demo | OTHER.el)");
        break;
    case Target::OptionalController:
        addPositional();
        words << QStringLiteral("[--port DEVICE | --demo]");
        break;
    }
    if (optionalArguments > 0)
        words << u'[' + QLatin1String(optional) + u']';
    for (const OptionSpec &o : options) {
        // Already shown inside the port group above, where it makes sense only together with
        // several ports.
        if (severalPorts && QLatin1String(o.name) == QLatin1String("parallel"))
            continue;
        QString word = QStringLiteral("[--") + QLatin1String(o.name);
        if (o.value)
            word += u' ' + QLatin1String(o.value);
        words << word + u']';
    }
    return words.join(u' ');
}

// Joins usage, long text, closing-line text, options and exit codes, in that order. For verify the
// codes are 0 and 1 from its row, then 2 to 4 and 5 from the shared texts; for sheet they are the
// 0 and 2 of its row alone.
QString CommandSpec::help() const
{
    const bool controller = target != Target::None;
    // The three texts go into one arg() call, which replaces all markers in a single pass, so a
    // "%1" within an inserted text would stay as it is. `this->` is needed because the local
    // `text` hides the member.
    QString text = QCoreApplication::translate("Cli", "Usage: torvik-cli %1\n\n%2\n%3\n")
                       .arg(wrapped(usage(), 0).trimmed(), tr(this->text), tr(takesJson() ? ClosingText : PlainClosingText));
    // A copy, since the command's rows are appended and the shared target table must stay as it
    // is.
    std::vector<OptionSpec> shown;
    if (controller)
        shown = targetOptions();
    shown.insert(shown.end(), options.begin(), options.end());
    if (!shown.empty())
        text += QCoreApplication::translate("Cli", "Options:\n") + optionRows(shown) + u'\n';
    // The row's own codes come first, so that the numbers rise through the shared ones.
    text += QCoreApplication::translate("Cli", "Exit codes:\n") + tr(exits);
    if (controller)
        text += tr(TalkExits) + tr(StopExit);
    return text;
}

// Uses each command's summary, not its long text, and the options in three blocks: target, widely
// shared, general. An option added to a single command needs no change here, since its usage line
// is generated.
QString programHelp()
{
    QString text = QCoreApplication::translate("Cli", "Usage: torvik-cli COMMAND [OPTIONS]\n\n"
                                                      "Reads, writes and compares the settings of an electric-bicycle motor\n"
                                                      "controller over a serial port, without a window.\n\n"
                                                      "Commands:\n");
    for (const CommandSpec &command : commands()) {
        // Usage is indented by two and the summary beneath it by six; a wrapped usage line
        // continues at eight, which keeps it apart from the summary.
        text += wrapped(command.usage(), 2);
        for (const QString &line : tr(command.summary).split(u'\n'))
            text += QStringLiteral("      ") + line + u'\n';
    }
    // Written by hand because help is not a row of the table.
    text += QCoreApplication::translate("Cli", "  help [COMMAND | keys]\n"
                                               "      A command's usage, options and exit codes (also COMMAND --help), or\n"
                                               "      the profile keys with their ranges.\n");
    // The options most commands share; the others belong to one command or
    // a few, and its help lists them.
    text += u'\n' + QCoreApplication::translate("Cli", "Options:\n") + optionRows(targetOptions()) +
            optionRows({Timeout, Wait, Log, Quiet}) + optionRows(generalOptions());
    text += QCoreApplication::translate("Cli", "\nThe other options belong to one command or a few: torvik-cli help "
                                               "COMMAND\nlists them.\n\n");
    text += tr(ClosingText);
    // A list of its own in place of the rows' codes, as each number has to cover all commands
    // here. The raw string starts with a line break, which makes the blank line before the
    // heading.
    text += QCoreApplication::translate("Cli", R"(
Exit codes:
  0  done, and equal
  1  a difference (diff, verify, write's read-back), a rejection by the
     controller, or a check error (check; write sends nothing)
  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
)") + tr(StopExit);
    return text;
}

} // namespace CommandLine
