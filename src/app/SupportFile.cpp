/*
 * Turns facts already gathered by the caller into the plain text of a support file. The text is
 * built section by section into one string, and each block last read gets its raw bytes first and
 * then one decoded line per field. Both functions work only from their arguments and return the
 * text; writing it to disk is left to the caller.
 */
#include "SupportFile.h"

#include "AppPaths.h"
#include "BuildSettings.h"
#include "TrafficLog.h"

#include <QSysInfo>
#include <QTextStream>

QStringList readValueLines(const BlockSpec &block, const std::vector<int> &values)
{
    QStringList lines;
    for (std::size_t row = 0; row < block.fields.size(); ++row) {
        const FieldSpec &field = block.fields[row];
        // A row beyond the end of the values is shown as 0, so a short vector still gives one line
        // for each field.
        const int value = row < values.size() ? values[row] : 0;
        // A list value is an index into the field's items. With two items, "A" and "B", the value
        // 1 gives 1 ("B"), while -1 or 2 gives "(no item)" instead of reading outside the list.
        QString text = QString::number(value);
        if (field.kind == FieldKind::List)
            text += value >= 0 && value < field.items.size() ? QStringLiteral(" (\"%1\")").arg(field.items.at(value))
                                                             : QStringLiteral(" (no item)");
        lines << QStringLiteral("%1 (%2) = %3").arg(field.name, field.profileKey, text);
    }
    return lines;
}

QString supportFileText(const SupportFacts &facts)
{
    QString text;
    // The stream writes straight into the string, so no flush is needed before it is returned.
    QTextStream out(&text);
    // In English whatever the window's language: support reads it.
    out << "Torvik Programmer support file\n"
        << "Written: " << QDateTime::currentDateTime().toString(Qt::ISODate) << "\n"
        << "Program: " << AppTitle << ' ' << TORVIK_VERSION << "\n"
        << "Qt: " << qVersion() << " (built with " << QT_VERSION_STR << ")\n"
        << "Operating system: " << QSysInfo::prettyProductName() << ", " << QSysInfo::kernelType() << ' '
        << QSysInfo::kernelVersion() << ", " << QSysInfo::currentCpuArchitecture() << "\n";

    out << "\n[Ports]\n";
    if (facts.ports.isEmpty())
        out << "(none)\n";
    for (const PortDescription &port : facts.ports)
        out << (port.name == facts.chosenPort ? "* " : "  ") << port.summary() << "\n";

    out << "\n[Controller]\n"
        << "Connected: " << (facts.connected ? "yes" : "no") << "\n";
    for (const auto &[caption, value] : facts.identity)
        out << caption << ' ' << value << "\n";

    out << "\n[Values last read]\n";
    if (facts.lastRead.isEmpty())
        out << "(none read since the program started)\n";
    for (const ReadValues &read : facts.lastRead) {
        out << read.block->tabCaption << ", read " << read.when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))
            << ": " << hexBytes(read.payload) << "\n";
        for (const QString &line : readValueLines(*read.block, read.values))
            out << "  " << line << "\n";
    }

    out << "\n[Log, the newest " << TrafficLog::KeptLines << " lines]\n";
    for (const QString &line : facts.log)
        out << line << "\n";
    return text;
}
