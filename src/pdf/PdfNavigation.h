#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

// Bookmarks (the outline a viewer shows beside the pages) and links within
// the document, added to a finished PDF as an incremental update: the bytes
// QPdfWriter wrote stay as they are, and new objects, a new catalogue and
// new page dictionaries follow them. Coordinates are PDF points from the
// page's lower left corner; pages count from 0.
namespace PdfNavigation {

struct Destination {
    int page = 0;
    QPointF point; // the top left corner of what a viewer shows
};

struct Bookmark {
    QString title;
    Destination destination;
    QList<Bookmark> children;
};

struct Link {
    int page = 0;
    QRectF area;
    Destination destination;
};

// Appends the outline and the links to `pdf`. Gives an empty text or why
// the PDF could not be read (then `pdf` is unchanged).
QString add(QByteArray &pdf, const QList<Bookmark> &outline, const QList<Link> &links);

} // namespace PdfNavigation
