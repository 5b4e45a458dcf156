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
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace CommandLine {
namespace {

// How long set waits for another set of the same file to finish.
constexpr int LockWaitMs = 10000;

// The short names of the blocks, as torvik-sim names them too.
QString shortName(const BlockSpec &block)
{
    if (block.code == bcPedalAssist)
        return QStringLiteral("pas");
    return block.code == bcThrottle ? QStringLiteral("throttle") : QStringLiteral("basic");
}

// A section may be given by its short name, its name in the profile or its tab caption, in upper
// or lower case.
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
    // "pas.SL" splits into "pas" and "SL". Without a dot the index is -1, so mid(0) takes the
    // whole name as the key and the empty block lets every table be searched.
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
    // The search does not stop at the first match, so that an ambiguous key is refused with all
    // its full names instead of changing whichever section comes first.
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

// The lowest and highest value accepted, both included. A list takes an item's index, so 16 items
// give 0 to 15. An editable list takes the number itself, between its first and last initial
// items, which relies on those being in ascending order.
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
        // Up to 16 items are all shown. With 20, only 0, 1 and 19 appear, with "..." added once at
        // n = 2 for the items between.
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

// A list field's value as the window shows it: an item's text (WD=700C,
// SMM="By Motor Phase"), a speed limit's km/h (SL=25 is "25 km/h | 15.5
// mph"), or #N, the item number the profile stores. Throws TorvikError with
// the items for a value that matches none.
int listItem(const KeyPlace &place, const QString &text)
{
    const FieldSpec &field = place.field();
    const qsizetype count = field.items.size();
    if (text.startsWith(u'#')) {
        bool ok = false;
        const int n = text.mid(1).toInt(&ok);
        if (ok && n >= 0 && n < count)
            return n;
    } else {
        const QStringList shown = settingItems(field.items);
        const QString wanted = text.simplified();
        for (qsizetype n = 0; n < count; ++n)
            if (field.items.at(n).compare(wanted, Qt::CaseInsensitive) == 0 ||
                shown.at(n).compare(wanted, Qt::CaseInsensitive) == 0)
                return int(n);
        // A speed by its km/h: "25" or "25 km/h".
        static const QRegularExpression kmh(QStringLiteral("^(\\d+)\\s*(km/h)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = kmh.match(wanted);
        if (m.hasMatch())
            for (qsizetype n = 0; n < count; ++n)
                if (field.items.at(n).startsWith(m.captured(1) + QStringLiteral(" km/h")))
                    return int(n);
    }
    throw TorvikError(QCoreApplication::translate("Cli", "%1 (%2) takes one of its items as the window shows it, or "
                                                         "#N for the item number the file stores, not '%3': %4")
                          .arg(keyName(place), shownCaption(field), text, rangeText(field)));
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
        if (field.kind == FieldKind::List) {
            changes.push_back({place, listItem(place, text)});
            continue;
        }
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

    // Read, change and replace under a lock beside the file, so that set
    // calls at once on one profile each keep the others' changes. A folder
    // that takes no lock file (read-only) takes no replacing file either: the
    // file is then written in place, as before.
    const QFileInfo target(path);
    QLockFile lock(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".lock"));
    lock.setStaleLockTime(30000);
    if (!lock.tryLock(LockWaitMs) && lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host, program;
        lock.getLockInfo(&pid, &host, &program);
        throw FileError(QCoreApplication::translate("Cli", "%1: cannot be changed now").arg(path),
                        QCoreApplication::translate("Cli", "%1 (pid %2) is changing it; nothing was written")
                            .arg(program.isEmpty() ? QStringLiteral("torvik-cli") : program)
                            .arg(pid));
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
        QString before = old ? *old : QStringLiteral("(missing)");
        QString after = QString::number(change.value);
        if (field.kind == FieldKind::List) {
            // In the window's words, with the number the file stores.
            const QStringList items = settingItems(field.items);
            bool number = false;
            const int oldItem = old ? old->trimmed().toInt(&number) : -1;
            if (number && oldItem >= 0 && oldItem < items.size())
                before = items.at(oldItem);
            after = QStringLiteral("%1 (#%2)").arg(items.at(change.value)).arg(change.value);
        }
        lines << QStringLiteral("%1: %2 -> %3").arg(keyName(change.place), before, after);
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
            // One line for each key with five cells parted by tabs: section, key, caption, range
            // and default. The join applies to the inner list before the result is appended.
            lines << QStringList{block->profileSection, field.profileKey, fieldCaption(*block, int(row)),
                                 rangeText(field), QString::number(field.profileDefault)}
                         .join(u'\t');
        }
    return lines;
}

} // namespace CommandLine
