// The journal's reader on hostile stored text: a row whose columns hold
// whatever a broken or hostile program wrote (the input, split at NUL bytes,
// in the table's column order), and a location as --journal takes it (the
// first part). Reading the row never fails and gives a whole record: every
// block's values have the block's number of fields, a job that is not
// "complete" reads as incomplete, and the values read out and stored again
// read back the same. A location that parses describes itself without a
// password and parses back to itself.

#include "BlockSpec.h"
#include "FuzzSupport.h"
#include "Journal.h"
#include "JournalExport.h"

#include <QJsonDocument>
#include <QSqlField>
#include <QSqlRecord>

namespace {

void location(const QString &text)
{
    JournalLocation parsed;
    try {
        parsed = JournalLocation::parse(text);
    } catch (const JournalError &) {
        return;
    }
    if (parsed.kind == JournalLocation::Kind::SQLite)
        return;
    const QString shown = parsed.describe();
    const JournalLocation again = JournalLocation::parse(shown);
    fuzzCheck(again.user == parsed.user && again.host == parsed.host && again.port == parsed.port &&
                  again.database == parsed.database,
              "a described location parses to another", shown);
    fuzzCheck(!again.user.contains(u':'), "a password in the described location", shown);
}

void values(const BlockValues &read, const QString &where)
{
    for (const auto &[code, list] : read)
        fuzzCheck(list.size() == blockSpec(code).fields.size(), "a block's values of another length", where);
    const QString stored = QString::fromUtf8(QJsonDocument(valuesJson(read)).toJson(QJsonDocument::Compact));
    fuzzCheck(JournalRows::valuesFrom(stored) == read, "values stored again read back otherwise", stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts = fuzzBytes(data, size).split('\0');
    location(QString::fromUtf8(parts.value(0)));

    QSqlRecord row;
    const QStringList names = JournalRows::columnNames();
    for (qsizetype i = 0; i < names.size() && i + 1 < parts.size(); ++i) {
        QSqlField field(names.at(i), QMetaType(QMetaType::QString));
        // An empty part stands for SQL NULL.
        if (!parts.at(i + 1).isEmpty())
            field.setValue(QString::fromUtf8(parts.at(i + 1)));
        row.append(field);
    }
    const JobRecord job = JournalRows::recordFrom(row);
    const QString state = row.value(QStringLiteral("state")).toString();
    fuzzCheck(state == u"complete" || job.result == JobOutcome::Incomplete, "an unfinished job read as finished");
    values(job.start.before, QStringLiteral("before"));
    values(job.start.sent, QStringLiteral("sent"));
    fuzzCheck(JournalExport::csvLine(job).endsWith("\r\n"), "a CSV line without its end");
    JournalExport::json(job);
    JournalExport::changesLine(job);
    return 0;
}
