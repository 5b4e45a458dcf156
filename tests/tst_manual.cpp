// The user manuals that the build renders into bin/help.pdf (English) and
// bin/help-de.pdf (German): each is there, is current, its pages are
// numbered and every chapter of its Markdown source made it into the PDF.
// The renderer itself must fail loudly, or a broken build step would leave a
// bad manual behind, and a translation given to it must reach the settings
// chapter.

#include "BlockSpec.h"
#include "Language.h"
#include "MainForm.h"
#include "RecordingComm.h"
#include "SettingHelp.h"
#include "TestWindow.h"

#include <QDir>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString PdfPath = QStringLiteral(TORVIK_APP_DIR "/bin/help.pdf");
const QString GermanPdfPath = QStringLiteral(TORVIK_APP_DIR "/bin/help-de.pdf");
const QString MkManualPath = QStringLiteral(TORVIK_BIN_DIR "/tools/mkmanual/torvik-mkmanual");

// From the test's source folder, which the build names with an absolute
// path (__FILE__ may be relative to the build folder, as under ccache).
QString docsPath(const QString &name)
{
    return QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/") + name);
}

QString manualPath()
{
    return docsPath(QStringLiteral("manual.md"));
}

// Headings of levels 1 and 2 as plain text, outside fenced code blocks.
QStringList manualHeadings(const QString &markdown)
{
    static const QRegularExpression heading(QStringLiteral("^#{1,2} +(.+?)\\s*#*\\s*$"));
    static const QRegularExpression markup(QStringLiteral("[`*_]"));
    QStringList headings;
    bool inFence = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```"))) {
            inFence = !inFence;
            continue;
        }
        const QRegularExpressionMatch m = heading.match(line);
        if (!inFence && m.hasMatch())
            headings << m.captured(1).remove(markup).simplified();
    }
    return headings;
}

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &args)
{
    QProcess process;
    process.start(program, args);
    Run result;
    if (!process.waitForStarted(30000) || !process.waitForFinished(120000)) {
        result.err = process.errorString();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString findTool(const QString &name)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        qWarning("%s not found: install the Debian package poppler-utils", qPrintable(name));
    return path;
}

struct RenderedPdf {
    int pages = 0;
    QStringList lines; // text lines, whitespace simplified
    QString text;
};

// The page count and text of a PDF, through poppler's tools; an error
// message when either fails (which is also how an invalid PDF shows).
QString readPdf(const QString &path, RenderedPdf &pdf)
{
    if (!QFileInfo::exists(path))
        return path + QStringLiteral(" was not built");
    const QString pdfinfo = findTool(QStringLiteral("pdfinfo"));
    const QString pdftotext = findTool(QStringLiteral("pdftotext"));
    if (pdfinfo.isEmpty() || pdftotext.isEmpty())
        return QStringLiteral("poppler-utils missing");

    const Run info = run(pdfinfo, {path});
    if (info.exitCode != 0)
        return path + QStringLiteral(": ") + info.err;
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption)
            .match(info.out);
    if (!pages.hasMatch())
        return path + QStringLiteral(": ") + info.out;
    pdf.pages = pages.captured(1).toInt();

    const Run text = run(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (text.exitCode != 0)
        return path + QStringLiteral(": ") + text.err;
    pdf.text = text.out;
    for (const QString &line : text.out.split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
        if (!line.simplified().isEmpty())
            pdf.lines << line.simplified();
    return QString();
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What a translation must keep of the English manual: the headings' levels,
// the settings markers and the pictures, in order.
QStringList skeleton(const QString &markdown)
{
    static const QRegularExpression line(
        QStringLiteral("^(#{1,6}) |^(<!-- settings: .+ -->)$|!\\[[^\\]]*\\]\\(([^)]+)\\)"),
        QRegularExpression::MultilineOption);
    QStringList parts;
    bool inFence = false;
    for (const QString &text : markdown.split(QLatin1Char('\n'))) {
        if (text.startsWith(QLatin1String("```")))
            inFence = !inFence;
        const QRegularExpressionMatch m = line.match(text);
        if (inFence || !m.hasMatch())
            continue;
        parts << (m.capturedLength(1) ? m.captured(1) : m.capturedLength(2) ? m.captured(2) : m.captured(3));
    }
    return parts;
}

