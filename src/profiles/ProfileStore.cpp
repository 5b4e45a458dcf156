#include "ProfileStore.h"

#include "BlockSpec.h"
#include "Errors.h"
#include "IniFile.h"
#include "RegularFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace {

// A decimal whole number with an optional sign, ASCII digits only, within
// 32 bits; anything else (blanks inside, hex, a second sign) is no value.
std::optional<int> parseProfileValue(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    const qint64 limit = negative ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::vector<LoadedKey> applyProfile(const IniFile &ini, ProfileFields &fields)
{
    std::vector<LoadedKey> loaded;
    for (const BlockSpec *block : allBlocks()) {
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            const FieldSpec &field = block->fields[row];
            LoadedKey key{.block = block->code, .row = static_cast<int>(row),
                          .text = ini.value(block->profileSection, field.profileKey)};
            const std::optional<int> number = key.text ? parseProfileValue(*key.text) : std::nullopt;
            key.isNumber = number.has_value();
            key.value = number.value_or(field.profileDefault);
            fields.setProfileValue(block->code, key.row, key.value);
            loaded.push_back(std::move(key));
        }
    }
    return loaded;
}

} // namespace

bool LoadProfile(const QString &path, ProfileFields &fields, std::vector<LoadedKey> *loaded)
{
    // The whole file is read before any field changes: never half-loaded.
    std::optional<IniFile> ini;
    try {
        ini = IniFile::load(path, MaxProfileSize);
    } catch (const FileError &error) {
        throw FileError(profileUnreadableText(path), error.reason());
    }
    if (!ini)
        return false;
    // A file that is there and holds none of the sections is something else
    // (an empty file, a program): loading it would put every default into
    // the fields as if it were a profile.
    if (isRegularFile(path) && !std::any_of(allBlocks().begin(), allBlocks().end(), [&](const BlockSpec *block) {
            return ini->hasSection(block->profileSection);
        }))
        throw FileError(notAProfileText(path));
    std::vector<LoadedKey> keys = applyProfile(*ini, fields);
    if (loaded)
        *loaded = std::move(keys);
    return true;
}

void LoadProfileDefaults(ProfileFields &fields)
{
    applyProfile(IniFile(), fields);
}

QString profileTooLargeText(const QString &path)
{
    return QCoreApplication::translate("Profiles", "File \"%1\" is too large to be a profile (over 1 MiB).").arg(path);
}

QString profileUnreadableText(const QString &path)
{
    return QCoreApplication::translate("Profiles", "File \"%1\" cannot be read").arg(path);
}

QString notAProfileText(const QString &path)
{
    return QCoreApplication::translate("Profiles", "File \"%1\" is not a profile: it holds none of the sections [Basic], [Pedal Assist] and "
                          "[Throttle Handle].")
        .arg(path);
}

namespace {

std::vector<int> profileValues(const ProfileFields &fields)
{
    std::vector<int> values;
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row)
            values.push_back(fields.profileValue(block->code, static_cast<int>(row)));
    return values;
}

void setProfileKeys(IniFile &ini, const std::vector<int> &values)
{
    auto value = values.cbegin();
    for (const BlockSpec *block : allBlocks())
        for (const FieldSpec &field : block->fields)
            ini.setValue(block->profileSection, field.profileKey, QString::number(*value++));
}

} // namespace

QByteArray profileBytes(const ProfileFields &fields, const QStringList &comments)
{
    const std::vector<int> values = profileValues(fields);
    QByteArray header;
    for (const QString &comment : comments)
        header += "; " + comment.toLatin1() + "\r\n";
    IniFile ini = IniFile::fromBytes(header);
    setProfileKeys(ini, values);
    return ini.serialize();
}

void SaveProfile(const QString &path, const ProfileFields &fields)
{
    // Every value first: a field that cannot be read stops the save before
    // the file is opened.
    const std::vector<int> values = profileValues(fields);

    // Lines of a file we cannot read could not be kept: refuse rather than
    // replace the file with the 42 keys alone.
    const QString failure = QCoreApplication::translate("Profiles", "Unable to write to ") + path;
    const QFileInfo target(path);
    if (target.exists() && !(target.isFile() && target.isReadable()))
        throw FileError(failure);

    IniFile ini;
    try {
        ini = IniFile::load(path);
    } catch (const FileError &error) {
        throw FileError(failure, error.reason());
    }
    setProfileKeys(ini, values);
    ini.save(path);
}
