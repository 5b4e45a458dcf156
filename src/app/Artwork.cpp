#include "Artwork.h"

#include "Style.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPalette>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

QPixmap canvas(int width, int height)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(width, height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The pictures' dark lines: slate, or the text's colour where the palette
// is dark and slate would not show.
QColor ink()
{
    const QPalette palette = QGuiApplication::palette();
    return isDarkPalette(palette) ? palette.color(QPalette::WindowText) : QColor(0x3b, 0x4a, 0x5a);
}

} // namespace

QPixmap builtInLogo()
{
    // Drawn again only when the ink or the screen's pixel ratio changed: a
    // style's palette reaches the window more than once at start.
    const QColor slate = ink();
    const QString key = QStringLiteral("torvik-logo-%1-%2")
                            .arg(slate.rgba(), 0, 16)
                            .arg(qApp ? qApp->devicePixelRatio() : 1.0);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = canvas(254, 113);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    // A wheel with a lightning bolt, and the name beside it.
    const QColor emerald(0x1f, 0x9e, 0x74);
    p.setPen(QPen(slate, 5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(52, 56), 40, 40);
    p.setPen(QPen(slate, 2));
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(52, 56);
        p.rotate(i * 30.0);
        p.drawLine(QPointF(0, 8), QPointF(0, 37));
        p.restore();
    }
    QPainterPath bolt;
    bolt.moveTo(58, 18);
    bolt.lineTo(36, 62);
    bolt.lineTo(52, 62);
    bolt.lineTo(44, 96);
    bolt.lineTo(70, 48);
    bolt.lineTo(54, 48);
    bolt.closeSubpath();
    QLinearGradient fill(36, 18, 70, 96);
    fill.setColorAt(0, emerald.lighter(130));
    fill.setColorAt(1, emerald);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(fill);
    p.drawPath(bolt);

    QFont name(QStringLiteral("Tahoma"));
    name.setPixelSize(30);
    name.setBold(true);
    p.setFont(name);
    p.setPen(slate);
    p.drawText(QRect(102, 22, 152, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TORVIK"));
    QFont sub(QStringLiteral("Tahoma"));
    sub.setPixelSize(15);
    p.setFont(sub);
    p.setPen(emerald);
    p.drawText(QRect(104, 62, 150, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Programmer"));
    p.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap rescanPicture()
{
    QPixmap pixmap = canvas(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A magnifying glass.
    p.setPen(QPen(ink(), 2));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    p.setPen(QPen(QColor(0x1f, 0x9e, 0x74), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    return pixmap;
}

QPixmap overflowPicture(bool vertical)
{
    QPixmap pixmap = canvas(16, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (vertical) {
        p.translate(16, 0);
        p.rotate(90);
    }
    p.setPen(QPen(ink(), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (qreal x : {4.5, 8.5})
        p.drawPolyline(QPolygonF({QPointF(x, 4.5), QPointF(x + 3.5, 8), QPointF(x, 11.5)}));
    return pixmap;
}
