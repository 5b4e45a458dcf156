/*
 * Lays out a QTextDocument on A4 pages and paints it page by page into a PDF. setMarkdown() fills
 * the document and restyles its headings, tables and code blocks. write() then ties the layout to
 * the PDF device, sets the page size, scales the pictures, moves stranded headings and paints each
 * page with its footer. The order matters, because each step measures what the earlier ones left.
 * write() changes the document it is given: page size, picture sizes and page breaks stay in it.
 * Failures come back as translated text, success as an empty one.
 */
#include "PdfDocument.h"

#include <QCoreApplication>
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace PdfDocument {
namespace {

constexpr double BodyPointSize = 10.0;
constexpr double FooterPointSize = 8.0;
const QString BodyFamily = QStringLiteral("DejaVu Sans");

} // namespace

QFont bodyFont(double pointSize)
{
    QFont font(BodyFamily);
    // No shaping means no ligatures: "fi" stays two letters, so a PDF
    // viewer's search finds "profile".
    font.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    font.setPointSizeF(pointSize);
    return font;
}

namespace {

// Level 4 and deeper share 11 points, still a little above the 10-point body text.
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
            // Starts from the fragment's own format, so that italics or a link inside a heading
            // survive the new size, weight and colour.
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
    // These are the direct children of the root frame; a table nested inside another frame keeps
    // its look.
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
            // Taken from the cell and changed in one property, so whatever else the header cell's
            // format holds is kept.
            QTextCharFormat header = cell.format();
            header.setBackground(QColor(0xe6, 0xee, 0xf0));
            cell.setFormat(header);
        }
    }
}

// Gives fenced code a grey ground and a small indent. The blocks are found by the fence property
// on their format; its value does not matter here.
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
            // Level 1 headings are passed over together with ordinary text; levels 2 and deeper
            // can be moved.
            if (block.blockFormat().headingLevel() <= 1)
                continue;
            const QRectF rect = layout->blockBoundingRect(block);
            // Block positions run on through the whole document, so dividing by the page height
            // gives the page. With pages 3000 high and a reserve of 150, a heading from 2900 to
            // 2960 starts on page 0 but needs room up to 3110, on page 1, and is moved; one ending
            // at 2800 needs 2950 and stays.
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
        // Going on behind the moved heading means each is moved at most once, so the loop ends
        // even when a heading and its reserve do not fit on one page.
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
        // filePath() puts the base folder before a relative name and leaves an absolute one as it
        // is.
        const QImage image(base.filePath(format.name()));
        if (image.isNull()) {
            // The loop goes on after an unreadable picture, so the caller can name all of them in
            // one message.
            missing << format.name();
            continue;
        }
        // The limit of 1.0 keeps small pictures from being enlarged. In a width of 643, a picture
        // 1286 pixels wide gets the scale 0.5 and one of 300 stays as it is.
        const double scale = std::min(1.0, maxWidth / image.width());
        format.setWidth(image.width() * scale);
        format.setHeight(image.height() * scale);
        QTextCursor cursor(&doc);
        cursor.setPosition(position);
        // A picture takes up one character of the document, so this selects just the picture.
        // Changing formats adds and removes no characters, which keeps the collected positions
        // valid.
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
    return missing;
}

} // namespace

void setMarkdown(QTextDocument &doc, const QString &markdown, const QString &baseFolder)
{
    doc.setDefaultFont(bodyFont(BodyPointSize));
    // The closing slash matters: without it, relative names would be resolved against the folder
    // above.
    if (!baseFolder.isEmpty())
        doc.setBaseUrl(QUrl::fromLocalFile(baseFolder + QLatin1Char('/')));
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    // Styling has to follow the import, because setMarkdown() replaces the whole content of the
    // document.
    styleHeadings(doc);
    styleTables(doc);
    styleCodeBlocks(doc);
}

