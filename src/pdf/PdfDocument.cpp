#include "PdfDocument.h"

#include "PdfNavigation.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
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
#include <QTextLayout>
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

// Where things are on the pages: the document's layout in device units,
// turned into the PDF's points (origin at the page's lower left corner).
class Pages {
public:
    Pages(const QPagedPaintDevice &device, double pageHeight)
        : m_paint(device.pageLayout().paintRect(QPageLayout::Point)),
          m_height(device.pageLayout().fullRect(QPageLayout::Point).height()), m_scale(72.0 / device.logicalDpiY()),
          m_pageHeight(pageHeight)
    {
    }

    int pageOf(double y) const { return int(y / m_pageHeight); }

    // Where a heading starts: the page's left edge at the heading's top.
    PdfNavigation::Destination destination(const QRectF &rect) const
    {
        const int page = pageOf(rect.top() + 1);
        return {page, {0, point(page, 0, rect.top()).y()}};
    }

    PdfNavigation::Link link(const QRectF &rect, const PdfNavigation::Destination &to) const
    {
        const int page = pageOf(rect.center().y());
        return {page, QRectF(point(page, rect.left(), rect.top()), point(page, rect.right(), rect.bottom())).normalized(),
                to};
    }

private:
    QPointF point(int page, double x, double y) const
    {
        return {m_paint.left() + x * m_scale, m_height - (m_paint.top() + (y - page * m_pageHeight) * m_scale)};
    }

    QRectF m_paint;
    double m_height;
    double m_scale;
    double m_pageHeight;
};

// A link within the document: the characters it covers (a selection that
// follows later edits, such as the page numbers of the contents) and the
// anchor it leads to.
struct InternalLink {
    QTextCursor text;
    QString anchor;
};

// Takes the links that start with '#' out of the text's formats (so the PDF
// engine writes no web link for them) and gives them back; their look stays.
QList<InternalLink> takeInternalLinks(QTextDocument &doc)
{
    QList<InternalLink> links;
    QList<QTextFragment> fragments;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString href = f.charFormat().anchorHref();
            if (!href.startsWith(u'#'))
                continue;
            fragments << f;
            if (!links.isEmpty() && links.last().text.selectionEnd() == f.position() && links.last().anchor == href.mid(1)) {
                links.last().text.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
                continue;
            }
            QTextCursor cursor(&doc);
            cursor.setPosition(f.position());
            cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
            links.append({cursor, href.mid(1)});
        }
    for (const QTextFragment &f : fragments) {
        QTextCursor cursor(&doc);
        cursor.setPosition(f.position());
        cursor.setPosition(f.position() + f.length(), QTextCursor::KeepAnchor);
        QTextCharFormat format = f.charFormat();
        format.clearProperty(QTextFormat::IsAnchor);
        format.clearProperty(QTextFormat::AnchorHref);
        cursor.setCharFormat(format);
    }
    return links;
}

// The rectangle of each line the characters [start, end) cover.
QList<QRectF> lineRects(const QTextDocument &doc, int start, int end)
{
    QList<QRectF> rects;
    for (QTextBlock block = doc.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF origin = doc.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int from = std::max(start - block.position(), line.textStart());
            const int to = std::min(end - block.position(), line.textStart() + line.textLength());
            if (from >= to)
                continue;
            const double left = line.cursorToX(from);
            const double right = line.cursorToX(to);
            rects << QRectF(origin + QPointF(left, line.y()), QSizeF(right - left, line.height()));
        }
    }
    return rects;
}

// The table of contents in place of the marker paragraph: one row per
// heading of level 2 or 3 after it, the title and its page number. Gives
// the rows' heading blocks and page cells.
struct ContentsRow {
    QTextBlock heading;
    QTextTableCell page;
    QTextTableCell title;
};

QList<ContentsRow> insertContents(QTextDocument &doc)
{
    QTextBlock marker;
    for (QTextBlock block = doc.begin(); block.isValid() && !marker.isValid(); block = block.next())
        if (block.text() == contentsMarker())
            marker = block;
    if (!marker.isValid())
        return {};
    QList<QTextBlock> headings;
    for (QTextBlock block = marker.next(); block.isValid(); block = block.next())
        if (const int level = block.blockFormat().headingLevel(); level == 2 || level == 3)
            headings << block;
    QTextCursor cursor(marker);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.setBlockFormat(QTextBlockFormat());
    QList<ContentsRow> rows;
    if (headings.isEmpty())
        return rows;

    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(1);
    format.setCellSpacing(0);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    format.setColumnWidthConstraints(
        {QTextLength(QTextLength::PercentageLength, 90), QTextLength(QTextLength::PercentageLength, 10)});
    QTextTable *table = cursor.insertTable(int(headings.size()), 2, format);
    for (int r = 0; r < int(headings.size()); ++r) {
        const bool chapter = headings.at(r).blockFormat().headingLevel() == 2;
        QTextCharFormat text;
        text.setFontWeight(chapter ? QFont::Bold : QFont::Normal);
        QTextBlockFormat indent;
        indent.setLeftMargin(chapter ? 0 : 16);
        indent.setTopMargin(chapter ? 4 : 0);
        QTextCursor title = table->cellAt(r, 0).firstCursorPosition();
        title.setBlockFormat(indent);
        title.insertText(headings.at(r).text(), text);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        right.setTopMargin(indent.topMargin());
        QTextCursor page = table->cellAt(r, 1).firstCursorPosition();
        page.setBlockFormat(right);
        page.insertText(QStringLiteral("0"), text);
        rows.append({headings.at(r), table->cellAt(r, 1), table->cellAt(r, 0)});
    }
    return rows;
}

