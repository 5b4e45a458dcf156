/*
 * Builds a job's setup sheet as Markdown text, turns that into a text document, and sends the
 * document to a PDF file or a paged device. markdown() decides the content and escapes stored text
 * through plain() and row(); fill() loads it and then finds the settings heading again to start a
 * new page there. Captions and values are looked up in the block tables to show them in the user's
 * language, with the journal's recorded text as the fallback. writePdf() and print() share fill(),
 * so both outputs have the same content, and both report failure by throwing FileError.
 */
#include "SetupSheet.h"

#include "Errors.h"
#include "JournalExport.h"
#include "JournalSettings.h"
#include "PdfDocument.h"
#include "ProfileValues.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace SetupSheet {
namespace {

// The sheet's texts, in the context "SetupSheet".
class Sheet {
    // Supplies a static tr() without a QObject. The direct translate() calls below name the same
    // context, so their texts belong to the same group for translators.
    Q_DECLARE_TR_FUNCTIONS(SetupSheet)
};

// Text as it is, whatever Markdown would make of it.
QString plain(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // A backslash makes Markdown take the next sign literally: "A|B_1" becomes "A\|B\_1",
        // which keeps a bar from opening another table cell and an underscore from starting
        // emphasis.
        if (QStringLiteral("\\`*_{}[]<>()#+-.!|~").contains(c))
            out += u'\\';
        // A line end would close a table row or heading early, so it becomes a space. Text that
        // needs several lines must be split before it comes here.
        out += c == u'\n' ? u' ' : c;
    }
    return out;
}

// A table row; `key`, when given, is a last cell in a small font.
QString row(const QStringList &cells, const QString &key = {})
{
    QStringList escaped;
    for (const QString &cell : cells)
        escaped << plain(cell);
    // The key skips plain() because it sits inside an HTML tag, where <, > and & are what need
    // escaping. It adds one column, so the divider line that the caller writes under a header must
    // count it.
    if (!key.isEmpty())
        escaped << QStringLiteral("<small>") + key.toHtmlEscaped() + QStringLiteral("</small>");
    return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
}

// The field a change names ("[Basic] LC"), with its block.
struct Named {
    // A null block means that no field was found; row is then -1 and must not be used as an index.
    // Otherwise row is the field's position in block->fields. The block is pointed to, not owned.
    const BlockSpec *block = nullptr;
    int row = -1;
};

Named fieldOf(const QString &key)
{
    // Rebuilds each field's key as "[section] key" and compares it whole, so the case and spacing
    // must match what the journal stored. A key that the tables do not know gives an empty Named,
    // and the caller then shows the recorded texts.
    for (const BlockSpec *block : allBlocks())
        for (int n = 0; n < int(block->fields.size()); ++n)
            if (key == QStringLiteral("[%1] %2").arg(block->profileSection, block->fields[std::size_t(n)].profileKey))
                return {block, n};
    return {};
}

// A value as the window shows it in the user's language; what the journal
// holds when the job's values do not name it.
QString shownValue(const BlockValues &values, const Named &f, const QString &recorded)
{
    if (!f.block)
        return recorded;
    const auto it = values.find(f.block->code);
    // The stored values can lack the block or hold fewer entries than the table has fields. The
    // recorded text is used then, instead of reading past the end.
    if (it == values.end() || f.row >= int(it->second.size()))
        return recorded;
    return settingText(fieldValueText(f.block->fields[std::size_t(f.row)], it->second[std::size_t(f.row)]));
}

QString resultSentence(const JobRecord &job)
{
    QString text;
    // There is no default branch: an outcome without a case of its own would leave the sentence
    // empty.
    switch (job.result) {
    case JobOutcome::Accepted: text = Sheet::tr("The controller accepted every setting sent."); break;
    case JobOutcome::Rejected: text = Sheet::tr("The controller refused a setting; what it refused was not changed."); break;
    case JobOutcome::NoAnswer: text = Sheet::tr("The controller stopped answering during the write."); break;
    case JobOutcome::PortLost: text = Sheet::tr("The connection to the controller was lost during the write."); break;
    case JobOutcome::Failed: text = Sheet::tr("The write did not complete."); break;
    case JobOutcome::Incomplete: text = Sheet::tr("The write was not finished when this sheet was made."); break;
    }
    if (!job.resultDetail.isEmpty())
        text += u' ' + QCoreApplication::translate("SetupSheet", "Details: %1.").arg(job.resultDetail);
    return text;
}

