#pragma once

#include "Checks.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ProfileFields;
class QJsonObject;

// torvik-cli's explain and check, and the checks `write` runs first. Each
// gives what to print and the exit code; the command line prints it.
namespace CheckCommands {

struct Output {
    QByteArray out;  // standard output
    QStringList err; // lines for standard error
    int exitCode = 0;
};

// Every setting, or those whose profile key, title or caption is `key`.
Output explain(const QString &key, bool json);

// The checks' input: the profile's values and the pack and region given on
// the command line, else those the window remembers. Throws TorvikError for
// a pack or region it cannot read.
CheckInput input(const ProfileFields &values, const QString &pack, const QString &region);

// A finding as check --json gives it: rule, severity, fields, message.
QJsonObject findingJson(const Finding &finding);

// The findings of `check`: exit 1 with an error, else 0.
Output check(const QString &path, const CheckInput &input, bool json);

// Before `write` sends anything: the findings on standard error; exit 1 (send
// nothing) with an error unless `force`, or with a warning when `strict`.
Output beforeWrite(const CheckInput &input, bool force, bool strict);

} // namespace CheckCommands
