// torvik-mkmanual <input.md> <output.pdf>
//
// Renders the user manual from Markdown into an A4 PDF with page numbers.
// Runs at build time, so it must work without a display and fail loudly.

#include "PdfDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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
    const QString markdown = QString::fromUtf8(input.readAll());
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
