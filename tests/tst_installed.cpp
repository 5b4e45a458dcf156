// The build installed with `cmake --install` into a temporary prefix: the
// layout the program expects beside itself, the command on the prefix's bin/,
// and the desktop integration files as the desktop's own validators see them.
#include "BuildSettings.h"
#include "InstalledTree.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

#include <unistd.h>

namespace {

// Relative to the install prefix, as are the other paths given to installed(). The program, its
// bin/ and its profiles/ lie together in this folder.
const QString AppFolder = QStringLiteral("lib/torvik-programmer");
const QString MetainfoId = QStringLiteral("org.example.TorvikProgrammer");

// A file that cannot be opened gives the same result as an empty one, so callers need another
// check to tell them apart. layout, for example, first makes sure the installed file has a size
// above zero, and a missing file to compare with then counts as a difference.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The tree is installed once, before the first test, and the slots then only look at it or start
// programs from it. None of them may change a file there, because those that follow would see the
// change.
class TestInstalled : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layout_data();
    void layout();
    void nothingElseBesideTheProgram();
    void commandStartsTheProgram_data();
    void commandStartsTheProgram();
    void manualPage();
    void everyOptionHasItsManualPage_data();
    void everyOptionHasItsManualPage();
    void changelogNamesThisVersion();
    void profileKeysAreDocumented();
    void desktopEntry();
    void metainfo();
    void copyrightIsMachineReadable();
    void icons_data();
    void icons();

private:
    QString installed(const QString &relative) const { return m_tree.path(relative); }
    // The command's installed manual page as man renders it, with man's
    // warnings; nothing without man.
    std::optional<ProcessResult> renderedPage(const QString &command) const
    {
        // An empty path means the tool was not found. Callers get no result and skip, so a machine
        // without man does not count as a failure.
        const QString man = QStandardPaths::findExecutable(QStringLiteral("man"));
        if (man.isEmpty())
            return std::nullopt;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Wide lines leave fewer breaks inside the phrases that the tests search for.
        env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
        // Keeps the section headings and the word "warning:" in English, whatever the language of
        // the system.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        // -l renders the given file itself, so a page of the same name installed on the system is
        // not picked up by mistake.
        return runProcess(man, {QStringLiteral("--warnings"), QStringLiteral("-l"),
                                installed("share/man/man1/" + command + ".1.gz")}, env);
    }

    // Has to live as long as the test object, since the paths in the slots point into its prefix.
    InstalledTree m_tree;
};

// Qt Test runs this before the other slots and runs none of them if it fails, so they can rely on
// a complete tree. install returns an error text that is empty on success.
void TestInstalled::initTestCase()
{
    const QString error = m_tree.install();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// Rows with an empty last column are checked only for being there, having content and having the
// right executable bit. The others must also equal the named file byte for byte.
void TestInstalled::layout_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<QString>("sameAsBuilt"); // file of the build tree it must equal, or empty
    const QString app = QStringLiteral(TORVIK_APP_DIR);
    QTest::newRow("program") << AppFolder + "/torvik-programmer" << true << QString();
    QTest::newRow("manual") << AppFolder + "/bin/help.pdf" << false << app + "/bin/help.pdf";
    QTest::newRow("German manual") << AppFolder + "/bin/help-de.pdf" << false << app + "/bin/help-de.pdf";
    QTest::newRow("default profile") << AppFolder + "/profiles/defaultprofile.el" << false
                                     << app + "/profiles/defaultprofile.el";
    QTest::newRow("command") << "bin/torvik-programmer" << true << QString();
    QTest::newRow("simulated controller") << "bin/torvik-sim" << true << QString();
    QTest::newRow("command line") << "bin/torvik-cli" << true << QString();
    QTest::newRow("command line's manual page") << "share/man/man1/torvik-cli.1.gz" << false << QString();
    QTest::newRow("program's manual page") << "share/man/man1/torvik-programmer.1.gz" << false << QString();
    QTest::newRow("simulator's manual page") << "share/man/man1/torvik-sim.1.gz" << false << QString();
    QTest::newRow("changelog") << "share/doc/torvik-programmer/changelog.gz" << false << QString();
    QTest::newRow("desktop entry") << "share/applications/torvik-programmer.desktop" << false << QString();
    QTest::newRow("metainfo") << "share/metainfo/" + MetainfoId + ".metainfo.xml" << false << QString();
    // This one is compared with the packaging folder beside the tests, as the file is installed
    // unchanged.
    QTest::newRow("copyright") << "share/doc/torvik-programmer/copyright" << false
                               << QString(QT_TESTCASE_SOURCEDIR "/../packaging/copyright");
    QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/torvik-programmer.svg" << false
                                   << QString(TORVIK_BIN_DIR "/icons/hicolor/scalable/apps/torvik-programmer.svg");
}

