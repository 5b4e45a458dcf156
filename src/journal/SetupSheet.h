#pragma once

#include "Journal.h"

#include <QString>

// The printed record of one job for the customer's file: label, date,
// operator, workstation, the controller's identity, the 42 settings by block
// with their captions and units, what changed, the read-back and check
// results and the backup's name.
namespace SetupSheet {

// The sheet as Markdown (what the PDF shows).
QString markdown(const JobRecord &job);

// Writes it as an A4 PDF; the old file stays whole when anything fails.
// Throws FileError. Needs a QGuiApplication.
void writePdf(const JobRecord &job, const QString &path);

} // namespace SetupSheet
