// torvik-mkmanual <input.md> <output.pdf>
//
// Renders the user manual from Markdown into an A4 PDF with page numbers.
// Runs at build time, so it must work without a display and fail loudly.
// A line "<!-- settings: SECTION -->" becomes the description of every
// setting of that profile section, from the same table the window's
// tooltips come from.

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "BlockSpec.h"
#include "SettingHelp.h"

#include <algorithm>

#include <cstdio>

namespace {

constexpr double BodyPointSize = 10.0;
constexpr double FooterPointSize = 8.0;
const QString BodyFamily = QStringLiteral("DejaVu Sans");

int fail(const QString &message)
{
    std::fprintf(stderr, "torvik-mkmanual: %s\n", qPrintable(message));
    return 1;
}

QFont bodyFont(double pointSize)
{
    QFont font(BodyFamily);
    // No shaping means no ligatures: "fi" stays two letters, so a PDF
    // viewer's search finds "profile".
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(pointSize);
    return font;
}

double headingPointSize(int level)
{
    switch (level) {
    case 1: return 22.0;
    case 2: return 16.0;
    case 3: return 12.5;
    default: return 11.0;
    }
}

// The Markdown importer marks headings with a relative size; give them fixed
// sizes and spacing so the page looks the same whatever the default font.
void styleHeadings(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level <= 0)
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat blockFormat = block.blockFormat();
        blockFormat.setTopMargin(level == 1 ? 0.0 : level == 2 ? 18.0 : 12.0);
        blockFormat.setBottomMargin(level <= 2 ? 8.0 : 4.0);
        cursor.setBlockFormat(blockFormat);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.setFontPointSize(headingPointSize(level));
            format.setFontWeight(QFont::Bold);
            format.setForeground(QColor(0x1f, 0x4e, 0x5f));
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

// Thin collapsed borders and some padding make the settings tables readable.
void styleTables(QTextDocument &doc)
{
    const QList<QTextFrame *> frames = doc.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderBrush(QColor(0x80, 0x80, 0x80));
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(4);
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setTopMargin(4);
        format.setBottomMargin(8);
        format.setHeaderRowCount(1); // repeated when a table runs onto the next page
        table->setFormat(format);
        for (int column = 0; column < table->columns(); ++column) {
            QTextTableCell cell = table->cellAt(0, column);
            QTextCharFormat header = cell.format();
            header.setBackground(QColor(0xe6, 0xee, 0xf0));
            cell.setFormat(header);
        }
    }
}

void styleCodeBlocks(QTextDocument &doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().hasProperty(QTextFormat::BlockCodeFence))
            continue;
        QTextBlockFormat format = block.blockFormat();
        format.setBackground(QColor(0xf2, 0xf2, 0xf2));
        format.setLeftMargin(12);
        QTextCursor(block).setBlockFormat(format);
    }
}

// A heading at the foot of a page, with its text on the next one, moves to
// the next page. Every move shifts what follows, so the document is laid
// out afresh before the next heading is looked at.
void keepHeadingsWithText(QTextDocument &doc, double reserve)
{
    const double pageHeight = doc.pageSize().height();
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    QTextBlock block = doc.begin();
    while (block.isValid()) {
        doc.pageCount(); // completes the layout
        for (; block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() <= 1)
                continue;
            const QRectF rect = layout->blockBoundingRect(block);
            const int page = int(rect.top() / pageHeight);
            if (int((rect.bottom() + reserve) / pageHeight) != page)
                break;
        }
        if (!block.isValid())
            break;
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(block).setBlockFormat(format);
        doc.markContentsDirty(0, doc.characterCount());
        block = block.next();
    }
}

// Pictures keep their look at 96 pixels per inch but never run past the
// text width (`maxWidth`, in the same units). Gives the names of pictures
// that cannot be read.
QStringList fitImages(QTextDocument &doc, const QDir &base, double maxWidth)
{
    // Collected first: changing a format may merge the block's fragments.
    QList<std::pair<int, QTextImageFormat>> images;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images.append({it.fragment().position(), it.fragment().charFormat().toImageFormat()});

    QStringList missing;
    for (auto &[position, format] : images) {
        const QImage image(base.filePath(format.name()));
        if (image.isNull()) {
            missing << format.name();
            continue;
        }
        const double scale = std::min(1.0, maxWidth / image.width());
        format.setWidth(image.width() * scale);
        format.setHeight(image.height() * scale);
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return missing;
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

    QTextDocument doc;
    doc.setDefaultFont(bodyFont(BodyPointSize));
    // Pictures are named relative to the manual.
    doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(inputPath).absolutePath() + QLatin1Char('/')));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    styleHeadings(doc);
    styleTables(doc);
    styleCodeBlocks(doc);

    // Written through QSaveFile so a failed run never leaves a half-written
    // manual that looks up to date.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(outputPath, output.errorString()));

    const QString title = documentTitle(doc);
    {
        QPdfWriter writer(&output);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("torvik-mkmanual"));
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter));

        QPainter painter;
        if (!painter.begin(&writer))
            return fail(QStringLiteral("cannot start a PDF in %1").arg(outputPath));

        // The footer takes the bottom of the printable area; the text gets the rest.
        const QFont footerFont = bodyFont(FooterPointSize);
        const QFontMetricsF footerMetrics(footerFont, &writer);
        const double footerHeight = footerMetrics.height() * 2.5;
        const QSizeF body(writer.width(), writer.height() - footerHeight);

        doc.documentLayout()->setPaintDevice(&writer);
        doc.setPageSize(body);
        const QStringList missing =
            fitImages(doc, QFileInfo(inputPath).absoluteDir(), body.width() * 96.0 / writer.logicalDpiX());
        if (!missing.isEmpty())
            return fail(QStringLiteral("cannot read the picture(s) %1").arg(missing.join(QStringLiteral(", "))));
        keepHeadingsWithText(doc, 3 * QFontMetricsF(bodyFont(BodyPointSize), &writer).lineSpacing());
        const int pages = doc.pageCount();

        for (int page = 0; page < pages; ++page) {
            if (page > 0 && !writer.newPage())
                return fail(QStringLiteral("cannot add page %1 to %2").arg(page + 1).arg(outputPath));
            const QRectF clip(0, page * body.height(), body.width(), body.height());
            painter.save();
            painter.translate(0, -clip.top());
            doc.drawContents(&painter, clip);
            painter.restore();

            const double lineY = body.height() + footerMetrics.height() * 0.8;
            painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0));
            painter.drawLine(QPointF(0, lineY), QPointF(body.width(), lineY));
            painter.setPen(Qt::black);
            painter.setFont(footerFont);
            const QRectF footer(0, lineY, body.width(), writer.height() - lineY);
            painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
            painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
        }
        if (!painter.end())
            return fail(QStringLiteral("cannot finish the PDF %1").arg(outputPath));
    }

    if (!output.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(outputPath, output.errorString()));
    return 0;
}