void TestInstalled::layout()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    QFETCH(QString, sameAsBuilt);
    // QFileInfo follows links, so for the command in bin/ the size and the executable bit are
    // those of the program it leads to.
    const QFileInfo info(installed(path));
    QVERIFY2(info.exists() && info.size() > 0, qPrintable(path + " missing or empty"));
    // Works both ways: a program must be executable, and a manual, profile or icon must not be.
    QCOMPARE(info.isExecutable(), executable);
    if (!sameAsBuilt.isEmpty())
        QVERIFY2(contents(info.filePath()) == contents(sameAsBuilt), qPrintable(path + " differs from the build"));
}

void TestInstalled::nothingElseBesideTheProgram()
{
    // The terms marker would skip the terms of use for every user.
    QVERIFY(!QFileInfo::exists(installed(AppFolder + "/bin/terms3.txt")));
    // The command is a link into the program's folder, so the program (which
    // resolves its own path) finds bin/ and profiles/ there.
    const QFileInfo command(installed(QStringLiteral("bin/torvik-programmer")));
    // isSymLink looks at the entry itself, while canonicalFilePath below follows it to the end.
    // Both are needed, as a copy of the program would start but would look for its folders in the
    // wrong place.
    QVERIFY(command.isSymLink());
    // Relative, so it survives the package's staging folder.
    char target[4096] = {};
    // readlink does not end the text with a NUL. The array starts out zeroed and one byte is held
    // back, so the string is always terminated. The call is made directly because QFileInfo gives
    // the target as an absolute path and would hide whether the link is relative.
    QVERIFY(::readlink(QFile::encodeName(command.filePath()).constData(), target, sizeof target - 1) > 0);
    QVERIFY2(QDir::isRelativePath(QFile::decodeName(target)), target);
    // Both sides are made canonical because the temporary prefix may itself be reached through a
    // link.
    QCOMPARE(command.canonicalFilePath(), QFileInfo(installed(AppFolder + "/torvik-programmer")).canonicalFilePath());

    // Build helpers and test programs stay in the build tree.
    QStringList unexpected;
    // System adds entries such as dangling links, which Files alone would leave out.
    QDirIterator it(m_tree.prefix(), QDir::Files | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        // Test programs are known by the start of their name, the helpers by a word anywhere in
        // it.
        if (name.startsWith(QLatin1String("tst_")) || name.contains(QLatin1String("mkmanual")) ||
            name.contains(QLatin1String("mkicon")) || name.contains(QLatin1String("bench")))
            unexpected << it.filePath();
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

// Each expected text is a fragment that must occur somewhere in the output, so other wording can
// change freely. The version rows fix only the name and the leading "1.", which lets minor
// versions pass.
void TestInstalled::commandStartsTheProgram_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("program help") << "bin/torvik-programmer" << "--help"
                                  << QStringList{"--demo", "--port <DEVICE>", "--version"};
    QTest::newRow("program version") << "bin/torvik-programmer" << "--version"
                                     << QStringList{"torvik-programmer 1."};
    QTest::newRow("simulator help") << "bin/torvik-sim" << "--help" << QStringList{"pseudo-terminal"};
    QTest::newRow("command line help") << "bin/torvik-cli" << "--help"
                                       << QStringList{"write (--port DEVICE | --demo) FILE.el", "Exit codes"};
    QTest::newRow("command line version") << "bin/torvik-cli" << "--version" << QStringList{"torvik-cli 1."};
}

void TestInstalled::commandStartsTheProgram()
{
    QFETCH(QString, command);
    QFETCH(QString, argument);
    QFETCH(QStringList, expected);
    // Qt starts its platform even for --help; no display is needed offscreen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Started by its path inside the prefix, so a copy elsewhere on the system is not run instead.
    const ProcessResult result = runProcess(installed(command), {argument}, env);
    QVERIFY2(result.exitCode == 0, qPrintable(result.output));
    for (const QString &text : expected)
        QVERIFY2(result.output.contains(text), qPrintable(text + " not in:\n" + result.output));
}

// man renders the installed page without a warning, and it documents every
// command and exit code that --help names.
void TestInstalled::manualPage()
{
    const std::optional<ProcessResult> rendered = renderedPage(QStringLiteral("torvik-cli"));
    if (!rendered)
        QSKIP("man not installed (package man-db)");
    const ProcessResult &page = *rendered;
    QVERIFY2(page.exitCode == 0, qPrintable(page.output));
    // groff's own complaints ("warning: ..."), not the page's word for a check finding
    QVERIFY2(!page.output.contains(QLatin1String("warning:")), qPrintable(page.output));

    const ProcessResult help = runProcess(installed(QStringLiteral("bin/torvik-cli")), {QStringLiteral("--help")});
    QCOMPARE(help.exitCode, 0);
    // Keeps what stands between the two headings, so that indented lines under Options are not
    // taken for commands.
    const QString usage = help.output.section(QStringLiteral("Commands:"), 1).section(QStringLiteral("Options:"), 0, 0);
    // With MultilineOption the ^ matches at each line. A command line has exactly two blanks, the
    // name and another blank; lines indented further do not match, since the third character must
    // belong to a word.
    static const QRegularExpression commandLine(QStringLiteral("^  (\\w+) "), QRegularExpression::MultilineOption);
    QStringList commands;
    for (auto it = commandLine.globalMatch(usage); it.hasNext();)
        commands << it.next().captured(1);
    // The complete list in its order. It has to grow with each new command, and it also shows at
    // once if the pattern above stops matching, which would leave the loops below with nothing to
    // check.
    QCOMPARE(commands, (QStringList{"ports", "info", "read", "write", "verify", "diff", "check", "explain", "history",
                                    "sheet", "set", "help"}));
    // Turns line breaks and runs of blanks into single blanks, so that a phrase wrapped by man,
    // such as "torvik-cli read", is still found.
    const QString text = page.output.simplified();
    for (const QString &command : commands)
        QVERIFY2(text.contains(QStringLiteral("torvik-cli ") + command), qPrintable(command));
    // Each option must appear in both the page and the help, so dropping one from either side
    // fails.
    for (const char *option : {"--port", "--demo", "--timeout", "--output", "--backup", "--force", "--no-verify",
                                "--strict", "--json", "--pack", "--region"})
        QVERIFY2(text.contains(QLatin1String(option)) && help.output.contains(QLatin1String(option)), option);
    // Limited to its own section, because lone digits elsewhere on the page would satisfy the
    // search for an exit code.
    const QString exits = text.section(QStringLiteral("EXIT STATUS"), 1).section(QStringLiteral("FILES"), 0, 0);
    // The blanks on both sides keep a code from being found inside a longer number. The help text
    // sets it off with two blanks on each side, whereas the page has been reduced to single ones.
    for (int code = 0; code <= 4; ++code)
        QVERIFY2(exits.contains(QStringLiteral(" %1 ").arg(code)) &&
                     help.output.contains(QStringLiteral("  %1  ").arg(code)),
                 qPrintable(QString::number(code)));
}

// One name serves for both the program in bin/ and its page in man1/.
void TestInstalled::everyOptionHasItsManualPage_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("window") << "torvik-programmer";
    QTest::newRow("simulator") << "torvik-sim";
    QTest::newRow("command line") << "torvik-cli";
}

