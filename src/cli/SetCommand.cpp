#include "SetCommand.h"

#include "BlockSpec.h"
#include "ControllerInfo.h"
#include "Errors.h"
#include "IniFile.h"
#include "ProfileDiff.h"
#include "ProfileStore.h"
#include "ProfileValues.h"
#include "RegularFile.h"

#include <QCoreApplication>

#include <optional>
#include <vector>

namespace CommandLine {
namespace {

// The short names of the blocks, as torvik-sim names them too.
QString shortName(const BlockSpec &block)
{
    if (block.code == bcPedalAssist)
        return QStringLiteral("pas");
    return block.code == bcThrottle ? QStringLiteral("throttle") : QStringLiteral("basic");
}

bool namesBlock(const QString &name, const BlockSpec &block)
{
    return name.compare(shortName(block), Qt::CaseInsensitive) == 0 ||
           name.compare(block.profileSection, Qt::CaseInsensitive) == 0 ||
           name.compare(block.tabCaption, Qt::CaseInsensitive) == 0;
}

} // namespace

const FieldSpec &KeyPlace::field() const { return block->fields.at(std::size_t(row)); }

// KEY, or BLOCK.KEY for a key that more than one section holds (SL, DA, SC).
KeyPlace findKey(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString block = dot < 0 ? QString() : name.left(dot).trimmed();
    const QString key = name.mid(dot + 1).trimmed();
    std::vector<KeyPlace> found;
    for (const BlockSpec *table : allBlocks()) {
        if (!block.isEmpty() && !namesBlock(block, *table))
            continue;
        for (std::size_t row = 0; row < table->fields.size(); ++row)
            if (table->fields[row].profileKey.compare(key, Qt::CaseInsensitive) == 0)
                found.push_back({table, int(row)});
    }
    if (found.empty())
        throw TorvikError(QCoreApplication::translate("Cli", "'%1' is no profile key (torvik-cli help keys lists them)").arg(name));
    if (found.size() > 1) {
        QStringList choices;
        for (const KeyPlace &place : found)
            choices << shortName(*place.block) + u'.' + place.field().profileKey;
        throw TorvikError(QCoreApplication::translate("Cli", "'%1' is a key of more than one section; write %2")
                              .arg(name, choices.join(QStringLiteral(" or "))));
    }
    return found.front();
}

namespace {

KeyRange rangeOf(const FieldSpec &field)
{
    switch (field.kind) {
    case FieldKind::Spin:
        return {field.min, field.max};
    case FieldKind::List:
        return {0, int(field.items.size()) - 1};
    case FieldKind::EditableList: {
        const QStringList volts = initialLowBatteryItems();
        return {volts.constFirst().toInt(), volts.constLast().toInt()};
    }
    }
    return {};
}

// "0 to 15" and, for a list, what each number selects.
QString rangeText(const FieldSpec &field)
{
    const KeyRange range = rangeOf(field);
    QString text = QCoreApplication::translate("Cli", "%1 to %2").arg(range.lowest).arg(range.highest);
    if (field.kind == FieldKind::List) {
        // A long list by its first items and its last one.
        constexpr qsizetype Shown = 16;
        const qsizetype count = field.items.size();
        QStringList items;
        for (qsizetype n = 0; n < count; ++n) {
            if (count <= Shown || n < 2 || n == count - 1)
                items << QStringLiteral("%1=%2").arg(n).arg(field.items.at(n));
            else if (n == 2)
                items << QStringLiteral("...");
        }
        text += QStringLiteral(" (") + items.join(QStringLiteral("; ")) + u')';
    }
    return text;
}

QString keyName(const KeyPlace &place)
{
    return QStringLiteral("[%1] %2").arg(place.block->profileSection, place.field().profileKey);
}

} // namespace

QStringList setKeys(const QString &path, const QStringList &assignments)
{
    struct Change {
        KeyPlace place;
        int value;
    };
    std::vector<Change> changes;
    for (const QString &assignment : assignments) {
        const qsizetype equals = assignment.indexOf(u'=');
        if (equals <= 0)
            throw TorvikError(QCoreApplication::translate("Cli", "'%1' is no KEY=VALUE").arg(assignment));
        const QString key = assignment.left(equals).trimmed();
        const QString text = assignment.mid(equals + 1).trimmed();
        const KeyPlace place = findKey(key);
        const FieldSpec &field = place.field();
        const KeyRange range = rangeOf(field);
        const QString wanted = QCoreApplication::translate("Cli", "%1 (%2) takes a whole number from %3 to %4")
                                   .arg(keyName(place), shownCaption(place.field()))
                                   .arg(range.lowest)
                                   .arg(range.highest);
        int value = 0;
        try {
            value = StrToInt(text);
        } catch (const ConversionError &) {
            throw TorvikError(QCoreApplication::translate("Cli", "%1, not '%2'").arg(wanted, text));
        }
        if (value < range.lowest || value > range.highest)
            throw TorvikError(QCoreApplication::translate("Cli", "%1, not %2").arg(wanted).arg(value));
        changes.push_back({place, value});
    }

    // Only a profile is changed: what loading refuses (unreadable, too
    // large, none of the sections) is refused here too.
    if (!isRegularFile(path))
        throw FileError(QCoreApplication::translate("Cli", "%1: cannot be read").arg(path),
                        QFileInfo::exists(path) ? QCoreApplication::translate("Cli", "not a regular file") : QCoreApplication::translate("Cli", "no such file"));
    ProfileValues loaded;
    loaded.load(path);
    const std::optional<IniFile> file = IniFile::load(path, MaxProfileSize);
    if (!file)
        throw FileError(profileTooLargeText(path));
    IniFile edited = *file;
    QStringList lines;
    for (const Change &change : changes) {
        const FieldSpec &field = change.place.field();
        edited.setValue(change.place.block->profileSection, field.profileKey, QString::number(change.value));
        const std::optional<QString> old = file->value(change.place.block->profileSection, field.profileKey);
        lines << QStringLiteral("%1: %2 -> %3")
                     .arg(keyName(change.place), old ? *old : QStringLiteral("(missing)"))
                     .arg(change.value);
    }
    edited.save(path);
    return lines;
}

QStringList keyTable()
{
    QStringList lines;
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            const FieldSpec &field = block->fields[row];
            lines << QStringList{block->profileSection, field.profileKey, fieldCaption(*block, int(row)),
                                 rangeText(field), QString::number(field.profileDefault)}
                         .join(u'\t');
        }
    return lines;
}

} // namespace CommandLine
