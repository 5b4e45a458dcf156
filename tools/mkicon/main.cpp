// torvik-mkicon <output-folder> <size>...
//
// Draws the application icon from one list of shapes into an SVG and into
// PNGs of the usual sizes, laid out as an icon theme:
//   <output-folder>/hicolor/scalable/apps/torvik-programmer.svg
//   <output-folder>/hicolor/<n>x<n>/apps/torvik-programmer.png
// Runs at build time without a display; no SVG renderer is needed because
// both forms are drawn from the same shapes.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {

// Both outputs depend on this one number: svg() writes it as the view box and png() divides the
// pixel size by it. The coordinates in iconShapes() are chosen for it, so it can't change alone.
constexpr double Canvas = 256.0; // design units, the SVG's view box
const QString IconName = QStringLiteral("torvik-programmer");

// One drawing step that svg() and png() each translate for themselves. The kind decides which
// geometry fields count, and a new kind needs a case in both switches or it goes missing from one
// output.
struct Shape {
    enum Kind { RoundRect, Circle, Polygon } kind;
    QRectF box;                 // RoundRect: the rectangle; Circle: centre and radius as a square
    double radius = 0;          // RoundRect corner radius
    QPolygonF points;           // Polygon
    QColor fill;                // invalid: not filled
    QColor stroke;              // invalid: no outline
    double strokeWidth = 0;
};

// An emerald tile with a wheel and a lightning bolt across it.
std::vector<Shape> iconShapes()
{
    const QColor emerald(0x1f, 0x9e, 0x74);
    const QColor deepEmerald(0x15, 0x7a, 0x59);
    const QColor slate(0x23, 0x30, 0x3d);
    const QColor white(0xff, 0xff, 0xff);
    const QColor amber(0xf6, 0xc3, 0x43);
    // List order is painting order, so the bolt comes last to lie over the wheel and tile.
    // Outlines are centred on the edge: the ring of radius 72 with an 18 wide stroke covers radii
    // 63 to 81.
    return {
        {.kind = Shape::RoundRect, .box = {16, 16, 224, 224}, .radius = 44, .fill = emerald,
         .stroke = deepEmerald, .strokeWidth = 8},
        {.kind = Shape::Circle, .box = {128 - 72, 136 - 72, 144, 144}, .stroke = white, .strokeWidth = 18},
        {.kind = Shape::Circle, .box = {128 - 16, 136 - 16, 32, 32}, .fill = white},
        {.kind = Shape::Polygon,
         .points = QPolygonF({{150, 30}, {84, 142}, {124, 142}, {100, 226}, {178, 110}, {138, 110}, {170, 30}}),
         .fill = amber, .stroke = slate, .strokeWidth = 8},
    };
}

// The 'g' format drops trailing zeros, so 256.0 becomes "256", and the decimal sign is a point in
// every locale, as SVG requires.
QString number(double v) { return QString::number(v, 'g', 6); }

QString svgPaint(const Shape &s)
{
    // SVG fills a shape black when the attribute is absent, so an unfilled shape has to say
    // "none". The leading space lets the callers append the result straight after their last
    // attribute.
    QString paint = QStringLiteral(" fill=\"%1\"").arg(s.fill.isValid() ? s.fill.name() : QStringLiteral("none"));
    if (s.stroke.isValid())
        paint += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\" stroke-linejoin=\"round\"")
                     .arg(s.stroke.name(), number(s.strokeWidth));
    return paint;
}

QByteArray svg(const std::vector<Shape> &shapes)
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(number(Canvas));
    for (const Shape &s : shapes) {
        switch (s.kind) {
        case Shape::RoundRect:
            out += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\"%6/>\n")
                       .arg(number(s.box.x()), number(s.box.y()), number(s.box.width()), number(s.box.height()),
                            number(s.radius), svgPaint(s));
            break;
        case Shape::Circle:
            // The square is turned back into centre and radius: the ring's box starts at 56,64 and
            // is 144 wide, giving cx 128, cy 136 and r 72.
            out += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\"%4/>\n")
                       .arg(number(s.box.center().x()), number(s.box.center().y()), number(s.box.width() / 2),
                            svgPaint(s));
            break;
        case Shape::Polygon: {
            // The first point is not repeated at the end, because an SVG polygon closes itself, as
            // drawPolygon() does in png().
            QStringList points;
            for (const QPointF &p : s.points)
                points << number(p.x()) + QLatin1Char(',') + number(p.y());
            out += QStringLiteral("  <polygon points=\"%1\"%2/>\n").arg(points.join(QLatin1Char(' ')), svgPaint(s));
            break;
        }
        }
    }
    out += QStringLiteral("</svg>\n");
    return out.toUtf8();
}

QImage png(const std::vector<Shape> &shapes, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the area around the tile would show
    // random pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shapes stay in design units and the painter shrinks or enlarges them, pen widths included.
    // At size 64 the factor is 0.25, so the tile spans pixels 4 to 60 and its outline is 2 pixels
    // wide.
    painter.scale(size / Canvas, size / Canvas);
    for (const Shape &s : shapes) {
        // The painter keeps brush and pen from one shape to the next, so both are set each time,
        // also when the answer is "none".
        painter.setBrush(s.fill.isValid() ? QBrush(s.fill) : QBrush(Qt::NoBrush));
        if (s.stroke.isValid())
            painter.setPen(QPen(s.stroke, s.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            painter.setPen(Qt::NoPen);
        switch (s.kind) {
        case Shape::RoundRect: painter.drawRoundedRect(s.box, s.radius, s.radius); break;
        case Shape::Circle: painter.drawEllipse(s.box); break;
        case Shape::Polygon: painter.drawPolygon(s.points); break;
        }
    }
    painter.end();
    return image;
}

bool save(const QString &path, const QByteArray &data)
{
    // QSaveFile does not create folders. An existing folder counts as success here.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    // The data goes to a temporary file that replaces the target only on commit(), so a failed or
    // short write leaves an earlier icon as it was.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    // Only the folder is required; without sizes just the SVG is written. Exit code 2 means bad
    // arguments, 1 a failed write.
    if (argc < 2) {
        std::fprintf(stderr, "usage: torvik-mkicon <output-folder> <size>...\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const std::vector<Shape> shapes = iconShapes();

    const QString svgPath = out.filePath(QStringLiteral("hicolor/scalable/apps/%1.svg").arg(IconName));
    if (!save(svgPath, svg(shapes))) {
        std::fprintf(stderr, "torvik-mkicon: cannot write %s\n", qPrintable(svgPath));
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLatin1(argv[i]).toInt(&ok);
        // Sizes are checked one at a time, so files for the sizes before a bad one have already
        // been written.
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "torvik-mkicon: bad size %s\n", argv[i]);
            return 2;
        }
        const QString path = out.filePath(QStringLiteral("hicolor/%1x%1/apps/%2.png").arg(size).arg(IconName));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded in memory first, so a failed encoding never reaches the file on disk.
        if (!png(shapes, size).save(&buffer, "PNG") || !save(path, bytes)) {
            std::fprintf(stderr, "torvik-mkicon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