// Headings of one level as plain text, outside fenced code blocks.
QStringList headingsOfLevel(const QString &markdown, int level)
{
    const QRegularExpression heading(QStringLiteral("^#{%1} +(.+?)\\s*$").arg(level));
    static const QRegularExpression markup(QStringLiteral("[`*_]|\\\\(?=.)"));
    QStringList headings;
    bool inFence = false;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("```")))
            inFence = !inFence;
        const QRegularExpressionMatch m = heading.match(line);
        if (!inFence && m.hasMatch())
            headings << m.captured(1).remove(markup).simplified();
    }
    return headings;
}

// What poppler finds of a PDF's navigation: the outline (title, page,
// depth) and the links within the document (text, page it is on, page it
// leads to).
struct Navigation {
    struct Item {
        QString title;
        int page = 0;
        int depth = 0;
    };
    struct Link {
        QString text;
        int on = 0;
        int to = 0;
    };
    QList<Item> outline;
    QList<Link> links;
};

QString readNavigation(const QString &path, Navigation &nav)
{
    const QString pdftohtml = findTool(QStringLiteral("pdftohtml"));
    if (pdftohtml.isEmpty())
        return QStringLiteral("poppler-utils missing");
    const Run xml = run(pdftohtml, {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i"),
                                    QStringLiteral("-q"), path});
    if (xml.exitCode != 0)
        return xml.err;
    static const QRegularExpression token(QStringLiteral(
        "<page number=\"(\\d+)\"|(<outline>)|(</outline>)|<item page=\"(\\d+)\">([^<]*)</item>|"
        "<a href=\"[^\"#]*#(\\d+)\">(.*?)</a>"));
    int page = 0;
    int depth = -1;
    for (const QRegularExpressionMatch &m : token.globalMatch(xml.out)) {
        auto text = [](QString t) {
            t.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            return t.replace(QStringLiteral("&#34;"), QStringLiteral("\""))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .simplified();
        };
        if (!m.captured(1).isEmpty())
            page = m.captured(1).toInt();
        else if (!m.captured(2).isEmpty())
            ++depth;
        else if (!m.captured(3).isEmpty())
            --depth;
        else if (!m.captured(4).isEmpty())
            nav.outline.append({text(m.captured(5)), m.captured(4).toInt(), depth});
        else
            nav.links.append({text(m.captured(7)), page, m.captured(6).toInt()});
    }
    return {};
}

// The columns of the tests that every manual passes alike.
void manualRows()
{
    QTest::addColumn<QString>("source"); // under docs/
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<QString>("title");
    QTest::newRow("English") << "manual.md" << PdfPath << "Torvik Programmer User Manual";
    QTest::newRow("German") << "manual.de.md" << GermanPdfPath << "Torvik Programmer Benutzerhandbuch";
}

} // namespace

class TestManual : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfIsNotOlderThanManual_data() { manualRows(); }
    void pdfIsNotOlderThanManual();
    void pagesAreNumbered_data() { manualRows(); }
    void pagesAreNumbered();
    void everyChapterIsInPdf_data() { manualRows(); }
    void everyChapterIsInPdf();
    void contentsOutlineAndLinks_data() { manualRows(); }
    void contentsOutlineAndLinks();
    void menuTableListsEveryCommand_data() { manualQuotesTheWindow_data(); }
    void menuTableListsEveryCommand();
    void manualQuotesTheWindow_data();
    void manualQuotesTheWindow();
    void everyPictureIsInPdf_data() { manualRows(); }
    void everyPictureIsInPdf();
    void settingsChaptersComeFromTheTable();
    void germanManualFollowsEnglish();
    void translationReachesSettingsChapter();
    void rendererFailsLoudly_data();
    void rendererFailsLoudly();

private:
    QHash<QString, RenderedPdf> m_pdfs; // by path
};