// Writes each heading's page into its row until the numbers no longer move
// what they number.
void numberContents(QTextDocument &doc, const QList<ContentsRow> &rows, const Pages &pages)
{
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        doc.pageCount();
        for (const ContentsRow &row : rows) {
            const QRectF at = doc.documentLayout()->blockBoundingRect(row.heading);
            const QString number = QString::number(pages.pageOf(at.top() + 1) + 1);
            QTextCursor cursor = row.page.firstCursorPosition();
            cursor.setPosition(row.page.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            if (cursor.selectedText() == number)
                continue;
            const QTextCharFormat format = cursor.charFormat();
            cursor.insertText(number, format);
            changed = true;
        }
        if (!changed)
            return;
    }
}

QRectF cellRect(const QTextDocument &doc, const QTextTableCell &cell)
{
    return doc.documentLayout()->blockBoundingRect(doc.findBlock(cell.firstPosition()));
}

} // namespace

QString contentsMarker()
{
    return QStringLiteral("{{contents}}");
}

QString anchorOf(const QString &headingText)
{
    QString anchor;
    for (const QChar c : headingText.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_')
            anchor += c;
        else if (c.isSpace())
            anchor += u'-';
    }
    return anchor;
}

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

namespace {

struct Navigation {
    QList<PdfNavigation::Bookmark> outline;
    QList<PdfNavigation::Link> links;
};

// Lays the document out on the device's pages and paints them, each with
// its footer; gives an empty text or why it failed, and where the headings
// and links are.
QString render(QTextDocument &doc, QPagedPaintDevice &device, const QString &title, const QString &imageBase,
               Navigation &nav)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QCoreApplication::translate("Pdf", "cannot start a PDF");

    // The footer takes the bottom of the printable area; the text gets the rest.
    const QFont footerFont = bodyFont(FooterPointSize);
    const QFontMetricsF footerMetrics(footerFont, &device);
    const double footerHeight = footerMetrics.height() * 2.5;
    const QSizeF body(device.width(), device.height() - footerHeight);

    doc.documentLayout()->setPaintDevice(&device);
    doc.setPageSize(body);
    if (!imageBase.isEmpty()) {
        const QStringList missing = fitImages(doc, QDir(imageBase), body.width() * 96.0 / device.logicalDpiX());
        if (!missing.isEmpty())
            return QCoreApplication::translate("Pdf", "cannot read %n picture(s): %1", nullptr, int(missing.size())).arg(missing.join(QStringLiteral(", ")));
    }
    const QList<ContentsRow> contents = insertContents(doc);
    const QList<InternalLink> internal = takeInternalLinks(doc);
    keepHeadingsWithText(doc, 3 * QFontMetricsF(bodyFont(BodyPointSize), &device).lineSpacing());
    const Pages where(device, body.height());
    numberContents(doc, contents, where);
    const int pages = doc.pageCount();
    // Every heading is an anchor; those of levels 2 and 3 are bookmarks.
    QHash<QString, PdfNavigation::Destination> anchors;
        for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level <= 0)
            continue;
        const PdfNavigation::Destination to = where.destination(doc.documentLayout()->blockBoundingRect(block));
        QString anchor = anchorOf(block.text());
        for (int n = 1; anchors.contains(anchor); ++n)
            anchor = anchorOf(block.text()) + u'-' + QString::number(n);
        anchors.insert(anchor, to);
        if (level == 2 || (level == 3 && nav.outline.isEmpty()))
            nav.outline.append({block.text(), to, {}});
        else if (level == 3)
            nav.outline.last().children.append({block.text(), to, {}});
    }
    for (const ContentsRow &row : contents) {
        const PdfNavigation::Destination to = where.destination(doc.documentLayout()->blockBoundingRect(row.heading));
        nav.links << where.link(cellRect(doc, row.title).united(cellRect(doc, row.page)), to);
    }
    for (const InternalLink &link : internal) {
        if (!anchors.contains(link.anchor))
            return QCoreApplication::translate("Pdf", "the link to #%1 leads to no heading").arg(link.anchor);
        for (const QRectF &rect : lineRects(doc, link.text.selectionStart(), link.text.selectionEnd()))
            nav.links << where.link(rect, anchors.value(link.anchor));
    }

    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !device.newPage())
            return QCoreApplication::translate("Pdf", "cannot add page %1").arg(page + 1);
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
        const QRectF footer(0, lineY, body.width(), device.height() - lineY);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                         QCoreApplication::translate("Pdf", "Page %1 of %2").arg(page + 1).arg(pages));
    }
    if (!painter.end())
        return QCoreApplication::translate("Pdf", "cannot finish the PDF");
    return {};
}

} // namespace

QString write(QTextDocument &doc, QIODevice &output, const QString &title, const QString &creator,
              const QString &imageBase)
{
    // Written into memory first: the outline and the links follow QPdfWriter's bytes.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(creator);
    writer.setResolution(300);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 14),
                                     QPageLayout::Millimeter));
    Navigation nav;
    const QString failure = render(doc, writer, title, imageBase, nav);
    if (!failure.isEmpty())
        return failure;
    QByteArray pdf = buffer.data();
    const QString navigation = PdfNavigation::add(pdf, nav.outline, nav.links);
    if (!navigation.isEmpty())
        return QCoreApplication::translate("Pdf", "cannot add the bookmarks: %1").arg(navigation);
    if (output.write(pdf) != pdf.size())
        return output.errorString();
    return {};
}

QString print(QTextDocument &doc, QPagedPaintDevice &device, const QString &title)
{
    Navigation unused; // a printer has no bookmarks
    return render(doc, device, title, {}, unused);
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
