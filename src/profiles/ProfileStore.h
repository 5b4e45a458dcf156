#pragma once

#include "Frames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// Profiles are a few hundred bytes; a file larger than this is no profile
// and is never read.
inline constexpr qint64 MaxProfileSize = 1024 * 1024;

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

// Reads the 42 keys of the block tables from the file into the fields. A
// missing file, section, key or unreadable value gives the key's default.
// A file larger than MaxProfileSize is not read at all: every field stays as
// it was and the result is false. A file that cannot be read to its end
// throws FileError(profileUnreadableText) with the system's reason, and a
// file that holds none of the three sections FileError(notAProfileText);
// both leave every field as it was. `loaded`, when given, receives what was
// read for each key, in profile order.
bool LoadProfile(const QString &path, ProfileFields &fields, std::vector<LoadedKey> *loaded = nullptr);

// Every field takes its key's default, as after loading a missing file.
void LoadProfileDefaults(ProfileFields &fields);

// The report of a file that LoadProfile left unread for its size.
QString profileTooLargeText(const QString &path);

// The report of a file that cannot be read to its end (the reason follows).
QString profileUnreadableText(const QString &path);
// The report of a file with none of the three sections in it.
QString notAProfileText(const QString &path);

// A new profile file's bytes, as SaveProfile writes into a file that does
// not exist yet, with one comment line ("; <text>") for each of `comments`
// at the top (single-line ASCII texts).
QByteArray profileBytes(const ProfileFields &fields, const QStringList &comments = {});

// Writes the 42 fields into the file, creating it or updating its keys in
// place and keeping every other line. Every field is read before the file is
// touched, so a ConversionError leaves it as it was; a file that cannot be
// written whole throws FileError("Unable to write to <path>") with the
// system's reason and is left as it was.
void SaveProfile(const QString &path, const ProfileFields &fields);
