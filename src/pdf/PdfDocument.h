#pragma once

#include <QFont>
#include <QString>

class QIODevice;
class QPagedPaintDevice;
class QTextDocument;

// A4 PDFs from rich text, as the manual and the setup sheet are printed:
// DejaVu Sans without ligatures (a viewer's search finds every word),
// headings and tables styled alike, a footer with the title and
// "Page n of m", a bookmark for every heading of levels 2 and 3, and links
// "#anchor" that lead to the heading of that anchor (its text in lower
// case, blanks as '-', other punctuation left out). Needs a
// QGuiApplication (the offscreen platform will do).
namespace PdfDocument {

// A paragraph of only this text becomes the table of contents: the
// headings of levels 2 and 3 after it, each with its page and a link to it.
QString contentsMarker();

// The anchor a heading's text is reached by: "When it does not connect"
// -> "when-it-does-not-connect".
QString anchorOf(const QString &headingText);

// The body font at that size.
QFont bodyFont(double pointSize);

// A document from Markdown (GitHub dialect) with the styles applied; pictures
// are found relative to `baseFolder`.
void setMarkdown(QTextDocument &doc, const QString &markdown, const QString &baseFolder = {});

// Renders the document into `output`; gives an empty text or why it failed
// (also a link to an anchor no heading has).
// `imageBase` is the folder pictures are named relative to (none: no pictures).
QString write(QTextDocument &doc, QIODevice &output, const QString &title, const QString &creator,
              const QString &imageBase = {});

// Prints the document on a printer's pages (any paged device: margins,
// page size and resolution are the device's), with the footer but without
// bookmarks. Gives an empty text or why it failed.
QString print(QTextDocument &doc, QPagedPaintDevice &device, const QString &title);

// Renders into the file at `path` through QSaveFile: the old file stays whole
// when anything fails. Gives an empty text or why it failed.
QString writeFile(QTextDocument &doc, const QString &path, const QString &title, const QString &creator,
                  const QString &imageBase = {});

} // namespace PdfDocument
