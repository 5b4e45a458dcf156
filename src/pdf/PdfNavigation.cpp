/*
 * Adds bookmarks and links to a finished PDF by appending objects, found through text searches of
 * the bytes rather than by a full PDF reader. add() has parse() turn the last cross-reference
 * table into byte offsets, walks from the catalogue to the page objects, and gathers new and
 * rewritten objects in a Writer. Object numbers are reserved before the contents are built,
 * because the dictionaries name one another. Writer refers to the caller's bytes and computes
 * offsets from their length, so these must not change until update() has built the whole addition.
 * Appending that is the last step, which is why an early return leaves the PDF as it was.
 */
#include "PdfNavigation.h"

#include <QMap>
#include <QRegularExpression>

namespace PdfNavigation {
namespace {

// The objects of a PDF as its last cross-reference table lists them.
struct Parsed {
    QMap<int, qsizetype> offsets; // object number -> byte offset
    qsizetype xref = -1;
    int size = 0;
    int root = 0;
    // 0 when the trailer names none; update() then leaves /Info out.
    int info = 0;
};

// Fills `p` and gives an empty text, or the reason it could not. Only the table that the last
// startxref points at is read; its /Prev is not followed, so `offsets` holds the objects of that
// one table.
QString parse(const QByteArray &pdf, Parsed &p)
{
    // The last one counts: each incremental update adds another at the end.
    const qsizetype start = pdf.lastIndexOf("startxref");
    if (start < 0)
        return QStringLiteral("no startxref");
    static const QRegularExpression number(QStringLiteral("^startxref\\s+(\\d+)"));
    const QRegularExpressionMatch m = number.match(QString::fromLatin1(pdf.mid(start, 40)));
    if (!m.hasMatch())
        return QStringLiteral("no cross-reference offset");
    p.xref = m.captured(1).toLongLong();
    // A PDF with a cross-reference stream has an object at this offset instead of the word "xref",
    // and is refused here.
    if (p.xref <= 0 || p.xref >= pdf.size() || !pdf.mid(p.xref, 4).startsWith("xref"))
        return QStringLiteral("no cross-reference table (a stream is not read)");
    const qsizetype trailer = pdf.indexOf("trailer", p.xref);
    if (trailer < 0)
        return QStringLiteral("no trailer");

    // Subsections "first count", then 20-byte entries "offset gen n".
    const QString table = QString::fromLatin1(pdf.mid(p.xref + 4, trailer - p.xref - 4));
    // The third group tells an entry from a subsection header. In "0 2", "0000000000 65535 f",
    // "0000000015 00000 n" the first sets `next` to 0, the second is free and moves it to 1, and
    // the third stores offset 15 for object 1.
    static const QRegularExpression token(QStringLiteral("(\\d+) (\\d+)(?: ([nf]))?"));
    int next = 0;
    for (auto it = token.globalMatch(table); it.hasNext();) {
        const QRegularExpressionMatch t = it.next();
        if (t.captured(3).isEmpty()) {
            next = t.captured(1).toInt();
            continue;
        }
        if (t.captured(3) == u'n')
            p.offsets.insert(next, t.captured(1).toLongLong());
        // Free entries count too, or the numbers after them would shift.
        ++next;
    }

    const QString dict = QString::fromLatin1(pdf.mid(trailer, start - trailer));
    // A missing key captures nothing and gives 0, which the check below refuses for Size. Of a
    // reference such as "5 0 R" only the 5 is taken.
    auto field = [&](const char *name) {
        const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)").arg(QLatin1String(name)));
        return re.match(dict).captured(1).toInt();
    };
    p.size = field("Size");
    p.root = field("Root");
    p.info = field("Info");
    if (p.size <= 0 || !p.offsets.contains(p.root))
        return QStringLiteral("no document catalogue");
    return {};
}

// The body of object `n` between "obj" and "endobj" (a dictionary or array).
QByteArray body(const QByteArray &pdf, const Parsed &p, int n)
{
    const qsizetype at = p.offsets.value(n, -1);
    if (at < 0)
        return {};
    // The offset points at the object's number, so "5 0 obj << /A 1 >> endobj" gives "<< /A 1 >>".
    const qsizetype open = pdf.indexOf("obj", at);
    const qsizetype end = pdf.indexOf("endobj", open);
    if (open < 0 || end < 0)
        return {};
    const QByteArray text = pdf.mid(open + 3, end - open - 3).trimmed();
    // A stream's dictionary is not what is rewritten here.
    return text.contains("stream") ? QByteArray() : text;
}

// A dictionary with `entry` added before its closing ">>".
QByteArray withEntry(QByteArray dict, const QByteArray &entry)
{
    // Nested dictionaries close earlier, so the last ">>" is the outer one's. `dict` must contain
    // one.
    const qsizetype close = dict.lastIndexOf(">>");
    dict.insert(close, entry + '\n');
    return dict;
}

// The object number that `key` refers to: 2 for "/Pages 2 0 R". 0 when the key is missing or the
// generation is not 0.
int reference(const QByteArray &dict, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    return re.match(QString::fromLatin1(dict)).captured(1).toInt();
}

QByteArray number(double value)
{
    // Fixed notation, because PDF numbers have no exponent form.
    return QByteArray::number(value, 'f', 2);
}

// A text string in UTF-16 with its byte-order mark: any language's titles.
QByteArray textString(const QString &text)
{
    // Works on UTF-16 units, so "A" becomes <FEFF0041> and a character outside the basic plane
    // becomes two groups of four digits.
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

// Collects object bodies by number. New numbers start at the old /Size, above those in use;
// putting an existing number replaces that object for readers of the updated file. The bytes and
// `Parsed` are held by reference and must outlive the writer.
class Writer {
public:
    Writer(const QByteArray &pdf, const Parsed &p) : m_pdf(pdf), m_parsed(p), m_next(p.size) {}

    int reserve() { return m_next++; }
    void put(int n, const QByteArray &content) { m_objects.insert(n, content); }

    QByteArray destination(const Destination &d, const QList<int> &pages) const
    {
        // The page index becomes the page's object number. The null leaves the viewer's zoom as it
        // is.
        return "[" + QByteArray::number(pages.value(d.page)) + " 0 R /XYZ " + number(d.point.x()) + ' ' +
               number(d.point.y()) + " null]";
    }

    // The incremental update: the objects, a cross-reference table of
    // one-entry subsections and a trailer that points back at the old one.
    QByteArray update() const
    {
        // The line break keeps the first object apart from the old last line, and it is counted in
        // the offsets: after 1000 old bytes the first object is at 1001.
        QByteArray out = "\n";
        QMap<int, qsizetype> offsets;
        for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
            offsets.insert(it.key(), m_pdf.size() + out.size());
            out += QByteArray::number(it.key()) + " 0 obj\n" + it.value() + "\nendobj\n";
        }
        const qsizetype xref = m_pdf.size() + out.size();
        out += "xref\n";
        // Each entry must be exactly 20 bytes: ten digits, " 00000 n" with eight characters, and
        // the two of the line end.
        for (auto it = offsets.begin(); it != offsets.end(); ++it)
            out += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0') +
                   " 00000 n\r\n";
        // /Size is one above the highest number in use, which is what m_next holds after the last
        // reserve().
        out += "trailer\n<< /Size " + QByteArray::number(m_next) + " /Root " + QByteArray::number(m_parsed.root) +
               " 0 R";
        if (m_parsed.info > 0)
            out += " /Info " + QByteArray::number(m_parsed.info) + " 0 R";
        // Through /Prev a reader finds the objects that were not written anew.
        out += " /Prev " + QByteArray::number(m_parsed.xref) + " >>\nstartxref\n" + QByteArray::number(xref) +
               "\n%%EOF\n";
        return out;
    }

private:
    const QByteArray &m_pdf;
    const Parsed &m_parsed;
    int m_next;
    QMap<int, QByteArray> m_objects;
};

// Writes `items` as the children of `parent`; gives their first and last
// object numbers and how many entries they open up to.
struct Level {
    int first = 0;
    int last = 0;
    int count = 0;
};

// All siblings get their numbers first, since /Next names an item not yet written. With `parent`
// 12 and two items, these become 13 and 14, and the children of the first start at 15.
Level writeLevel(Writer &w, const QList<Bookmark> &items, int parent, const QList<int> &pages)
{
    Level level;
    QList<int> numbers;
    for (qsizetype i = 0; i < items.size(); ++i)
        numbers << w.reserve();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const Bookmark &b = items.at(i);
        QByteArray dict = "<< /Title " + textString(b.title) + " /Parent " + QByteArray::number(parent) + " 0 R";
        if (i > 0)
            dict += " /Prev " + QByteArray::number(numbers.at(i - 1)) + " 0 R";
        if (i + 1 < items.size())
            dict += " /Next " + QByteArray::number(numbers.at(i + 1)) + " 0 R";
        if (!b.children.isEmpty()) {
            // The children are written first, because their first and last numbers go into this
            // entry.
            const Level sub = writeLevel(w, b.children, numbers.at(i), pages);
            // Chapters start closed: a negative count.
            dict += " /First " + QByteArray::number(sub.first) + " 0 R /Last " + QByteArray::number(sub.last) +
                    " 0 R /Count -" + QByteArray::number(b.children.size());
        }
        dict += " /Dest " + w.destination(b.destination, pages) + " >>";
        w.put(numbers.at(i), dict);
    }
    level.first = numbers.value(0);
    level.last = numbers.value(numbers.size() - 1);
    level.count = int(items.size());
    return level;
}

} // namespace

