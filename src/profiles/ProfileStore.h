#pragma once

#include "Frames.h"

#include <QString>

#include <optional>
#include <vector>

// The editor fields as the profile store sees them, addressed by block and
// table row: a spin value, an item index (-1: nothing selected), or the
// low-battery number. Reading the low-battery field throws ConversionError
// when its text is not a whole number.
class ProfileFields {
public:
    virtual int profileValue(BlockCode block, int row) const = 0;
    virtual void setProfileValue(BlockCode block, int row, int value) = 0;

protected:
    ~ProfileFields() = default;
};

// One key as LoadProfile found it: the text the file holds (none when the
// file, section or key is missing), and the value handed to the field: the
// text's number, or the key's default when there is no number.
struct LoadedKey {
    BlockCode block = bcBasic;
    int row = 0;
    std::optional<QString> text;
    bool isNumber = false; // the text read as a whole number
    int value = 0;
};

// Profiles are a few hundred bytes; a file larger than this is no profile
// and is never read.
inline constexpr qint64 MaxProfileSize = 1024 * 1024;

// Reads the 42 keys of the block tables from the file into the fields and
// tells, in profile order, what it read. A missing or unreadable file,
// section, key or value gives the key's default. A file larger than
// MaxProfileSize is not read at all: every field stays as it was and the
// result is empty.
std::optional<std::vector<LoadedKey>> LoadProfile(const QString &path, ProfileFields &fields);

// Every field takes its key's default, as after loading a missing file.
void LoadProfileDefaults(ProfileFields &fields);

// The report of a file that LoadProfile left unread for its size.
QString profileTooLargeText(const QString &path);

// Writes the 42 fields into the file, creating it or updating its keys in
// place and keeping every other line. Every field is read before the file is
// touched, so a ConversionError leaves it as it was; a file that cannot be
// written throws FileError("Unable to write to <path>") and is left whole.
void SaveProfile(const QString &path, const ProfileFields &fields);