void TestManual::initTestCase()
{
    for (const QString &path : {PdfPath, GermanPdfPath}) {
        const QString error = readPdf(path, m_pdfs[path]);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
}

void TestManual::pdfIsNotOlderThanManual()
{
    QFETCH(QString, source);
    QFETCH(QString, pdf);
    // The build regenerates the PDF from the manual; an older PDF means the
    // dependency between the two is broken.
    const QFileInfo manual(docsPath(source));
    QVERIFY2(manual.exists(), qPrintable(manual.filePath()));
    QVERIFY2(QFileInfo(pdf).lastModified() >= manual.lastModified(),
             qPrintable(pdf + QStringLiteral(" is older than docs/") + source));
}

void TestManual::pagesAreNumbered()
{
    QFETCH(QString, pdf);
    const RenderedPdf &rendered = m_pdfs[pdf];
    QVERIFY2(rendered.pages > 1, qPrintable(QStringLiteral("%1 page(s)").arg(rendered.pages)));
    // One footer per page, counting 1 to N of N (in English or German,
    // whichever the shared footer speaks).
    static const QRegularExpression footer(QStringLiteral("(?:Page|Seite) (\\d+) (?:of|von) (\\d+)"));
    QList<int> numbers;
    for (const QRegularExpressionMatch &m : footer.globalMatch(rendered.text)) {
        QCOMPARE(m.captured(2).toInt(), rendered.pages);
        numbers << m.captured(1).toInt();
    }
    QList<int> expected;
    for (int page = 1; page <= rendered.pages; ++page)
        expected << page;
    QCOMPARE(numbers, expected);
}

void TestManual::everyChapterIsInPdf()
{
    QFETCH(QString, source);
    QFETCH(QString, pdf);
    QFETCH(QString, title);
    const RenderedPdf &rendered = m_pdfs[pdf];
    const QStringList headings = manualHeadings(readText(docsPath(source)));
    // Ligature glyphs would hide words like "profile" from a viewer's search.
    static const QRegularExpression ligature(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
    QVERIFY2(!rendered.text.contains(ligature), "the PDF text holds ligatures");

    QVERIFY2(headings.size() >= 5, qPrintable(headings.join(QLatin1String(" | "))));
    QCOMPARE(headings.first(), title);

    // Each heading stands on a line of its own (or wraps onto the next), in
    // the manual's order.
    const QStringList &lines = rendered.lines;
    qsizetype from = 0;
    for (const QString &heading : headings) {
        qsizetype found = -1;
        for (qsizetype i = from; i < lines.size() && found < 0; ++i) {
            const QString wrapped = i + 1 < lines.size() ? lines[i] + QLatin1Char(' ') + lines[i + 1] : QString();
            if (lines[i] == heading || wrapped == heading)
                found = i;
        }
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("heading missing or out of order: ") + heading));
        from = found + 1;
    }
}

