// torvik-mkmanual [--translation FILE.qm] <input.md> <output.pdf>
//
// Renders the user manual from Markdown into an A4 PDF with page numbers.
// Runs at build time, so it must work without a display and fail loudly.
// A line "<!-- settings: SECTION -->" becomes the description of every
// setting of that profile section, from the same table the window's
// tooltips come from. With --translation, the program's compiled
// translation is installed first, so those descriptions and the words
// around them come out in the manual's language (context "Settings").

#include "BlockSpec.h"
#include "PdfDocument.h"
#include "SettingHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTranslator>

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
        // In the language of the installed translation; English without one.
        QString heading = settingText(f.title.isEmpty() ? f.caption : f.title).trimmed();
        if (heading.endsWith(QLatin1Char(':')))
            heading.chop(1);
        md += QStringLiteral("### %1\n\n%2\n\n").arg(escaped(heading.trimmed()), escaped(settingText(f.explanation)));
        // Each fact is "*Label:* value."; the labels are the program's texts.
        const auto fact = [](const char *label, const QString &value) {
            return QStringLiteral("*%1* %2.").arg(QCoreApplication::translate("Settings", label), escaped(value));
        };
        QStringList facts;
        if (!f.unit.isEmpty())
            facts << fact(QT_TRANSLATE_NOOP("Settings", "Unit:"), settingText(f.unit));
        facts << fact(QT_TRANSLATE_NOOP("Settings", "Range:"), SettingHelp::range(f));
        QString shipped = SettingHelp::defaultText(f);
        if (f.scale != Scale::None)
            shipped += QStringLiteral(" (") + SettingHelp::converted(f, f.shipped) + QLatin1Char(')');
        facts << fact(QT_TRANSLATE_NOOP("Settings", "Default:"), shipped);
        // The profile key stays as the profile file spells it.
        facts << fact(QT_TRANSLATE_NOOP("Settings", "Profile key:"), block.profileSection + QLatin1Char('/') + f.profileKey);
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

    QStringList args = app.arguments();
    QString translationPath;
    if (args.size() == 5 && args.at(1) == QLatin1String("--translation")) {
        translationPath = args.at(2);
        args.remove(1, 2);
    }
    if (args.size() != 3 || args.at(1).startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: torvik-mkmanual [--translation FILE.qm] <input.md> <output.pdf>\n");
        return 2;
    }
    const QString inputPath = args.at(1);
    const QString outputPath = args.at(2);

    // A translation that does not load would quietly give an English
    // settings chapter in a translated manual.
    QTranslator translator;
    if (!translationPath.isEmpty()) {
        if (!translator.load(translationPath))
            return fail(QStringLiteral("cannot load the translation %1").arg(translationPath));
        QCoreApplication::installTranslator(&translator);
    }

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(inputPath, input.errorString()));
    QString markdown = QString::fromUtf8(input.readAll());
    QString settingsError;
    if (!expandSettings(markdown, settingsError))
        return fail(inputPath + QStringLiteral(": ") + settingsError);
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
