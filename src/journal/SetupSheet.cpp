#include "SetupSheet.h"

#include "JournalExport.h"

#include "PdfDocument.h"
#include "ProfileDiff.h"
#include "ProfileValues.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSet>
#include <QTextDocument>

namespace SetupSheet {
namespace {

// Text as it is, whatever Markdown would make of it.
QString plain(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (QStringLiteral("\\`*_{}[]<>()#+-.!|~").contains(c))
            out += u'\\';
        out += c == u'\n' ? u' ' : c;
    }
    return out;
}

QString row(const QStringList &cells)
{
    QStringList escaped;
    for (const QString &cell : cells)
        escaped << plain(cell);
    return QStringLiteral("| ") + escaped.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
}

QString title(const JobRecord &job)
{
    return QCoreApplication::translate("SetupSheet", "Setup sheet, job %1").arg(job.id);
}

} // namespace

QString markdown(const JobRecord &job)
{
    const JobStart &s = job.start;
    QString md = QStringLiteral("# %1\n\n").arg(plain(title(job)));
    QString result = resultName(job.result);
    if (!job.resultDetail.isEmpty())
        result += QStringLiteral(": ") + job.resultDetail;
    md += QCoreApplication::translate("SetupSheet", "| Job | |\n|---|---|\n");
    // A stored text longer than a program takes (written by hand or by a
    // hostile program) is shown cut, so that laying out the sheet stays quick.
    auto shown = [](const QString &text, int most) {
        return text.size() <= most ? text : text.left(most) + QChar(0x2026);
    };
    md += row({QCoreApplication::translate("SetupSheet", "Bike label"), shown(s.label, MaxLabelLength)});
    md += row({QCoreApplication::translate("SetupSheet", "Date"), job.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
    md += row({QCoreApplication::translate("SetupSheet", "Operator"), shown(s.operatorName, MaxOperatorLength)});
    md += row({QCoreApplication::translate("SetupSheet", "Workstation"), s.workstation});
    md += row({QCoreApplication::translate("SetupSheet", "Program"), s.program + u' ' + s.version});
    md += row({QCoreApplication::translate("SetupSheet", "Result"), result});
    md += row({QCoreApplication::translate("SetupSheet", "Read-back"), job.readBack.isEmpty() ? QCoreApplication::translate("SetupSheet", "none made") : job.readBack});
    md += row({QCoreApplication::translate("SetupSheet", "Checks"), job.checks.isEmpty() ? QCoreApplication::translate("SetupSheet", "none") : job.checks});
    md += row({QCoreApplication::translate("SetupSheet", "Backup"),
               s.backup.isEmpty()              ? QString()
               : JournalExport::backupGone(job) ? QCoreApplication::translate("SetupSheet", "%1 (no longer there)")
                                                      .arg(QFileInfo(s.backup).fileName())
                                                : QFileInfo(s.backup).fileName()});
    if (!s.profileFile.isEmpty())
        md += row({QCoreApplication::translate("SetupSheet", "Profile"), QFileInfo(s.profileFile).fileName() + QStringLiteral(" (SHA-256 ") +
                                                  s.profileSha256 + u')'});

    md += QCoreApplication::translate("SetupSheet", "\n## Controller\n\n| Identity | |\n|---|---|\n");
    const ControllerInfo &i = s.identity;
    md += row({QCoreApplication::translate("SetupSheet", "Manufacturer"), i.manufacturer});
    md += row({QCoreApplication::translate("SetupSheet", "Model"), i.model});
    md += row({QCoreApplication::translate("SetupSheet", "Hardware Ver."), i.hardwareVersion});
    md += row({QCoreApplication::translate("SetupSheet", "Firmware Ver."), i.firmwareVersion});
    md += row({QCoreApplication::translate("SetupSheet", "Nominal Voltage"), i.nominalVoltage});
    md += row({QCoreApplication::translate("SetupSheet", "Max.Current"), i.maxCurrent});

    QSet<QString> changed;
    for (const JobChange &c : job.changes)
        changed.insert(c.key);
    md += QCoreApplication::translate("SetupSheet", "\n## Settings\n\nThe values sent; a block that was not sent shows the values read "
                         "before, when there were any. Changed settings are marked.\n");
    for (const BlockSpec *block : allBlocks()) {
        md += QStringLiteral("\n### %1\n\n").arg(plain(settingText(block->tabCaption)));
        auto values = s.sent.find(block->code);
        QString source = QCoreApplication::translate("SetupSheet", "sent");
        if (values == s.sent.end()) {
            values = s.before.find(block->code);
            source = QCoreApplication::translate("SetupSheet", "read before, not sent");
        }
        if (values == s.before.end()) {
            md += QCoreApplication::translate("SetupSheet", "Neither read nor sent.\n");
            continue;
        }
        md += QCoreApplication::translate("SetupSheet", "| Setting | Key | Value (%1) | |\n|---|---|---|---|\n").arg(source);
        for (std::size_t n = 0; n < block->fields.size() && n < values->second.size(); ++n) {
            const FieldSpec &field = block->fields[n];
            const QString key = QStringLiteral("[%1] %2").arg(block->profileSection, field.profileKey);
            md += row({settingText(fieldCaption(*block, int(n))), key, settingText(fieldValueText(field, values->second[n])),
                       changed.contains(key) ? QCoreApplication::translate("SetupSheet", "changed") : QString()});
        }
    }

    md += QCoreApplication::translate("SetupSheet", "\n## What changed\n\n");
    if (job.changes.empty()) {
        md += s.before.empty() ? QCoreApplication::translate("SetupSheet", "Not known: the settings were not read before the write.\n")
                               : QCoreApplication::translate("SetupSheet", "Nothing: every value sent was the value held before.\n");
    } else {
        md += QCoreApplication::translate("SetupSheet", "| Block | Setting | Before | After |\n|---|---|---|---|\n");
        for (const JobChange &c : job.changes)
            md += row({c.block, c.caption, c.before, c.after});
    }
    if (!job.blocks.isEmpty()) {
        md += QCoreApplication::translate("SetupSheet", "\n## Answers\n\n");
        for (const QString &line : job.blocks)
            md += QStringLiteral("- ") + plain(line) + u'\n';
    }
    if (!job.readBackDetail.isEmpty())
        md += QCoreApplication::translate("SetupSheet", "\n## Read-back\n\n") + plain(job.readBackDetail) + u'\n';
    return md;
}

void writePdf(const JobRecord &job, const QString &path)
{
    // Laid out in memory, then written as every file is: only over a
    // regular file (never a device or a pipe), every byte checked.
    const QString failure = QCoreApplication::translate("Journal", "cannot write %1").arg(path);
    if (QFileInfo::exists(path) && !isRegularFile(path))
        throw FileError(failure, QCoreApplication::translate("Journal", "not a regular file"));
    QTextDocument doc;
    PdfDocument::setMarkdown(doc, markdown(job));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    const QString laidOut = PdfDocument::write(doc, pdf, title(job), QStringLiteral("Torvik Programmer"));
    if (!laidOut.isEmpty())
        throw FileError(failure, laidOut);
    WholeFile::replace(path, pdf.data(), failure);
}

} // namespace SetupSheet
