#pragma once

#include "Journal.h"

#include <QString>

class QPagedPaintDevice;
class QTextDocument;

// The setup sheet of one job, for the customer: on its first page the shop
// (name, address, phone), the bike label, date, operator and controller,
// what changed (before and after, in the window's words), the result and
// the read-back in plain words, the check findings and a line to sign; on
// the next pages every setting by block with its caption and value (the
// profile key in a small column), then the technician's details (program,
// workstation, backup, profile, the controller's answers). In the language
// of the installed translation.
namespace SetupSheet {

// The sheet as Markdown (what the PDF shows, without its page break).
QString markdown(const JobRecord &job, const QString &shop);

// The sheet as a document ready to print: the settings start a new page.
void fill(QTextDocument &doc, const JobRecord &job, const QString &shop);

// Its title: "Setup sheet, job 12".
QString title(const JobRecord &job);

// A file name to suggest: "<label> <date>.pdf" ("Frame WX-9 2027-01-01.pdf"),
// "job <n> <date>.pdf" without a label; never a character a file system refuses.
QString suggestedFileName(const JobRecord &job);

// Writes it as an A4 PDF with the shop from the journal's settings (or
// `shop`); the old file stays whole when anything fails. Throws FileError.
// Needs a QGuiApplication.
void writePdf(const JobRecord &job, const QString &path);
void writePdf(const JobRecord &job, const QString &shop, const QString &path);

// Prints it on a printer (or any paged device). Throws FileError.
void print(const JobRecord &job, const QString &shop, QPagedPaintDevice &device);

} // namespace SetupSheet