// A reader finds things: the outline has every chapter with its sections,
// each at the page its heading is on; the table of contents lists the same
// entries with those pages and each entry is a link to its page; the links
// in the text lead where their words say.
void TestManual::contentsOutlineAndLinks()
{
    QFETCH(QString, source);
    QFETCH(QString, pdf);
    const QString markdown = readText(docsPath(source));
    Navigation nav;
    const QString error = readNavigation(pdf, nav);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    QStringList chapters;
    for (const Navigation::Item &item : nav.outline)
        if (item.depth == 0)
            chapters << item.title;
    QCOMPARE(chapters, headingsOfLevel(markdown, 2));
    // Every section written in the manual is under its chapter; the settings
    // chapters add one per setting.
    QStringList sections;
    for (const Navigation::Item &item : nav.outline) {
        QVERIFY2(item.depth <= 1, qPrintable(item.title));
        if (item.depth == 1)
            sections << item.title;
    }
    qsizetype settings = 0;
    for (const BlockSpec *block : allBlocks())
        settings += qsizetype(block->fields.size());
    QCOMPARE(sections.size(), headingsOfLevel(markdown, 3).size() + settings);
    for (const QString &written : headingsOfLevel(markdown, 3))
        QVERIFY2(sections.contains(written), qPrintable(written));

    // Each entry's heading is on the page the outline names.
    for (const Navigation::Item &item : nav.outline) {
        const Run text = run(findTool(QStringLiteral("pdftotext")),
                             {QStringLiteral("-f"), QString::number(item.page), QStringLiteral("-l"),
                              QString::number(item.page), pdf, QStringLiteral("-")});
        QVERIFY2(text.out.simplified().contains(item.title), qPrintable(QStringLiteral("%1 not on page %2").arg(item.title).arg(item.page)));
    }

    // The table of contents: title and page number, both leading to that page.
    QSet<qsizetype> contents;
    qsizetype at = 0;
    for (const Navigation::Item &item : nav.outline) {
        while (at < nav.links.size() && nav.links[at].text != item.title)
            ++at;
        QVERIFY2(at + 1 < nav.links.size(), qPrintable(QStringLiteral("no contents entry for ") + item.title));
        QCOMPARE(nav.links[at].to, item.page);
        QCOMPARE(nav.links[at + 1].text, QString::number(item.page));
        QCOMPARE(nav.links[at + 1].to, item.page);
        QVERIFY2(nav.links[at].on <= 4, "the contents are not at the front");
        contents << at << at + 1;
        at += 2;
    }
    // Links in the text: "see "Profiles"" leads to the page of that chapter.
    static const QRegularExpression written(QStringLiteral("\\[([^\\]]+)\\]\\(#[^)]+\\)"));
    qsizetype inText = 0;
    for (auto it = written.globalMatch(markdown); it.hasNext(); it.next())
        ++inText;
    QVERIFY2(inText >= 5, "the manual links to few of its chapters");
    qsizetype found = 0;
    for (qsizetype i = 0; i < nav.links.size(); ++i) {
        // The words of a link (or the part of them on one line) are in the
        // title of the chapter it leads to; quotes beside it do not count.
        const QString words = QString(nav.links[i].text).remove(QRegularExpression(QStringLiteral("[\"„“]"))).trimmed();
        if (contents.contains(i) || words.isEmpty())
            continue;
        ++found;
        const auto target = std::find_if(nav.outline.begin(), nav.outline.end(), [&](const Navigation::Item &item) {
            return item.title.contains(words) && item.page == nav.links[i].to;
        });
        QVERIFY2(target != nav.outline.end(), qPrintable(QStringLiteral("%1 leads to page %2").arg(words).arg(nav.links[i].to)));
    }
    QVERIFY2(found >= inText, qPrintable(QStringLiteral("%1 links found of %2").arg(found).arg(inText)));
}

void TestManual::manualQuotesTheWindow_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("translated"); // the .ts file's translations, else its English sources
    QTest::newRow("English") << "manual.md" << false;
    QTest::newRow("German") << "manual.de.md" << true;
}

