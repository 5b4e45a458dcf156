#pragma once

#include "CheckCommands.h"
#include "ProfileDiff.h"
#include "ProfileValues.h"

#include <QJsonObject>

#include "Result.h"

#include <exception>

#include <vector>

class Console;

// What several commands print the same way.
namespace CommandLine {

struct Result;

// Prints the differences, keeps them for --json and sets the closing line;
// ExitDifferent when there are any.
void reportDifferences(const std::vector<FieldDifference> &differences, const QString &what,
                       const QString &equalText, Console &console, Result &result);

// Prints what a check command gives and returns its exit code.
int printOutput(const CheckCommands::Output &output, Console &console, bool ownJson);

// A profile's settings as JSON, by section and key: numbers as numbers, a
// list's value as its item's index (the profile's code) and its text.
QJsonObject settingsJson(const ProfileValues &values);

} // namespace CommandLine

namespace CommandLine {

// Turns the exception in flight into the result of a failed command: its
// message on standard error (with the open failure's diagnosis), exit code
// and closing line; what the result learned before is kept.
void takeFailure(std::exception_ptr failure, Console &console, Result &result);

// Runs a command's body on a result and gives it back, failed when the body
// threw.
template <typename Body>
Result guarded(Console &console, Body body)
{
    Result result;
    try {
        body(result);
    } catch (...) {
        takeFailure(std::current_exception(), console, result);
    }
    return result;
}

} // namespace CommandLine
