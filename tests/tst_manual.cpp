// The user manual that the build renders into bin/help.pdf: it is there, it
// is current, its pages are numbered and every chapter of docs/manual.md made
// it into the PDF. The renderer itself must fail loudly, or a broken build
// step would leave a bad manual behind.

#include "BlockSpec.h"
#include "SettingHelp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString PdfPath = QStringLiteral(TORVIK_APP_DIR "/bin/help.pdf");
const QString MkManualPath = QStringLiteral(TORVIK_BIN_DIR "/tools/mkmanual/torvik-mkmanual");

// From the test's source folder, which the build names with an absolute
// path (__FILE__ may be relative to the build folder, as under ccache).
QString manualPath()
{
    return QDir::cleanPath(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../docs/manual.md"));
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

} // namespace

class TestManual : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfIsNotOlderThanManual();
    void pagesAreNumbered();
    void everyChapterIsInPdf();
    void everyPictureIsInPdf();
    void settingsChaptersComeFromTheTable();
    void rendererFailsLoudly_data();
    void rendererFailsLoudly();

private:
    int m_pages = 0;
    QStringList m_pdfLines; // text lines of the PDF, whitespace simplified
    QString m_pdfText;
};

void TestManual::initTestCase()
{
    QVERIFY2(QFileInfo::exists(PdfPath), qPrintable(PdfPath + QStringLiteral(" was not built")));
    const QString pdfinfo = findTool(QStringLiteral("pdfinfo"));
    const QString pdftotext = findTool(QStringLiteral("pdftotext"));
    QVERIFY(!pdfinfo.isEmpty() && !pdftotext.isEmpty());

    const Run info = run(pdfinfo, {PdfPath});
    QVERIFY2(info.exitCode == 0, qPrintable(info.err));
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"), QRegularExpression::MultilineOption)
            .match(info.out);
    QVERIFY2(pages.hasMatch(), qPrintable(info.out));
    m_pages = pages.captured(1).toInt();

    const Run text = run(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), PdfPath,
                                     QStringLiteral("-")});
    QVERIFY2(text.exitCode == 0, qPrintable(text.err));
    m_pdfText = text.out;
    for (const QString &line : text.out.split(QRegularExpression(QStringLiteral("[\\n\\f]"))))
        if (!line.simplified().isEmpty())
            m_pdfLines << line.simplified();
}

void TestManual::pdfIsNotOlderThanManual()
{
    // The build regenerates the PDF from the manual; an older PDF means the
    // dependency between the two is broken.
    const QFileInfo manual(manualPath());
    QVERIFY2(manual.exists(), qPrintable(manual.filePath()));
    QVERIFY2(QFileInfo(PdfPath).lastModified() >= manual.lastModified(),
             "bin/help.pdf is older than docs/manual.md");
}

void TestManual::pagesAreNumbered()
{
    QVERIFY2(m_pages > 1, qPrintable(QStringLiteral("%1 page(s)").arg(m_pages)));
    // One footer per page, counting 1 to N of N.
    static const QRegularExpression footer(QStringLiteral("Page (\\d+) of (\\d+)"));
    QList<int> numbers;
    for (const QRegularExpressionMatch &m : footer.globalMatch(m_pdfText)) {
        QCOMPARE(m.captured(2).toInt(), m_pages);
        numbers << m.captured(1).toInt();
    }
    QList<int> expected;
    for (int page = 1; page <= m_pages; ++page)
        expected << page;
    QCOMPARE(numbers, expected);
}

void TestManual::everyChapterIsInPdf()
{
    QFile file(manualPath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QStringList headings = manualHeadings(QString::fromUtf8(file.readAll()));
    // Ligature glyphs would hide words like "profile" from a viewer's search.
    static const QRegularExpression ligature(QStringLiteral("[\\x{FB00}-\\x{FB06}]"));
    QVERIFY2(!m_pdfText.contains(ligature), "the PDF text holds ligatures");

    QVERIFY2(headings.size() >= 5, qPrintable(headings.join(QLatin1String(" | "))));
    QCOMPARE(headings.first(), QStringLiteral("Torvik Programmer User Manual"));

    // Each heading stands on a line of its own (or wraps onto the next), in
    // the manual's order.
    qsizetype from = 0;
    for (const QString &heading : headings) {
        qsizetype found = -1;
        for (qsizetype i = from; i < m_pdfLines.size() && found < 0; ++i) {
            const QString wrapped =
                i + 1 < m_pdfLines.size() ? m_pdfLines[i] + QLatin1Char(' ') + m_pdfLines[i + 1] : QString();
            if (m_pdfLines[i] == heading || wrapped == heading)
                found = i;
        }
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("heading missing or out of order: ") + heading));
        from = found + 1;
    }
}

void TestManual::everyPictureIsInPdf()
{
    QFile file(manualPath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    static const QRegularExpression picture(QStringLiteral("!\\[[^\\]]*\\]\\(([^)]+)\\)"));
    QStringList pictures;
    for (const QRegularExpressionMatch &m : picture.globalMatch(QString::fromUtf8(file.readAll())))
        pictures << m.captured(1);
    QVERIFY2(!pictures.isEmpty(), "the manual shows no picture");
    const QDir docs = QFileInfo(manualPath()).absoluteDir();
    for (const QString &name : pictures)
        QVERIFY2(QFileInfo(docs.filePath(name)).isFile(), qPrintable(name + QStringLiteral(" is missing")));

    // pdfimages lists one line per picture after a two-line header.
    const QString pdfimages = findTool(QStringLiteral("pdfimages"));
    QVERIFY(!pdfimages.isEmpty());
    const Run list = run(pdfimages, {QStringLiteral("-list"), PdfPath});
    QVERIFY2(list.exitCode == 0, qPrintable(list.err));
    const QStringList lines = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(lines.size() - 2 >= pictures.size(), qPrintable(list.out));
}

// Every setting's explanation, range and default reach the PDF from the
// block tables, the same texts as the window's tooltips, in table order.
void TestManual::settingsChaptersComeFromTheTable()
{
    const QString text = m_pdfLines.join(QLatin1Char(' '));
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

QTEST_GUILESS_MAIN(TestManual)
#include "tst_manual.moc"
