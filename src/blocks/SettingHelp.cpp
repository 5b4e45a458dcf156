/*
 * Builds the help texts of a setting from its table row and finds rows by what a user types.
 * plainText() puts the pieces together: the explanation, range() and defaultText(), with
 * converted() adding a person's units where the row has a scale. The row's own texts pass through
 * settingText(), so the result is in the user's language, and find() therefore accepts translated
 * names beside the English ones.
 */
#include "SettingHelp.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

QString unit(const FieldSpec &field)
{
    return settingText(field.unit);
}

} // namespace

namespace SettingHelp {

QString title(const FieldSpec &field)
{
    if (!field.title.isEmpty())
        return settingText(field.title);
    // Cuts from the first bracket or parenthesis to the end, with the spaces before it. A colon
    // after the bracket goes with it; one before the bracket is left for the chop below.
    static const QRegularExpression unitOrRange(QStringLiteral("\\s*[\\[(].*$"));
    QString text = settingText(field.caption);
    text.remove(unitOrRange);
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

QString accessibleName(const FieldSpec &field)
{
    return field.unit.isEmpty() ? title(field) : title(field) + QStringLiteral(", ") + unit(field);
}

QString range(const FieldSpec &field)
{
    switch (field.kind) {
    case FieldKind::Spin: {
        QString text = QCoreApplication::translate("Settings", "%1 to %2").arg(field.min).arg(field.max);
        if (!field.unit.isEmpty())
            text += QLatin1Char(' ') + unit(field);
        // converted() returns "25 = 0.25 s"; section() keeps what follows the " = ". A range of 0
        // to 100 in ten-millisecond steps thus ends in "(0.00 s to 1.00 s)".
        if (field.scale != Scale::None)
            text += QStringLiteral(" (") + QCoreApplication::translate("Settings", "%1 to %2").arg(converted(field, field.min).section(QLatin1String(" = "), 1),
                                                     converted(field, field.max).section(QLatin1String(" = "), 1))
                    + QLatin1Char(')');
        return text;
    }
    case FieldKind::List: {
        const QStringList items = settingItems(field.items);
        // Up to eight items are listed in full; a longer list shows its first two and its last,
        // which the length check guarantees to exist.
        if (items.size() <= 8)
            return items.join(QStringLiteral(", "));
        return QStringLiteral("%1, %2 ... %3").arg(items.at(0), items.at(1), items.last());
    }
    case FieldKind::EditableList:
        return QCoreApplication::translate("Settings", "the cut-offs the controller's nominal voltage allows, in volts: 18 to 22 (24V), "
                              "28 to 32 (36V), 38 to 45 (48-52V), 48 to 55 (60V); 18 to 60 before a controller "
                              "answers");
    }
    return {};
}

QString valueText(const FieldSpec &field, int value)
{
    if (field.kind != FieldKind::List)
        return QString::number(value);
    if (value < 0 || value >= field.items.size())
        return QCoreApplication::translate("Settings", "nothing selected");
    return settingText(field.items.at(value));
}

QString defaultText(const FieldSpec &field)
{
    QString text = valueText(field, field.shipped);
    // A scaled field gets no unit here, because plainText() appends the conversion to this text
    // instead.
    if (field.kind != FieldKind::List && !field.unit.isEmpty() && field.scale == Scale::None)
        text += QLatin1Char(' ') + unit(field);
    return text;
}

QString converted(const FieldSpec &field, int value)
{
    switch (field.scale) {
    case Scale::None: return {};
    case Scale::TenMilliseconds:
        return QStringLiteral("%1 = %2 s").arg(value).arg(proseNumber(value / 100.0, 2));
    case Scale::HundredMillivolts:
        return QStringLiteral("%1 = %2 V").arg(value).arg(proseNumber(value / 10.0, 1));
    }
    return {};
}

QString plainText(const FieldSpec &field)
{
    QStringList lines{settingText(field.explanation), QCoreApplication::translate("Settings", "Range: ") + range(field),
                      QCoreApplication::translate("Settings", "Default: ") + defaultText(field)};
    // Relies on the default being the last line of the list; a line added after it would receive
    // the conversion.
    if (field.scale != Scale::None)
        lines.last() += QStringLiteral(" (") + converted(field, field.shipped) + QLatin1Char(')');
    return lines.join(QLatin1Char('\n'));
}

std::vector<Found> find(const QString &keyOrCaption)
{
    const QString wanted = keyOrCaption.trimmed();
    std::vector<Found> found;
    for (const BlockSpec *block : allBlocks())
        for (std::size_t i = 0; i < block->fields.size(); ++i) {
            const FieldSpec &f = block->fields[i];
            // Each row is tested against all its names and added at most once. Rows of different
            // blocks may share a caption, so the result can hold several.
            if (f.profileKey.compare(wanted, Qt::CaseInsensitive) == 0
                || title(f).compare(wanted, Qt::CaseInsensitive) == 0
                || f.caption.trimmed().compare(wanted, Qt::CaseInsensitive) == 0
                || settingText(f.caption).trimmed().compare(wanted, Qt::CaseInsensitive) == 0
                || f.name.compare(wanted, Qt::CaseInsensitive) == 0)
                found.push_back({block, static_cast<int>(i)});
        }
    return found;
}

} // namespace SettingHelp