QString readBackSentence(const JobRecord &job)
{
    // The recorded text is sorted into four forms: empty for no read-back, "equal", a text
    // starting with a number and a space, and anything else, which is shown as it was recorded.
    if (job.readBack.isEmpty())
        return Sheet::tr("The settings were not read back after the write.");
    if (job.readBack == QLatin1String("equal"))
        return Sheet::tr("The settings were read back after the write: every setting is as sent.");
    // The journal keeps "2 field(s) differ" (a record, in English).
    static const QRegularExpression count(QStringLiteral("^(\\d+) "));
    const QRegularExpressionMatch m = count.match(job.readBack);
    if (m.hasMatch()) {
        // The number goes in as the count for %n, so a translation can choose its plural form: "2
        // field(s) differ" gives 2.
        const int differing = m.captured(1).toInt();
        return QCoreApplication::translate("SetupSheet",
                                           "The settings were read back after the write: %n setting(s) differ "
                                           "from what was sent.",
                                           nullptr, differing);
    }
    return QCoreApplication::translate("SetupSheet", "The settings were read back after the write: %1.").arg(job.readBack);
}

// The findings recorded with the job ("warning RULE: message", one a
// line), as "Warning: message".
QStringList findings(const JobRecord &job)
{
    QStringList out;
    // Findings stored on the job itself win; those stored with its start are used when there are
    // none. The two are not merged.
    const QString recorded = job.checks.isEmpty() ? job.start.checks : job.checks;
    // The rule name ends at the first colon followed by a space that fits, and the rest is the
    // message: "warning R1: limit: high" becomes "Warning: limit: high", without the rule name.
    static const QRegularExpression line(QStringLiteral("^(error|warning|note) [^:]+: (.*)$"));
    for (const QString &text : recorded.split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = line.match(text);
        if (!m.hasMatch()) {
            // A line in another form is kept unchanged, so no recorded finding is dropped from the
            // sheet.
            out << text;
            continue;
        }
        const QString severity = m.captured(1);
        const QString word = severity == u"error" ? Sheet::tr("Error") : severity == u"warning" ? Sheet::tr("Warning") : Sheet::tr("Note");
        out << Sheet::tr("%1: %2").arg(word, m.captured(2));
    }
    return out;
}

// The heading that starts the pages after the first.
QString settingsHeading()
{
    // markdown() writes this heading and fill() searches for it. Taking both from here keeps them
    // equal in every language; a different text in one of them would lose the page break.
    return Sheet::tr("All settings");
}

} // namespace

QString title(const JobRecord &job)
{
    // Serves as the sheet's top heading and as the title handed over with the PDF or print job.
    return QCoreApplication::translate("SetupSheet", "Setup sheet, job %1").arg(job.id);
}

QString suggestedFileName(const JobRecord &job)
{
    const QString date = job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    // simplified() also turns line ends and tabs within the label into single spaces, before the
    // check for an empty name.
    QString name = job.start.label.simplified();
    if (name.isEmpty())
        name = QCoreApplication::translate("SetupSheet", "job %1").arg(job.id);
    // Characters no file system takes, and none that starts a hidden file.
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    // Each refused character becomes one underscore, and leading dots are removed afterwards: the
    // label ".A/B" becomes "._A" in no case, but "A_B", followed by the date.
    name.replace(refused, QStringLiteral("_"));
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name + u' ' + date + QStringLiteral(".pdf");
}

