#pragma once

#include "BlockSpec.h"
#include "ProfileValues.h"

#include <QByteArray>
#include <QString>

#include <map>

class Console;

// The profiles torvik-cli reads: loaded as the window loads them, each
// change loading makes named on standard error.
namespace CommandLine {

struct Invocation;

// "[Basic] LC"
QString keyName(BlockCode block, int row);

// Loads the profile; Failure (exit 2) for a file that cannot be read or is
// no profile, and with `strict` for one that loading changes. `changed`
// gets the number of values loading changed.
ProfileValues loadProfile(const QString &path, bool strict, Console &console, std::size_t *changed = nullptr);

// write and verify take a profile as the shop's intent: one that loading
// changes (clamped, defaulted, nothing selected) is refused, each change
// named, unless --force, which uses the values as loaded and says so.
ProfileValues loadIntent(const Invocation &invocation, const QString &path, const QString &nothingDone,
                         Console &console);

// The three write payloads, built before anything is sent; Failure naming
// the field the encoder stopped at.
std::map<BlockCode, QByteArray> encodeAll(const QString &path, const ProfileValues &values);

} // namespace CommandLine
