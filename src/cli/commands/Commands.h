#pragma once

#include "Result.h"

class Console;

// One function per command, each in a file of its own; the table in
// CommandTable.cpp names them.
namespace CommandLine {

struct Invocation;

Result ports(const Invocation &, Console &);
Result info(const Invocation &, Console &);
Result read(const Invocation &, Console &);
Result write(const Invocation &, Console &);
Result verify(const Invocation &, Console &);
Result diff(const Invocation &, Console &);
Result set(const Invocation &, Console &);
Result check(const Invocation &, Console &);
Result explain(const Invocation &, Console &);
Result history(const Invocation &, Console &);
Result sheet(const Invocation &, Console &);

// write and verify on several ports: each controller's run, one after
// another or with --parallel all at once, then a table and the worst exit code.
Result severalPorts(const Invocation &, Console &);

} // namespace CommandLine