QString add(QByteArray &pdf, const QList<Bookmark> &outline, const QList<Link> &links)
{
    // With nothing to add the PDF is not even parsed, so no error can come of it.
    if (outline.isEmpty() && links.isEmpty())
        return {};
    Parsed p;
    QString error = parse(pdf, p);
    if (!error.isEmpty())
        return error;
    const QByteArray catalog = body(pdf, p, p.root);
    const int pagesObject = reference(catalog, "Pages");
    const QByteArray pagesDict = body(pdf, p, pagesObject);
    const qsizetype kidsAt = pagesDict.indexOf("/Kids");
    if (catalog.isEmpty() || kidsAt < 0)
        return QStringLiteral("no page tree");
    QList<int> pages;
    // Every reference in /Kids is taken as a page, so an index into `pages` is a page number only
    // when the page tree is flat.
    const QByteArray kids = pagesDict.mid(kidsAt, pagesDict.indexOf(']', kidsAt) - kidsAt);
    static const QRegularExpression ref(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (auto it = ref.globalMatch(QString::fromLatin1(kids)); it.hasNext();)
        pages << it.next().captured(1).toInt();
    // Checked before indexes are used. The message counts from 1: index 5 in a PDF of 5 pages is
    // reported as page 6 of 5.
    for (const Link &link : links)
        if (link.page < 0 || link.page >= pages.size() || link.destination.page >= pages.size())
            return QStringLiteral("a link on or to page %1 of %2").arg(std::max(link.page, link.destination.page) + 1).arg(pages.size());

    Writer w(pdf, p);
    QByteArray newCatalog = catalog;
    if (!outline.isEmpty()) {
        // A dictionary must not hold the same key twice, and an existing outline is not merged.
        if (catalog.contains("/Outlines"))
            return QStringLiteral("the PDF has an outline already");
        const int root = w.reserve();
        const Level top = writeLevel(w, outline, root, pages);
        // Written after its entries, whose numbers it needs. As the chapters start closed, only
        // the top level counts as visible.
        w.put(root, "<< /Type /Outlines /First " + QByteArray::number(top.first) + " 0 R /Last " +
                        QByteArray::number(top.last) + " 0 R /Count " + QByteArray::number(top.count) + " >>");
        newCatalog = withEntry(newCatalog, "/Outlines " + QByteArray::number(root) + " 0 R /PageMode /UseOutlines");
        // The catalogue keeps its old number, so /Root in the new trailer stays right.
        w.put(p.root, newCatalog);
    }

    // Each page with links gets its annotations added to those it has.
    QMap<int, QByteArrayList> annotations;
    // Links are gathered by page first, because a second put() of the same page would discard the
    // first one's annotations.
    for (const Link &link : links) {
        const int n = w.reserve();
        // PDF counts y upwards, so QRectF's top(), the smaller y, is the lower edge: x 72, y 700,
        // width 100 and height 12 give 72 700 172 712.
        w.put(n, "<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [" + number(link.area.left()) + ' ' +
                     number(link.area.top()) + ' ' + number(link.area.right()) + ' ' + number(link.area.bottom()) +
                     "] /Dest " + w.destination(link.destination, pages) + " >>");
        annotations[link.page] << QByteArray::number(n) + " 0 R";
    }
    for (auto it = annotations.begin(); it != annotations.end(); ++it) {
        const int page = pages.at(it.key());
        QByteArray dict = body(pdf, p, page);
        if (dict.isEmpty())
            return QStringLiteral("page %1 cannot be read").arg(it.key() + 1);
        QByteArrayList all;
        // The annotations stand either in the page itself as an array or in an object of their own
        // that the page refers to.
        static const QRegularExpression annots(QStringLiteral("/Annots\\s*(\\[[^\\]]*\\]|\\d+\\s+0\\s+R)"));
        const QRegularExpressionMatch m = annots.match(QString::fromLatin1(dict));
        if (m.hasMatch()) {
            QByteArray old = m.captured(1).toLatin1();
            if (!old.startsWith('['))
                old = body(pdf, p, old.split(' ').constFirst().toInt());
            for (auto r = ref.globalMatch(QString::fromLatin1(old)); r.hasNext();)
                all << r.next().captured(0).toLatin1();
            // The old entry goes, as a new one with all references is added below. Latin-1 maps
            // each byte to one character, so the match's positions are valid in the bytes.
            dict.remove(m.capturedStart(), m.capturedLength());
        }
        all += it.value();
        w.put(page, withEntry(dict, "/Annots [" + all.join(' ') + ']'));
    }
    // update() is finished before the append begins, so the offsets rest on the old length.
    pdf += w.update();
    return {};
}

} // namespace PdfNavigation