// A control, menu path or box the manual names in bold ("**File > Journal...**",
// "**Verifizieren**") is a text the window shows in that language: the German
// manual says what the German window says. Run-in headings ("**Take care.**"),
// command names ("**write**") and the contents' title are the manual's own.
void TestManual::manualQuotesTheWindow()
{
    QFETCH(QString, source);
    QFETCH(bool, translated);
    QFile ts(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../translations/torvik_de.ts"));
    QVERIFY(ts.open(QIODevice::ReadOnly));
    QSet<QString> window;
    auto add = [&window](QString text) {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
        for (const QString &line : text.split(u'\n')) {
            window << line.trimmed();
            if (line.trimmed().endsWith(u':'))
                window << line.trimmed().chopped(1);
        }
    };
    QXmlStreamReader xml(&ts);
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if ((name == u"source" && !translated) || (translated && (name == u"translation" || name == u"numerusform")))
            add(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    // Qt's own buttons (qtbase's translation).
    window << QStringLiteral("Yes") << QStringLiteral("No") << QStringLiteral("Ja") << QStringLiteral("Nein");

    QString markdown = readText(docsPath(source));
    markdown.remove(QRegularExpression(QStringLiteral("```.*?```"), QRegularExpression::DotMatchesEverythingOption));
    static const QRegularExpression bold(QStringLiteral("\\*\\*([^*\\n]+)\\*\\*"));
    QStringList unknown;
    int checked = 0;
    for (const QRegularExpressionMatch &m : bold.globalMatch(markdown)) {
        const QString text = m.captured(1);
        if (text.endsWith(u'.') || text.at(0).isLower() || text == u"Contents" || text == u"Inhalt")
            continue;
        ++checked;
        for (const QString &part : text.split(QStringLiteral(" > ")))
            if (!window.contains(part))
                unknown << text;
    }
    QVERIFY2(checked > 30, qPrintable(QString::number(checked)));
    QVERIFY2(unknown.isEmpty(), qPrintable(QStringLiteral("not what the window shows: ") + unknown.join(QStringLiteral(" | "))));
}

// The manual's table of menus has a row for every command of the window's
// menus, by the menu's and the command's names in that language.
void TestManual::menuTableListsEveryCommand()
{
    QFETCH(QString, source);
    QFETCH(bool, translated);
    Language::install(translated ? QStringLiteral("de") : QStringLiteral("en"));
    TestWindow window(std::make_unique<RecordingComm>());
    auto plain = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).section(u'\t', 0, 0); };
    QSet<QString> rows;
    for (const QString &line : readText(docsPath(source)).split(u'\n')) {
        const QStringList cells = line.split(u'|');
        if (cells.size() >= 5)
            rows << cells[1].trimmed() + u'/' + cells[2].trimmed();
    }
    QStringList missing;
    int commands = 0;
    const QMenuBar *bar = window.form->menuBar();
    for (const QAction *menuAction : bar->actions()) {
        const QMenu *menu = menuAction->menu();
        if (!menu)
            continue;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator() || action->text().isEmpty())
                continue;
            ++commands;
            const QString row = plain(menuAction->text()) + u'/' + plain(action->text());
            if (!rows.contains(row))
                missing << row;
        }
    }
    Language::install(QStringLiteral("en"));
    QVERIFY(commands >= 12);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not in the menu table: ") + missing.join(QStringLiteral(", "))));
}

void TestManual::everyPictureIsInPdf()
{
    QFETCH(QString, source);
    QFETCH(QString, pdf);
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    QStringList pictures;
    for (const QRegularExpressionMatch &m : picture.globalMatch(readText(docsPath(source))))
        pictures << m.captured(1);
    QVERIFY2(!pictures.isEmpty(), "the manual shows no picture");
    const QDir docs = QFileInfo(docsPath(source)).absoluteDir();
    for (const QString &name : pictures)
        QVERIFY2(QFileInfo(docs.filePath(name)).isFile(), qPrintable(name + QStringLiteral(" is missing")));

    // pdfimages lists one line per picture after a two-line header.
    const QString pdfimages = findTool(QStringLiteral("pdfimages"));
    QVERIFY(!pdfimages.isEmpty());
    const Run list = run(pdfimages, {QStringLiteral("-list"), pdf});
    QVERIFY2(list.exitCode == 0, qPrintable(list.err));
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() - 2 >= pictures.size(), qPrintable(list.out));
}

// Every setting's explanation, range and default reach the PDF from the
// block tables, the same texts as the window's tooltips, in table order.
void TestManual::settingsChaptersComeFromTheTable()
{
    const QString text = m_pdfs[PdfPath].lines.join(QLatin1Char(' '));
    qsizetype from = 0;
    for (const BlockSpec *block : allBlocks())
        for (const FieldSpec &f : block->fields) {
            const QString sentence = f.explanation.section(QLatin1Char('.'), 0, 0).simplified();
            const qsizetype at = text.indexOf(sentence, from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + f.profileKey + QStringLiteral(": ") + sentence));
            const qsizetype range = text.indexOf(QStringLiteral("Range: ") + SettingHelp::range(f).left(20), at);
            const qsizetype next = text.indexOf(QStringLiteral("Profile key: ") + block->profileSection + u'/' + f.profileKey, at);
            QVERIFY2(range > at && next > range, qPrintable(f.profileKey));
            QVERIFY2(text.mid(range, next - range).contains(QStringLiteral("Default: ") + SettingHelp::defaultText(f)),
                     qPrintable(text.mid(at, next - at)));
            from = next;
        }
}