QString markdown(const JobRecord &job, const QString &shop)
{
    const JobStart &s = job.start;
    QString md;
    // The shop at the top: its first line in bold, then address and phone.
    const QStringList shopLines = shop.split(u'\n', Qt::SkipEmptyParts);
    // Two spaces before the line end make a hard break, so the lines stay in one paragraph; the
    // last line ends the paragraph instead. "A" and "B" give "**A**  \nB\n\n". An empty shop adds
    // nothing.
    for (qsizetype i = 0; i < shopLines.size(); ++i) {
        const QString line = plain(shopLines.at(i).trimmed());
        md += (i == 0 ? QStringLiteral("**%1**").arg(line) : line) + (i + 1 < shopLines.size() ? "  \n" : "\n\n");
    }
    md += QStringLiteral("# %1\n\n").arg(plain(title(job)));

    const ControllerInfo &i = s.identity;
    // A stored text longer than a program takes (written by hand or by a
    // hostile program) is shown cut, so that laying out the sheet stays quick.
    auto shown = [](const QString &text, int most) {
        // The ellipsis comes on top of the limit, so a cut text has most + 1 characters.
        return text.size() <= most ? text : text.left(most) + QChar(0x2026);
    };
    // The texts are used by position further down, where the third is labelled hardware and the
    // fourth firmware, so the order of identityFields() matters. value() gives an empty string for
    // a position that is not there.
    QStringList identity;
    for (const IdentityField &field : identityFields())
        identity << shownIdentity(i, field);
    // One line each, the label in bold; the identity's texts are the controller's own.
    const QList<std::pair<QString, QString>> facts{
        {Sheet::tr("Bike label"), s.label.isEmpty() ? Sheet::tr("none given") : shown(s.label, MaxLabelLength)},
        {Sheet::tr("Date"), job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))},
        {Sheet::tr("Operator"), s.operatorName.isEmpty() ? Sheet::tr("not given") : shown(s.operatorName, MaxOperatorLength)},
        {Sheet::tr("Controller"), Sheet::tr("%1 %2, hardware %3, firmware %4, %5, %6")
                                      .arg(identity.value(0), identity.value(1), identity.value(2), identity.value(3),
                                           identity.value(4), identity.value(5))}};
    QStringList lines;
    // The asterisks are added outside plain(), so they still make the label bold, while the label
    // and the value are escaped.
    for (const auto &[label, value] : facts)
        lines << Sheet::tr("%1: %2").arg(QStringLiteral("**") + plain(label) + QStringLiteral("**"), plain(value));
    md += lines.join(QStringLiteral("  \n")) + QStringLiteral("\n\n");

    md += QStringLiteral("## %1\n\n").arg(plain(Sheet::tr("What changed")));
    // An empty list of changes has two meanings, and s.before tells them apart: without values
    // from before the write there was nothing to compare with.
    if (job.changes.empty()) {
        md += plain(s.before.empty() ? Sheet::tr("Not known: the settings were not read before the write.")
                                     : Sheet::tr("Nothing: every setting sent was the one the controller held before."))
              + u'\n';
    } else {
        md += row({Sheet::tr("Setting"), Sheet::tr("Before"), Sheet::tr("After")}) + QStringLiteral("|---|---|---|\n");
        for (const JobChange &c : job.changes) {
            // When the field is known, its caption gets the block's tab name added, since the
            // sheet mixes fields of all blocks in this table. The old value is looked up in
            // s.before and the new one in s.sent, each with its recorded text as the fallback.
            const Named f = fieldOf(c.key);
            const QString caption = f.block ? Sheet::tr("%1 (%2)").arg(shownCaption(f.block->fields[std::size_t(f.row)]),
                                                                     settingText(f.block->tabCaption))
                                            : c.caption;
            md += row({caption, shownValue(s.before, f, c.before), shownValue(s.sent, f, c.after)});
        }
    }

    md += QStringLiteral("\n## %1\n\n").arg(plain(Sheet::tr("Result")));
    md += plain(resultSentence(job)) + QStringLiteral("\n\n") + plain(readBackSentence(job)) + u'\n';

    md += QStringLiteral("\n## %1\n\n").arg(plain(Sheet::tr("Settings check")));
    const QStringList found = findings(job);
    if (found.isEmpty())
        md += plain(Sheet::tr("No findings.")) + u'\n';
    for (const QString &f : found)
        md += QStringLiteral("- ") + plain(f) + u'\n';

    md += QStringLiteral("\n\n") +
          QCoreApplication::translate("SetupSheet", "Signature: ______________________________    Date: ______________") +
          QStringLiteral("\n\n");

    // The pages after the first: every setting, then the technician's details.
    QSet<QString> changed;
    // Holds the changed keys in the "[section] key" form, so that each row of the settings tables
    // can be checked without going through the list of changes again.
    for (const JobChange &c : job.changes)
        changed.insert(c.key);
    // Must stay a second-level heading, because fill() checks the level as well as the text.
    md += QStringLiteral("## %1\n\n").arg(plain(settingsHeading()));
    md += plain(Sheet::tr("The values sent; a block that was not sent shows the values read before, when there were any. "
                   "Changed settings are marked.")) + u'\n';
    for (const BlockSpec *block : allBlocks()) {
        md += QStringLiteral("\n### %1\n\n").arg(plain(settingText(block->tabCaption)));
        auto values = s.sent.find(block->code);
        // Named in the head of the value column, so a reader can tell values that were written
        // from those that were merely read.
        QString source = Sheet::tr("sent");
        if (values == s.sent.end()) {
            values = s.before.find(block->code);
            source = Sheet::tr("read before, not sent");
        }
        if (values == s.before.end()) {
            md += plain(Sheet::tr("Neither read nor sent.")) + u'\n';
            continue;
        }
        // Three cells and the key make four columns, matching the divider. The third has no
        // heading; it carries the "changed" mark.
        md += row({Sheet::tr("Setting"), QCoreApplication::translate("SetupSheet", "Value (%1)").arg(source), QString()},
                  Sheet::tr("Key")) +
              QStringLiteral("|---|---|---|---|\n");
        // Fields and values belong together by position. Stopping at the shorter list leaves out
        // fields for which the job holds no value.
        for (std::size_t n = 0; n < block->fields.size() && n < values->second.size(); ++n) {
            const FieldSpec &field = block->fields[n];
            // Has to be built exactly as in fieldOf(), or the changed rows would lose their mark.
            const QString key = QStringLiteral("[%1] %2").arg(block->profileSection, field.profileKey);
            md += row({shownCaption(field), settingText(fieldValueText(field, values->second[n])),
                       changed.contains(key) ? Sheet::tr("changed") : QString()},
                      key);
        }
    }

    md += QStringLiteral("\n## %1\n\n").arg(plain(Sheet::tr("Details")));
    // A Markdown table needs a header row and a divider, so an empty header stands above these
    // two-column rows.
    md += QStringLiteral("| | |\n|---|---|\n");
    md += row({Sheet::tr("Workstation"), s.workstation});
    md += row({Sheet::tr("Program"), s.program + u' ' + s.version});
    if (!s.port.isEmpty())
        md += row({Sheet::tr("Port"), s.port});
    // Shows the file name without its folder. The note that the backup is gone depends on the disk
    // when the sheet is made, so a later sheet of the same job can differ.
    md += row({Sheet::tr("Backup"), s.backup.isEmpty()              ? Sheet::tr("none made")
                                    : JournalExport::backupGone(job) ? Sheet::tr("%1 (no longer there)")
                                                                           .arg(QFileInfo(s.backup).fileName())
                                                                     : QFileInfo(s.backup).fileName()});
    if (!s.profileFile.isEmpty())
        md += row({Sheet::tr("Profile"), QFileInfo(s.profileFile).fileName() + QStringLiteral(" (SHA-256 ") + s.profileSha256 + u')'});
    if (!job.blocks.isEmpty()) {
        md += QStringLiteral("\n### %1\n\n").arg(plain(Sheet::tr("Answers")));
        for (const QString &line : job.blocks)
            md += QStringLiteral("- ") + plain(line) + u'\n';
    }
    // plain() joins the lines of the detail with spaces, so it comes out as one paragraph.
    if (!job.readBackDetail.isEmpty())
        md += QStringLiteral("\n### %1\n\n").arg(plain(Sheet::tr("Read-back"))) + plain(job.readBackDetail) + u'\n';
    return md;
}