// The installed page renders without a warning and describes every option
// the program's --help lists, so an option added to a program without its
// page shows here.
void TestInstalled::everyOptionHasItsManualPage()
{
    QFETCH(QString, command);
    const std::optional<ProcessResult> page = renderedPage(command);
    if (!page)
        QSKIP("man not installed (package man-db)");
    // groff's own complaints ("warning: ..."), not a page's word for a check finding
    QVERIFY2(page->exitCode == 0 && !page->output.contains(QLatin1String("warning:")), qPrintable(page->output));
    // The text after the NAME heading has to take the form "torvik-sim - what it does", from which
    // the manual's index takes its short descriptions.
    QVERIFY2(page->output.contains(QStringLiteral("NAME")) && page->output.contains(command + QStringLiteral(" - ")),
             qPrintable(page->output));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const ProcessResult help = runProcess(installed("bin/" + command), {QStringLiteral("--help")}, env);
    QCOMPARE(help.exitCode, 0);
    // Takes "--no-verify" as a whole. The lookbehind rejects dashes that follow a letter, a digit
    // or another dash, so rules drawn with dashes and words joined by two of them do not count as
    // options.
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]+"));
    QStringList options;
    for (auto it = option.globalMatch(help.output); it.hasNext();)
        options << it.next().captured(0);
    // The help may name an option in its usage line and again in its list.
    options.removeDuplicates();
    // If the pattern found nothing, the loop below would pass without checking a thing.
    QVERIFY2(options.size() >= 3, qPrintable(help.output));
    // Starts after the first OPTIONS heading, so being named in the synopsis is not enough.
    const QString text = page->output.section(QStringLiteral("OPTIONS"), 1);
    for (const QString &name : std::as_const(options))
        QVERIFY2(text.contains(name), qPrintable(name + " missing from the OPTIONS of " + command + "'s page"));
}

