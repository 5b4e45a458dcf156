#pragma once

#include <QString>
#include <QStringList>

struct BlockSpec;
struct FieldSpec;

// torvik-cli set: changes keys of a profile file without a window.
namespace CommandLine {

// The range a key takes by the editor's rules: a spin field's minimum and
// maximum, a list's item numbers, the low-battery cut-off's volts (the
// list a new window offers).
struct KeyRange {
    int lowest = 0;
    int highest = 0;
};

// Sets each KEY=VALUE (key in any letter case, value a whole number within
// the key's range) in the profile at path, keeping every other line, the
// key's spelling and the file's encoding, and replaces the file in one step.
// Every assignment is checked before the file is touched. Returns one line
// per key set ("[Basic] LC: 20 -> 25"). Throws TorvikError for an unknown
// key or a value outside its range, FileError for a file that is no profile
// or cannot be read or written.
QStringList setKeys(const QString &path, const QStringList &assignments);

// A profile key as set takes it: KEY in any letter case, or BLOCK.KEY
// (pas.SL, throttle.SL, basic.LC, or the section's name before the dot).
// Throws TorvikError for one that names no key or more than one.
struct KeyPlace {
    const BlockSpec *block = nullptr;
    int row = 0;
    const FieldSpec &field() const;
};
KeyPlace findKey(const QString &name);

// Every profile key, one a line: section, key, field, range, default,
// separated by tabs, in profile order.
QStringList keyTable();

} // namespace CommandLine