void fill(QTextDocument &doc, const JobRecord &job, const QString &shop)
{
    PdfDocument::setMarkdown(doc, markdown(job, shop));
    // The page break is set on the finished document because the Markdown text has no mark for it.
    // If no heading matches, the document simply stays without that break.
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 2 && block.text() == settingsHeading()) {
            // blockFormat() returns a copy, and setBlockFormat() replaces the whole format.
            // Starting from the copy keeps the heading's level and spacing.
            QTextBlockFormat format = block.blockFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).setBlockFormat(format);
            break;
        }
}

void writePdf(const JobRecord &job, const QString &path)
{
    // The shop is read from the settings at each call, so a change to it shows in the next sheet.
    writePdf(job, JournalSettings::shop(), path);
}

void writePdf(const JobRecord &job, const QString &shop, const QString &path)
{
    // Laid out in memory, then written as every file is: only over a
    // regular file (never a device or a pipe), every byte checked.
    const QString failure = QCoreApplication::translate("Journal", "cannot write %1").arg(path);
    // A path where nothing exists yet passes, since a new file will be made there.
    if (QFileInfo::exists(path) && !isRegularFile(path))
        throw FileError(failure, QCoreApplication::translate("Journal", "not a regular file"));
    QTextDocument doc;
    fill(doc, job, shop);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const QString laidOut = PdfDocument::write(doc, pdf, title(job), QStringLiteral("Torvik Programmer"));
    // An empty text from PdfDocument::write() means success. A layout failure throws here, before
    // the target path has been touched.
    if (!laidOut.isEmpty())
        throw FileError(failure, laidOut);
    WholeFile::replace(path, pdf.data(), failure);
}

void print(const JobRecord &job, const QString &shop, QPagedPaintDevice &device)
{
    QTextDocument doc;
    fill(doc, job, shop);
    // The device comes from the caller. As with the PDF, a text that is not empty means failure
    // and is passed on inside the exception.
    const QString failure = PdfDocument::print(doc, device, title(job));
    if (!failure.isEmpty())
        throw FileError(QCoreApplication::translate("SetupSheet", "The setup sheet could not be printed: %1").arg(failure));
}

} // namespace SetupSheet