// The package's changelog is a Debian changelog whose newest entry is this
// version, compressed where Debian's tools look for it.
void TestInstalled::changelogNamesThisVersion()
{
    const QString gzip = QStandardPaths::findExecutable(QStringLiteral("gzip"));
    if (gzip.isEmpty())
        QSKIP("gzip not installed");
    // -c writes the text to the output and leaves the installed file compressed, as later tests
    // should find it.
    const ProcessResult log = runProcess(
        gzip, {QStringLiteral("-dc"), installed(QStringLiteral("share/doc/torvik-programmer/changelog.gz"))});
    QVERIFY2(log.exitCode == 0, qPrintable(log.output));
    // Matches the heading with the version in brackets, a blank line, one or more change lines, a
    // blank line and the signature with its date. Without the multiline option ^ matches only at
    // the very start, so the entry found is the first one in the file.
    static const QRegularExpression entry(QStringLiteral(
        "^torvik-programmer \\(([^)]+)\\) \\w+; urgency=\\w+\n\n(  \\* .*\n|    .*\n)+\n"
        " -- [^<]+ <[^>]+>  \\w{3}, \\d{2} \\w{3} \\d{4} \\d{2}:\\d{2}:\\d{2} [+-]\\d{4}\n"));
    const QRegularExpressionMatch match = entry.match(log.output);
    QVERIFY2(match.hasMatch(), qPrintable(log.output));
    // Raising the version without writing a changelog entry fails here.
    QCOMPARE(match.captured(1), QStringLiteral(TORVIK_VERSION));
}

