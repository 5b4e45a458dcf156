// torvik-mkmanual <input.md> <output.pdf>
//
// Renders the user manual from Markdown into an A4 PDF with page numbers.
// Runs at build time, so it must work without a display and fail loudly.
// A line "<!-- settings: SECTION -->" becomes the description of every
// setting of that profile section, from the same table the window's
// tooltips come from.

#include "BlockSpec.h"
#include "PdfDocument.h"
#include "SettingHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "torvik-mkmanual: %s\n", qPrintable(message));
    return 1;
}

QString documentTitle(const QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 1)
            return block.text();
    return QString();
}

} // namespace

QString escaped(QString text)
{
    for (const char *special : {"\\", "*", "_", "[", "]", "|", "<", ">"})
        text.replace(QLatin1String(special), QLatin1Char('\\') + QLatin1String(special));
    return text;
}

// The settings of one block as Markdown: a heading per setting (its caption
// as the window shows it), the explanation, then unit, range and default.
QString settingsChapter(const BlockSpec &block)
{
    QString md;
    for (const FieldSpec &f : block.fields) {
        QString heading = f.title.isEmpty() ? f.caption.trimmed() : f.title;
        if (heading.endsWith(QLatin1Char(':')))
            heading.chop(1);
        md += QStringLiteral("### %1\n\n%2\n\n").arg(escaped(heading.trimmed()), escaped(f.explanation));
        QStringList facts;
        if (!f.unit.isEmpty())
            facts << QStringLiteral("*Unit:* ") + escaped(f.unit) + QLatin1Char('.');
        facts << QStringLiteral("*Range:* ") + escaped(SettingHelp::range(f)) + QLatin1Char('.');
        QString shipped = SettingHelp::defaultText(f);
        if (f.scale != Scale::None)
            shipped += QStringLiteral(" (") + SettingHelp::converted(f, f.shipped) + QLatin1Char(')');
        facts << QStringLiteral("*Default:* ") + escaped(shipped) + QLatin1Char('.');
        facts << QStringLiteral("*Profile key:* ") + escaped(block.profileSection + QLatin1Char('/') + f.profileKey) + QLatin1Char('.');
        md += facts.join(QLatin1Char(' ')) + QStringLiteral("\n\n");
    }
    return md;
}

// Replaces each settings marker line; a marker naming no section is an error.
bool expandSettings(QString &markdown, QString &error)
{
    static const QRegularExpression marker(QStringLiteral("^<!-- settings: (.+) -->$"),
                                           QRegularExpression::MultilineOption);
    for (QRegularExpressionMatch m = marker.match(markdown); m.hasMatch(); m = marker.match(markdown)) {
        const BlockSpec *found = nullptr;
        for (const BlockSpec *block : allBlocks())
            if (block->profileSection == m.captured(1))
                found = block;
        if (!found) {
            error = QStringLiteral("no block has the section '%1'").arg(m.captured(1));
            return false;
        }
        markdown.replace(m.capturedStart(), m.capturedLength(), settingsChapter(*found));
    }
    return true;
}

int main(int argc, char *argv[])
{
    // A build step has no display; the offscreen platform still provides fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: torvik-mkmanual <input.md> <output.pdf>\n");
        return 2;
    }
    const QString inputPath = args.at(1);
    const QString outputPath = args.at(2);

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(inputPath, input.errorString()));
    QString markdown = QString::fromUtf8(input.readAll());
    QString settingsError;
    if (!expandSettings(markdown, settingsError))
        return fail(inputPath + QStringLiteral(": ") + settingsError);
    if (markdown.trimmed().isEmpty())
        return fail(QStringLiteral("%1 is empty").arg(inputPath));

    // Pictures are named relative to the manual.
    const QString base = QFileInfo(inputPath).absolutePath();
    QTextDocument doc;
    PdfDocument::setMarkdown(doc, markdown, base);
    const QString failure =
        PdfDocument::writeFile(doc, outputPath, documentTitle(doc), QStringLiteral("torvik-mkmanual"), base);
    if (!failure.isEmpty())
        return fail(failure);
    return 0;
}