QString write(QTextDocument &doc, QIODevice &output, const QString &title, const QString &creator,
              const QString &imageBase)
{
    QPdfWriter writer(&output);
    writer.setTitle(title);
    writer.setCreator(creator);
    writer.setResolution(300);
    // A4 is 210 by 297 mm, so these margins leave 170 by 265 mm for text and footer together. Set
    // before the painter begins, because that opens the first page.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 14),
                                     QPageLayout::Millimeter));

    // Declared after the writer, so that on an early return the painter is destroyed first, while
    // its device still exists.
    QPainter painter;
    if (!painter.begin(&writer))
        return QCoreApplication::translate("Pdf", "cannot start a PDF");

    // The footer takes the bottom of the printable area; the text gets the rest.
    const QFont footerFont = bodyFont(FooterPointSize);
    const QFontMetricsF footerMetrics(footerFont, &writer);
    // Of these 2.5 line heights, 0.8 lie between the text and the rule, and the footer line is
    // centred in the remaining 1.7.
    const double footerHeight = footerMetrics.height() * 2.5;
    const QSizeF body(writer.width(), writer.height() - footerHeight);

    // The layout must measure fonts at the writer's resolution, so this comes before anything that
    // asks for positions or page counts.
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setPageSize(body);
    if (!imageBase.isEmpty()) {
        // Picture sizes count in 96ths of an inch, the body width in device dots. 170 mm is about
        // 2008 dots at 300 per inch, and 2008 * 96 / 300 gives about 643.
        const QStringList missing = fitImages(doc, QDir(imageBase), body.width() * 96.0 / writer.logicalDpiX());
        if (!missing.isEmpty())
            return QCoreApplication::translate("Pdf", "cannot read the picture(s) %1").arg(missing.join(QStringLiteral(", ")));
    }
    // Asks for room for three body lines below a heading. It runs after the pictures are scaled,
    // since that shifts the headings, and before the pages are counted, since a moved heading may
    // add one.
    keepHeadingsWithText(doc, 3 * QFontMetricsF(bodyFont(BodyPointSize), &writer).lineSpacing());
    const int pages = doc.pageCount();

    for (int page = 0; page < pages; ++page) {
        // The painter's begin() has already opened the first page, so newPage() is called from the
        // second on.
        if (page > 0 && !writer.newPage())
            return QCoreApplication::translate("Pdf", "cannot add page %1").arg(page + 1);
        // The document is one tall strip. With a body height of 3000, the page at index 2 shows
        // the slice from 6000 to 9000, and the shift below brings its top to the top of the paper.
        const QRectF clip(0, page * body.height(), body.width(), body.height());
        painter.save();
        painter.translate(0, -clip.top());
        doc.drawContents(&painter, clip);
        // Undoes the shift, so the footer is placed in the coordinates of the page.
        painter.restore();

        const double lineY = body.height() + footerMetrics.height() * 0.8;
        painter.setPen(QPen(QColor(0xa0, 0xa0, 0xa0), 0));
        painter.drawLine(QPointF(0, lineY), QPointF(body.width(), lineY));
        painter.setPen(Qt::black);
        painter.setFont(footerFont);
        const QRectF footer(0, lineY, body.width(), writer.height() - lineY);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         QCoreApplication::translate("Pdf", "Page %1 of %2").arg(page + 1).arg(pages));
    }
    // Ended here and not left to the destructor, so that a failure can be reported and the PDF is
    // complete before writeFile() commits it.
    if (!painter.end())
        return QCoreApplication::translate("Pdf", "cannot finish the PDF");
    return {};
}

QString writeFile(QTextDocument &doc, const QString &path, const QString &title, const QString &creator,
                  const QString &imageBase)
{
    // Through QSaveFile: a failed run never leaves a half-written file.
    QSaveFile output(path);
    if (!output.open(QIODevice::WriteOnly))
        return QCoreApplication::translate("Pdf", "cannot write %1: %2").arg(path, output.errorString());
    const QString failure = write(doc, output, title, creator, imageBase);
    if (!failure.isEmpty()) {
        output.cancelWriting();
        return QStringLiteral("%1: %2").arg(path, failure);
    }
    // Up to here the bytes are in a temporary file; commit() puts it in the place of the target
    // and can itself fail.
    if (!output.commit())
        return QCoreApplication::translate("Pdf", "cannot write %1: %2").arg(path, output.errorString());
    return {};
}

} // namespace PdfDocument
