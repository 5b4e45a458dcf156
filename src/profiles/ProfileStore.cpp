#include "ProfileStore.h"

#include "BlockSpec.h"
#include "Errors.h"
#include "IniFile.h"

#include <QFileInfo>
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

std::optional<std::vector<LoadedKey>> LoadProfile(const QString &path, ProfileFields &fields)
{
    // The whole file is read before any field changes: never half-loaded.
    const std::optional<IniFile> ini = IniFile::load(path, MaxProfileSize);
    if (!ini)
        return std::nullopt;
    return applyProfile(*ini, fields);
}

void LoadProfileDefaults(ProfileFields &fields)
{
    applyProfile(IniFile(), fields);
}

QString profileTooLargeText(const QString &path)
{
    return QStringLiteral("File \"%1\" is too large to be a profile (over 1 MiB).").arg(path);
}

void SaveProfile(const QString &path, const ProfileFields &fields)
{
    // Every value first: a field that cannot be read stops the save before
    // the file is opened.
    std::vector<int> values;
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row)
            values.push_back(fields.profileValue(block->code, static_cast<int>(row)));

    // Lines of a file we cannot read could not be kept: refuse rather than
    // replace the file with the 42 keys alone.
    const QFileInfo target(path);
    if (target.exists() && !(target.isFile() && target.isReadable()))
        throw FileError(QStringLiteral("Unable to write to ") + path);

    IniFile ini = IniFile::load(path);
    auto value = values.cbegin();
    for (const BlockSpec *block : allBlocks())
        for (const FieldSpec &field : block->fields)
            ini.setValue(block->profileSection, field.profileKey, QString::number(*value++));
    ini.save(path);
}