// Every key that torvik-cli help keys prints from the field table, with its
// field, range and default, is on the manual page and in the README.
void TestInstalled::profileKeysAreDocumented()
{
    const std::optional<ProcessResult> page = renderedPage(QStringLiteral("torvik-cli"));
    if (!page)
        QSKIP("man not installed (package man-db)");
    // The line break before the word finds the heading and not a mention within a line. It has to
    // be searched for before simplified turns the breaks into blanks.
    const QString manual = page->output.section(QStringLiteral("\nPROFILES"), 1).simplified();
    // The README comes from the source tree and not from the installed files.
    const QString readme = QString::fromUtf8(contents(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../README.md")));
    const ProcessResult keys = runProcess(installed(QStringLiteral("bin/torvik-cli")),
                                          {QStringLiteral("help"), QStringLiteral("keys")});
    QCOMPARE(keys.exitCode, 0);
    // Only lines with a tab are table rows; headings and explanations drop out.
    const QStringList rows = keys.output.split(u'\n', Qt::SkipEmptyParts).filter(QStringLiteral("\t"));
    // Fixes the size of the table, so a key that vanishes from the output is noticed, and an
    // output without rows does not pass by skipping the loop.
    QCOMPARE(rows.size(), 42);
    for (const QString &row : rows) {
        // The code uses the columns as section, key, field, range and default. Checking their
        // number first keeps the index accesses below within the list.
        const QStringList c = row.split(u'\t');
        QCOMPARE(c.size(), 5);
        // Drops an explanation in brackets, so a range such as "0-5 (text)" is looked up as "0-5".
        const QString range = c[3].section(QStringLiteral(" ("), 0, 0);
        const QString onPage = QStringLiteral("%1 [%2] %3: %4").arg(c[1], c[0], c[2], range);
        // Looks at the first default given after this entry. The full stop is part of the
        // comparison, because otherwise a default of 1 would also accept 10.
        QVERIFY2(manual.contains(onPage) &&
                     manual.section(onPage, 1).section(QStringLiteral("; default "), 1).startsWith(c[4] + u'.'),
                 qPrintable(onPage + " (default " + c[4] + ") not on the manual page"));
        // The leading line break ties the match to the start of a table row. The text after it, up
        // to the next break, holds the remaining cells.
        const QString start = QStringLiteral("\n| %1 | `%2` | ").arg(c[0], c[1]);
        const QString line = readme.section(start, 1).section(u'\n', 0, 0);
        // The row is checked from both ends, field and range at the front and default in the last
        // cell, so other text may stand between them.
        QVERIFY2(readme.contains(start) && line.startsWith(c[2] + QStringLiteral(" | ") + range) &&
                     line.endsWith(QStringLiteral(" | %1 |").arg(c[4])),
                 qPrintable(start.mid(1) + " not in the README with " + range + ", default " + c[4]));
    }
}

void TestInstalled::desktopEntry()
{
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        QSKIP("desktop-file-validate not installed (package desktop-file-utils)");
    const QString entry = installed(QStringLiteral("share/applications/torvik-programmer.desktop"));
    const ProcessResult result = runProcess(validator, {entry});
    // The validator can print warnings and still exit with 0, so its output has to be empty as
    // well.
    QVERIFY2(result.exitCode == 0 && result.output.trimmed().isEmpty(), qPrintable(result.output));

    // The menu entry starts the installed command and shows the installed icon.
    QSettings desktop(entry, QSettings::IniFormat);
    desktop.beginGroup(QStringLiteral("Desktop Entry"));
    QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QStringLiteral("Torvik Programmer"));
    // The command may be followed by arguments or placeholders for files; the first word alone
    // names the program.
    const QString exec = desktop.value(QStringLiteral("Exec")).toString().section(QLatin1Char(' '), 0, 0);
    QVERIFY2(QFileInfo(installed("bin/" + exec)).isExecutable(), qPrintable(exec));
    // The entry gives the icon's name without folder or extension, and the desktop picks a size.
    // That is why both the scalable file and one fixed size are looked up.
    const QString icon = desktop.value(QStringLiteral("Icon")).toString();
    QVERIFY2(QFileInfo::exists(installed("share/icons/hicolor/scalable/apps/" + icon + ".svg")), qPrintable(icon));
    QVERIFY2(QFileInfo::exists(installed("share/icons/hicolor/48x48/apps/" + icon + ".png")), qPrintable(icon));
}

void TestInstalled::metainfo()
{
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstream.isEmpty())
        QSKIP("appstreamcli not installed (package appstream)");
    // --no-net keeps the result independent of a network connection and of whether the linked
    // pages can be reached.
    const ProcessResult file = runProcess(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                     installed("share/metainfo/" + MetainfoId + ".metainfo.xml")});
    QVERIFY2(file.exitCode == 0, qPrintable(file.output));
    // The tree check also finds the desktop entry the metainfo launches.
    const ProcessResult tree = runProcess(appstream, {QStringLiteral("validate-tree"), QStringLiteral("--no-net"),
                                     QStringLiteral("--strict"), m_tree.prefix()});
    QVERIFY2(tree.exitCode == 0, qPrintable(tree.output));
}

