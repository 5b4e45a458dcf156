/*
 * Turns job records into CSV text or JSON objects held in memory; nothing here writes a file. For
 * CSV, csv() puts csvHeader() before one csvLine() per job, and each cell goes through cell() so
 * that free text cannot break the columns. json() keeps the changes, values and controller data as
 * nested objects where CSV flattens or omits them. Both formats share timeText() for dates, and
 * json() also asks the file system through backupGone().
 */
#include "JournalExport.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QSysInfo>

namespace JournalExport {
namespace {

// A cell as a spreadsheet reads it back as text: quoted where it holds a
// separator, a quote or a line end, and a leading character that would make
// it a formula (=, +, -, @, a tab or a carriage return) kept from acting
// by a ' before it, as spreadsheets show text typed that way.
QString cell(const QString &text)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    const bool formula = !text.isEmpty() && formulaStarts.contains(text.front());
    // Plain text takes the short way out unchanged. A formula start forces quoting even without a
    // separator: =1+2 becomes "'=1+2", and a negative number such as -5 becomes "'-5". A quote
    // inside is doubled, so 3" disc becomes "3"" disc".
    if (!formula && !text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + (formula ? QStringLiteral("'") : QString()) + QString(text).replace(u'"', QStringLiteral("\"\"")) +
           u'"';
}

QString timeText(const QDateTime &when)
{
    // UTC with milliseconds makes records from benches in different time zones comparable. An
    // invalid time, such as the end of a job that has none, gives an empty string.
    return when.isValid() ? when.toUTC().toString(Qt::ISODateWithMs) : QString();
}

} // namespace

QString changesLine(const JobRecord &job)
{
    QStringList parts;
    // The three texts go into one arg() call, which fills all places at once: a caption or value
    // that itself holds "%1" stays as it is. No changes give an empty string.
    for (const JobChange &c : job.changes)
        parts << QStringLiteral("%1 %2 -> %3").arg(c.caption, c.before, c.after);
    return parts.join(QStringLiteral("; "));
}

bool backupGone(const JobRecord &job)
{
    // A job without a recorded workstation counts as one of this computer. False therefore means
    // "not known to be gone": it is also the answer when no backup was recorded or the job ran on
    // another host.
    const QString &where = job.start.workstation;
    return !job.start.backup.isEmpty() && (where.isEmpty() || where == QSysInfo::machineHostName()) &&
           !QFileInfo::exists(job.start.backup);
}

QByteArray csvHeader()
{
    // The 19 names stand in the order of the cells in csvLine(). A column added, removed or moved
    // here needs the same change there, or the values slide under the wrong names.
    return QByteArrayLiteral("id,started,ended,result,detail,label,operator,workstation,program,manufacturer,"
                             "model,hardware,firmware,changes,read_back,profile,profile_sha256,backup,port\r\n");
}

QByteArray csvLine(const JobRecord &j)
{
    const JobStart &s = j.start;
    // Program and version share the one "program" column, so this list also has 19 entries.
    const QStringList cells{QString::number(j.id),        timeText(j.started),
                            timeText(j.ended),            resultName(j.result),
                            j.resultDetail,               s.label,
                            s.operatorName,               s.workstation,
                            s.program + u' ' + s.version, s.identity.manufacturer,
                            s.identity.model,             s.identity.hardwareVersion,
                            s.identity.firmwareVersion,   changesLine(j),
                            j.readBack,                   s.profileFile,
                            s.profileSha256,              s.backup,
                            s.port};
    QStringList escaped;
    for (const QString &c : cells)
        escaped << cell(c);
    return (escaped.join(u',') + QStringLiteral("\r\n")).toUtf8();
}

QByteArray csv(const std::vector<JobRecord> &jobs)
{
    // An empty list of jobs still gives the header line.
    QByteArray bytes = csvHeader();
    for (const JobRecord &j : jobs)
        bytes += csvLine(j);
    return bytes;
}

QJsonObject json(const JobRecord &j)
{
    const JobStart &s = j.start;
    QJsonArray changes;
    for (const JobChange &c : j.changes)
        changes.append(QJsonObject{{QStringLiteral("block"), c.block},
                                   {QStringLiteral("field"), c.caption},
                                   {QStringLiteral("key"), c.key},
                                   {QStringLiteral("before"), c.before},
                                   {QStringLiteral("after"), c.after}});
    const ControllerInfo &i = s.identity;
    // An end time that is not valid becomes null, while a start time that is not valid becomes an
    // empty string. "complete" is false for Incomplete alone, so a rejected or failed job is
    // complete too; "result" tells those apart. "backupGone" is worked out at the moment of
    // export, so the same job can give another answer later.
    return {{QStringLiteral("id"), j.id},
            {QStringLiteral("started"), timeText(j.started)},
            {QStringLiteral("ended"), j.ended.isValid() ? QJsonValue(timeText(j.ended)) : QJsonValue()},
            {QStringLiteral("complete"), j.result != JobOutcome::Incomplete},
            {QStringLiteral("result"), resultName(j.result)},
            {QStringLiteral("detail"), j.resultDetail},
            {QStringLiteral("blocks"), QJsonArray::fromStringList(j.blocks)},
            {QStringLiteral("program"), s.program},
            {QStringLiteral("version"), s.version},
            {QStringLiteral("workstation"), s.workstation},
            {QStringLiteral("operator"), s.operatorName},
            {QStringLiteral("label"), s.label},
            {QStringLiteral("controller"),
             QJsonObject{{QStringLiteral("manufacturer"), i.manufacturer},
                         {QStringLiteral("model"), i.model},
                         {QStringLiteral("hardwareVersion"), i.hardwareVersion},
                         {QStringLiteral("firmwareVersion"), i.firmwareVersion},
                         {QStringLiteral("nominalVoltage"), i.nominalVoltage},
                         {QStringLiteral("maxCurrent"), i.maxCurrent}}},
            {QStringLiteral("before"), valuesJson(s.before)},
            {QStringLiteral("sent"), valuesJson(s.sent)},
            {QStringLiteral("changes"), changes},
            {QStringLiteral("profile"), s.profileFile},
            {QStringLiteral("profileSha256"), s.profileSha256},
            {QStringLiteral("backup"), s.backup},
            {QStringLiteral("backupGone"), backupGone(j)},
            {QStringLiteral("port"), s.port},
            {QStringLiteral("readBack"), j.readBack},
            {QStringLiteral("readBackDetail"), j.readBackDetail},
            {QStringLiteral("checks"), j.checks}};
}

} // namespace JournalExport