// The German manual is the English one translated: the same chapters at the
// same levels, the same settings chapters and pictures in the same places,
// and its settings chapters name the same profile keys in table order (the
// keys are the file's and never translated). A chapter added to one manual
// and not the other shows here.
void TestManual::germanManualFollowsEnglish()
{
    const QString english = readText(manualPath());
    const QString german = readText(docsPath(QStringLiteral("manual.de.md")));
    QVERIFY(!english.isEmpty() && !german.isEmpty());
    QCOMPARE(skeleton(german), skeleton(english));

    const QString text = m_pdfs[GermanPdfPath].lines.join(QLatin1Char(' '));
    for (const QString &heading : {QStringLiteral("Erste Schritte"), QStringLiteral("Lesen und Schreiben"),
                                   QStringLiteral("Fehlersuche unter Linux")})
        QVERIFY2(m_pdfs[GermanPdfPath].lines.contains(heading), qPrintable(heading));
    QVERIFY2(!m_pdfs[GermanPdfPath].lines.contains(QStringLiteral("Getting started")), "English chapter in German");
    // A line may break after the slash of "Pedal Assist/SC".
    const QString keys = QString(text).replace(QStringLiteral("/ "), QStringLiteral("/"));
    qsizetype from = 0;
    for (const BlockSpec *block : allBlocks())
        for (const FieldSpec &f : block->fields) {
            const QString key = block->profileSection + u'/' + f.profileKey;
            const qsizetype at = keys.indexOf(key + QLatin1Char('.'), from);
            QVERIFY2(at >= 0, qPrintable(QStringLiteral("missing or out of order: ") + key));
            from = at + key.size();
        }
}

// torvik-mkmanual --translation installs the program's compiled translation
// before it writes the settings chapter: the words it adds there come out in
// the translation's language, under the context Settings.
void TestManual::translationReachesSettingsChapter()
{
    const QString lrelease = QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/lrelease");
    QVERIFY2(QFileInfo(lrelease).isExecutable(), qPrintable(lrelease + QStringLiteral(": install qt6-l10n-tools")));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile ts(dir.filePath(QStringLiteral("de.ts")));
    QVERIFY(ts.open(QIODevice::WriteOnly));
    ts.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Settings</name>
    <message><source>Unit:</source><translation>Einheit:</translation></message>
    <message><source>Range:</source><translation>Bereich:</translation></message>
    <message><source>Default:</source><translation>Standardwert:</translation></message>
    <message><source>Profile key:</source><translation>Profilschlüssel:</translation></message>
</context>
</TS>
)");
    ts.close();
    const QString qm = dir.filePath(QStringLiteral("de.qm"));
    const Run compiled = run(lrelease, {ts.fileName(), QStringLiteral("-qm"), qm});
    QVERIFY2(compiled.exitCode == 0 && QFileInfo::exists(qm), qPrintable(compiled.out + compiled.err));

    QFile md(dir.filePath(QStringLiteral("throttle.md")));
    QVERIFY(md.open(QIODevice::WriteOnly));
    md.write("# Gasgriff\n\n<!-- settings: Throttle Handle -->\n");
    md.close();

    // With the translation the words are German, without it English, from
    // the same input.
    const QString translatedPdf = dir.filePath(QStringLiteral("de.pdf"));
    const QString plainPdf = dir.filePath(QStringLiteral("en.pdf"));
    const Run translated = run(MkManualPath, {QStringLiteral("--translation"), qm, md.fileName(), translatedPdf});
    QVERIFY2(translated.exitCode == 0, qPrintable(translated.err));
    const Run plain = run(MkManualPath, {md.fileName(), plainPdf});
    QVERIFY2(plain.exitCode == 0, qPrintable(plain.err));

    RenderedPdf german, english;
    QString error = readPdf(translatedPdf, german);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    error = readPdf(plainPdf, english);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString germanText = german.lines.join(QLatin1Char(' '));
    const QString englishText = english.lines.join(QLatin1Char(' '));
    const qsizetype fields = throttleBlock().fields.size();
    QCOMPARE(germanText.count(QStringLiteral("Bereich: ")), fields);
    QCOMPARE(germanText.count(QStringLiteral("Standardwert: ")), fields);
    QCOMPARE(germanText.count(QStringLiteral("Profilschlüssel: Throttle Handle/")), fields);
    QVERIFY2(!germanText.contains(QStringLiteral("Range:")), qPrintable(germanText));
    QCOMPARE(englishText.count(QStringLiteral("Range: ")), fields);
    QVERIFY2(!englishText.contains(QStringLiteral("Bereich")), qPrintable(englishText));
}