// Debian's machine-readable format: paragraphs of "Field: value" lines with
// indented continuation lines; a header naming the format, a Files
// paragraph for everything, and the text of every licence it names.
void TestInstalled::copyrightIsMachineReadable()
{
    const QString text = QString::fromUtf8(contents(installed(QStringLiteral("share/doc/torvik-programmer/copyright"))));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    // One map for each paragraph, in the order of the file, which the checks after the loop rely
    // on.
    QList<QMap<QString, QString>> paragraphs;
    // The field that a continuation line would extend. While it is empty, the next line with text
    // begins a new paragraph.
    QString field;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Clearing the field is all that ends a paragraph. The new map is added only at the next
        // line with text, so several blank lines in a row, or the one after the final line break,
        // leave no empty paragraph.
        if (line.isEmpty()) {
            field.clear();
            continue;
        }
        if (field.isEmpty())
            paragraphs.append(QMap<QString, QString>());
        if (line.startsWith(QLatin1Char(' '))) {
            // An indented line at the start of a paragraph has no field to belong to. The check
            // also comes before the map is indexed with an empty name.
            QVERIFY2(!field.isEmpty(), qPrintable(line));
            // One blank of the indent goes and the line break stays, so the first line of a value
            // can later be told from the text below it.
            paragraphs.last()[field] += QLatin1Char('\n') + line.mid(1);
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // indexOf gives -1 without a colon and 0 for an empty name; both fail. A blank before the
        // colon means the line is ordinary text that was not indented.
        QVERIFY2(colon > 0 && !line.left(colon).contains(QLatin1Char(' ')), qPrintable(line));
        field = line.left(colon);
        // A second field of the same name would silently replace the first.
        QVERIFY2(!paragraphs.last().contains(field), qPrintable(field + " twice"));
        paragraphs.last()[field] = line.mid(colon + 1).trimmed();
    }
    // The checks below index the first two paragraphs, and the licence text needs at least one
    // more. QVERIFY leaves the function here if there are fewer.
    QVERIFY(paragraphs.size() >= 3);
    QCOMPARE(paragraphs[0].value(QStringLiteral("Format")),
             QStringLiteral("https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    QCOMPARE(paragraphs[1].value(QStringLiteral("Files")), QStringLiteral("*"));
    QVERIFY(!paragraphs[1].value(QStringLiteral("Copyright")).isEmpty());
    const QString licence = paragraphs[1].value(QStringLiteral("License"));
    QCOMPARE(licence, QStringLiteral("GPL-3+"));
    bool explained = false;
    // Starts after the header and the paragraph for all files. The latter names the licence too,
    // but only its short name, so it must not count as the explanation.
    for (const auto &paragraph : paragraphs.mid(2)) {
        const QString value = paragraph.value(QStringLiteral("License"));
        // The first line of the field is the short name and the text follows below it, so only the
        // first line is compared.
        if (value.section(QLatin1Char('\n'), 0, 0) == licence)
            explained = value.contains(QLatin1String("either version 3 of the License, or")) &&
                        value.contains(QLatin1String("/usr/share/common-licenses/GPL-3"));
    }
    QVERIFY2(explained, "no paragraph gives the licence's text");
}

void TestInstalled::icons_data()
{
    QTest::addColumn<int>("size");
    // Each size is a row of its own, so one bad picture does not hide the others.
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstalled::icons()
{
    QFETCH(int, size);
    // Both places marked %1 are filled by the one argument, giving 48x48 for size 48.
    const QString path = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/torvik-programmer.png").arg(size));
    QImage image;
    QVERIFY2(image.load(path), qPrintable(path));
    // The folder name promises this size, and the desktop chooses the picture by folder.
    QCOMPARE(image.size(), QSize(size, size));
    // Drawn, not blank: an opaque centre and transparent corners.
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

// QImage loads pictures without a GUI application, and the programs under test run as separate
// processes, so this one needs no display.
QTEST_GUILESS_MAIN(TestInstalled)
#include "tst_installed.moc"
