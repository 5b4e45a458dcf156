#pragma once

#include <QFont>
#include <QString>

class QIODevice;
class QTextDocument;

// A4 PDFs from rich text, as the manual and the setup sheet are printed:
// DejaVu Sans without ligatures (a viewer's search finds every word),
// headings and tables styled alike, a footer with the title and
// "Page n of m". Needs a QGuiApplication (the offscreen platform will do).
namespace PdfDocument {

// The body font at that size.
QFont bodyFont(double pointSize);

// A document from Markdown (GitHub dialect) with the styles applied; pictures
// are found relative to `baseFolder`.
void setMarkdown(QTextDocument &doc, const QString &markdown, const QString &baseFolder = {});

// Renders the document into `output`; gives an empty text or why it failed.
// `imageBase` is the folder pictures are named relative to (none: no pictures).
QString write(QTextDocument &doc, QIODevice &output, const QString &title, const QString &creator,
              const QString &imageBase = {});

// Renders into the file at `path` through QSaveFile: the old file stays whole
// when anything fails. Gives an empty text or why it failed.
QString writeFile(QTextDocument &doc, const QString &path, const QString &title, const QString &creator,
                  const QString &imageBase = {});

} // namespace PdfDocument
