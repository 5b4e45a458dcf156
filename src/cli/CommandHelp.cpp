/*
 * Builds the help page of one torvik-cli command from a constant table, with a special page
 * listing the profile keys. A row holds only what is particular to its command; commandHelp()
 * searches the row's usage line for flags such as --demo, --strict, --quiet and --json and adds
 * the shared paragraphs that belong to them. The usage line therefore decides which options and
 * exit codes a page shows. Texts are stored as marked source strings and translated when a page is
 * built, not when the table is initialised.
 */
#include "CommandHelp.h"

#include "SetCommand.h"

#include <QCoreApplication>
#include <QStringList>

namespace CommandLine {
namespace {

// One command's own part of its page. All members must be set: a row that stops early leaves the
// rest null, and shown() reads the first character without a null test. Use "" for a part that has
// nothing to say.
struct Help {
    // Compared exactly and with case, so "write" finds its row and "Write" does not.
    const char *name;
    // Printed as it stands and never translated, because flags are looked up in it. Adding or
    // removing --demo, --strict, --quiet or --json here also changes the paragraphs of the page. A
    // longer usage carries its own line breaks and indentation.
    const char *usage;
    const char *text;
    // Only the options no shared paragraph covers. Repeating --port, --strict or --quiet here
    // would print it twice. set has "" because its one flag, --quiet, is shared.
    const char *options;
    // Rows whose usage has --demo list codes 0 and 1 at most, since 2 to 4 follow from TalkExits;
    // the other rows must give their own line for 2.
    const char *exits;
};

// QT_TRANSLATE_NOOP only marks the literal for the translation tools and leaves the pointer to the
// source text; shown() does the lookup, with the same "Cli" context. The line feed before the
// closing parenthesis belongs to the text, so another paragraph can follow directly. Descriptions
// start after 21 characters, as in the table's own options, to keep one column down the page.
const char *const PortOptions = QT_TRANSLATE_NOOP("Cli", R"(  --port DEVICE      The serial port: a name (ttyUSB0) or a path (/dev/rfcomm0);
                     TORVIK_PORT gives it when neither --port nor --demo is.
  --demo             The built-in simulated controller instead of a port.
  --timeout SECONDS  Bound of each exchange with the controller (default 5).
)");

// Added for usages with --strict: write, verify and diff.
const char *const StrictOption = QT_TRANSLATE_NOOP("Cli", R"(  --strict           A profile value that loading changes (out of range,
                     missing, not a number) is an error; nothing is sent.
)");

// Added by the usage line alone, so commands without the flag there, such as check and history, do
// not mention it.
const char *const QuietOption = QT_TRANSLATE_NOOP("Cli", R"(  --quiet            Only errors: no steps, no results, no OK line; a
                     FAILED or DIFFERENT line still ends standard output.
)");

// Chosen when the usage has --json. Exactly one of the two closing texts appears on a command's
// page.
const char *const ClosingText = QT_TRANSLATE_NOOP("Cli", R"(The last line on standard output says how the command ended:
"OK: ...", "DIFFERENT: ..." or "FAILED: ..."; with --json, the object's
"result" ("ok", "different", "failed"), "exitCode" and "message" say it.
)");
// The same for a command that takes no --json.
const char *const PlainClosingText = QT_TRANSLATE_NOOP("Cli", R"(The last line on standard output says how the command ended:
"OK: ...", "DIFFERENT: ..." or "FAILED: ...".
)");

// Goes below the row's own exit codes without a heading, so the numbers must carry on from them:
// verify lists 0 and 1, then 2, 3 and 4 come from here.
const char *const TalkExits = QT_TRANSLATE_NOOP("Cli", R"(  2  usage, or a file that cannot be read or written
  3  the port cannot be opened
  4  no answer or a broken exchange within the time-out
)");

// One row per command, in the order of torvik-cli --help.
const Help Table[] = {
    {"ports", "ports [--json] [--quiet]", QT_TRANSLATE_NOOP("Cli", "The serial ports the system reports, one a line: the name, a tab and what is\n"
                                "known about the port (description, manufacturer, USB vendor:product, serial).\n"),
     QT_TRANSLATE_NOOP("Cli", "  --json             One JSON object: the result and the ports.\n"), QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, or standard output cannot be written\n")},
    {"info", "info (--port DEVICE | --demo) [--json] [--quiet]",
     QT_TRANSLATE_NOOP("Cli", "The controller's identity, one \"Label: value\" line each, with the window's\nlabels.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --json             One JSON object: the result, the port and the identity\n"
     "                     (maxCurrent a number, nominalVoltage its code and text).\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  done\n")},
    {"read", "read (--port DEVICE | --demo) [--output FILE.el] [--json] [--quiet]",
     QT_TRANSLATE_NOOP("Cli", "Reads the three blocks into a profile (42 keys, CR LF line ends), on\n"
     "standard output or in FILE.el; an existing file keeps its other lines.\n"
     "With the profile on standard output, the OK line goes to standard error\n"
     "when that is a terminal.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --output FILE.el   The file to write the profile to.\n"
     "  --json             One JSON object: the result, the port, the identity and\n"
     "                     the settings by section and key (a list's value as its\n"
     "                     code and its text) instead of the profile.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  done\n")},
    {"write",
     "write (--port DEVICE... [--parallel] | --demo) FILE.el [--backup FILE.el] [--force] [--no-verify]\n"
     "      [--strict] [--pack CELLS-CHEMISTRY] [--region REGION] [--label TEXT] [--operator NAME]\n"
     "      [--journal URL] [--json] [--quiet]",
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
     "highest of them.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --backup FILE.el   The new file for the backup, instead of the backup folder.\n"
     "  --force            Send a profile that loading changes, as loaded, or whose\n"
     "                     check finds errors; --backup may replace an existing\n"
     "                     regular file.\n"
     "  --no-verify        No read-back.\n"
     "  --pack CELLS-CHEM  The battery pack for the check (13S-li-ion, 16S-lifepo4,\n"
     "                     24S-lead-acid, none); default: the window's choice.\n"
     "  --region REGION    The region for the check (eu, uk, us-class1, us-class2,\n"
     "                     us-class3, none); default: the window's choice.\n"
     "  --label TEXT       The bike's label for the journal and the backup's name.\n"
     "  --operator NAME    Who did the write, for the journal.\n"
     "  --journal URL      The journal: postgresql://user@host[:port]/dbname or a\n"
     "                     SQLite file.\n"
     "  --parallel         With several --port, all controllers at once.\n"
     "  --json             One JSON object: the result, the port, the identity, the\n"
     "                     backup, the findings, the differences and, after a\n"
     "                     stopped write, each block's state and the restore command.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  written, and read back equal\n"
     "  1  the read-back differs, the controller rejected a block, or the check\n"
     "     found an error (nothing sent)\n")},
    {"verify", "verify (--port DEVICE... [--parallel] | --demo) FILE.el [--force] [--strict] [--json] [--quiet]",
     QT_TRANSLATE_NOOP("Cli", "Reads the three blocks and prints each field in which the controller differs\n"
     "from FILE.el: block, field, key, file, controller. A profile that loading\n"
     "changes is refused, each change named, before the controller is asked.\n"
     "Several --port: each controller in turn (all at once with --parallel),\n"
     "then a table of port, identity, backup and result.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --force            Compare with a profile that loading changes, as loaded.\n"
     "  --parallel         With several --port, all controllers at once.\n"
     "  --json             One JSON object: the result, the port, the identity and\n"
     "                     the differences.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  equal\n  1  a field differs\n")},
    {"diff", "diff FILE.el (--port DEVICE | --demo | OTHER.el) [--json] [--strict] [--quiet]",
     QT_TRANSLATE_NOOP("Cli", "The fields in which FILE.el differs from the controller or from OTHER.el,\n"
     "one a line: block, field, key and both values, separated by tabs; list\n"
     "fields by their text.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --json             One JSON object: the result, both sides and the\n"
     "                     differences.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  equal\n  1  a field differs\n")},
    {"set", "set FILE.el KEY=VALUE... [--quiet]",
     QT_TRANSLATE_NOOP("Cli", "Changes keys of the profile FILE.el in place, keeping every other line, the\n"
     "line ends and the encoding. VALUE is a whole number in the key's range (a\n"
     "list's item number); a key that two sections hold (SL, DA, SC) is written\n"
     "pas.SL or throttle.SL. Nothing is written unless every KEY=VALUE is good.\n"
     "torvik-cli help keys lists the keys with their ranges.\n"),
     "", QT_TRANSLATE_NOOP("Cli", "  0  the keys are set\n  2  usage, an unknown key, a value out of range, or a file that\n"
         "     cannot be read or written; the file stays as it was\n")},
    {"check", "check FILE.el [--port DEVICE | --demo] [--pack CELLS-CHEMISTRY] [--region REGION] [--json]",
     QT_TRANSLATE_NOOP("Cli", "Checks the profile's settings against each other and, when given, the\n"
     "controller's identity, the battery pack and a region's rules for an\n"
     "electrically assisted bicycle: one finding a line (severity, rule, keys,\n"
     "message), separated by tabs. Regional findings are not legal advice.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --pack CELLS-CHEM  The battery pack (13S-li-ion, 16S-lifepo4, 24S-lead-acid,\n"
     "                     none); default: the window's choice.\n"
     "  --region REGION    eu, uk, us-class1, us-class2, us-class3 or none;\n"
     "                     default: the window's choice.\n"
     "  --json             The findings as JSON.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  no error found\n  1  an error found\n")},
    {"explain", "explain [KEY] [--json]",
     QT_TRANSLATE_NOOP("Cli", "What every setting, or the one whose profile key, caption or field name is\n"
     "KEY, means, with its unit, range and default.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --json             The explanations as JSON.\n"), QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, or no setting of that name\n")},
    {"history", "history [--label TEXT] [--since DATE] [--json | --csv] [--journal URL]",
     QT_TRANSLATE_NOOP("Cli", "The journal's jobs, newest first, one a line: number, time, label,\n"
     "controller, result and the fields changed, separated by tabs.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --label TEXT       Only jobs whose label holds TEXT.\n"
     "  --since DATE       Only jobs from this date (YYYY-MM-DD) on.\n"
     "  --json             The jobs as JSON.\n"
     "  --csv              The jobs as CSV.\n"
     "  --journal URL      The journal: postgresql://user@host[:port]/dbname or a\n"
     "                     SQLite file.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, or a journal that cannot be read\n")},
    {"sheet", "sheet JOB --output FILE.pdf [--journal URL] [--quiet]",
     QT_TRANSLATE_NOOP("Cli", "The setup sheet of job JOB as PDF, for the customer: the shop (as set in the\n"
     "window's File > Journal...), label, date, operator, the controller, what\n"
     "changed, the result and read-back, the check findings and a signature line;\n"
     "then every setting by block and the technician's details.\n"),
     QT_TRANSLATE_NOOP("Cli", "  --output FILE.pdf  The PDF file to write.\n"
     "  --journal URL      The journal: postgresql://user@host[:port]/dbname or a\n"
     "                     SQLite file.\n"),
     QT_TRANSLATE_NOOP("Cli", "  0  done\n  2  usage, no such job, or a file that cannot be read or written\n")},
};

// A marked text of the table in the user's language; empty stays empty.
QString shown(const char *text)
{
    // The lookup goes by the source text, so the argument must be a literal marked for "Cli"; with
    // no translation installed, translate() gives the source text back. The pointer must not be
    // null.
    return *text ? QCoreApplication::translate("Cli", text) : QString();
}

// --demo stands for the whole group, because usages that take a port offer the simulated
// controller too. An optional port counts as well: check has "[--port DEVICE | --demo]" and so
// gets the port options and the exit codes of an exchange.
bool talksToController(const Help &help) { return QByteArray(help.usage).contains("--demo"); }

} // namespace

// Returns a finished page ending in a line feed, or an empty string for a name that is neither
// "keys" nor in the table, which lets the caller tell an unknown command.
QString commandHelp(const QString &name)
{
    // A help topic without a table row, so it has to be answered before the search, which would
    // find nothing.
    if (name == u"keys") {
        return QCoreApplication::translate("Cli", "Profile keys (section, key, field, range, default), for torvik-cli set:\n\n") +
               keyTable().join(u'\n') + u'\n';
    }
    for (const Help &help : Table) {
        if (name != QLatin1String(help.name))
            continue;
        const bool controller = talksToController(help);
        // These are plain substring searches: a new flag that merely begins with "--strict" or
        // "--quiet" would switch the shared paragraph on as well.
        const bool strict = QByteArray(help.usage).contains("--strict");
        const bool quiet = QByteArray(help.usage).contains("--quiet");
        // The row's texts end in a line feed of their own, so the one after each placeholder makes
        // a blank line between paragraphs. For ports this gives the usage, a blank line, the
        // description, a blank line, then the closing text. One arg() call fills all three places
        // in a single pass, so a percent sign in a text is not expanded again.
        QString text = QCoreApplication::translate("Cli", "Usage: torvik-cli %1\n\n%2\n%3\n")
                           .arg(QLatin1String(help.usage), shown(help.text),
                                shown(QByteArray(help.usage).contains("--json") ? ClosingText : PlainClosingText));
        // The order on the page is port options, the command's own, --strict, --quiet. No
        // separators are needed because each part is empty or ends in a line feed. For set, the
        // first three are empty and only --quiet remains.
        QString options = (controller ? shown(PortOptions) : QString()) + shown(help.options) +
                          (strict ? shown(StrictOption) : QString()) +
                          (quiet ? shown(QuietOption) : QString());
        // Tested after joining, not on the row's own text: set has none of its own yet still needs
        // the heading for --quiet. A command with no options at all would get neither heading nor
        // blank line.
        if (!options.isEmpty())
            text += QCoreApplication::translate("Cli", "Options:\n") + options + u'\n';
        text += QCoreApplication::translate("Cli", "Exit codes:\n") + shown(help.exits);
        // Must come after the row's own codes to keep the list in rising order.
        if (controller)
            text += shown(TalkExits);
        return text;
    }
    return {};
}

} // namespace CommandLine