void TestManual::rendererFailsLoudly_data()
{
    QTest::addColumn<QStringList>("args"); // %T: a temporary folder, %M: the manual
    QTest::addColumn<QString>("output");   // must not exist afterwards

    QTest::newRow("no arguments") << QStringList{} << QString();
    QTest::newRow("one argument") << QStringList{QStringLiteral("%M")} << QString();
    QTest::newRow("missing input") << QStringList{QStringLiteral("%T/missing.md"), QStringLiteral("%T/out.pdf")}
                                   << QStringLiteral("%T/out.pdf");
    QTest::newRow("empty input") << QStringList{QStringLiteral("%T/empty.md"), QStringLiteral("%T/out.pdf")}
                                 << QStringLiteral("%T/out.pdf");
    QTest::newRow("missing picture") << QStringList{QStringLiteral("%T/picture.md"), QStringLiteral("%T/out.pdf")}
                                     << QStringLiteral("%T/out.pdf");
    QTest::newRow("output folder missing")
        << QStringList{QStringLiteral("%M"), QStringLiteral("%T/no/such/folder/out.pdf")}
        << QStringLiteral("%T/no/such/folder/out.pdf");
    // A translated manual must not quietly come out English.
    QTest::newRow("missing translation")
        << QStringList{QStringLiteral("--translation"), QStringLiteral("%T/missing.qm"), QStringLiteral("%M"),
                       QStringLiteral("%T/out.pdf")}
        << QStringLiteral("%T/out.pdf");
    QTest::newRow("translation that is no .qm")
        << QStringList{QStringLiteral("--translation"), QStringLiteral("%M"), QStringLiteral("%M"),
                       QStringLiteral("%T/out.pdf")}
        << QStringLiteral("%T/out.pdf");
    QTest::newRow("translation without its file")
        << QStringList{QStringLiteral("--translation"), QStringLiteral("%M"), QStringLiteral("%T/out.pdf")}
        << QStringLiteral("%T/out.pdf");
    QTest::newRow("unknown option")
        << QStringList{QStringLiteral("--lang"), QStringLiteral("de"), QStringLiteral("%M"), QStringLiteral("%T/out.pdf")}
        << QStringLiteral("%T/out.pdf");
}

void TestManual::rendererFailsLoudly()
{
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QVERIFY2(QFileInfo::exists(MkManualPath), qPrintable(MkManualPath));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile empty(dir.filePath(QStringLiteral("empty.md")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.write("  \n\n");
    empty.close();
    QFile picture(dir.filePath(QStringLiteral("picture.md")));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write("# Title\n\n![gone](images/gone.png)\n");
    picture.close();

    const auto expand = [&](QString s) {
        return s.replace(QLatin1String("%T"), dir.path()).replace(QLatin1String("%M"), manualPath());
    };
    for (QString &arg : args)
        arg = expand(arg);

    const Run result = run(MkManualPath, args);
    QVERIFY2(result.exitCode > 0, qPrintable(QStringLiteral("exit %1").arg(result.exitCode)));
    QVERIFY2(!result.err.trimmed().isEmpty(), "no message on failure");
    if (!output.isEmpty())
        QVERIFY(!QFileInfo::exists(expand(output)));
}

QTEST_MAIN(TestManual)
#include "tst_manual.moc"
