/*
 * Derives other forms of a command that is already parsed: the port's name for messages, a copy
 * narrowed to one port, and an argument list for running it in a process of its own. toArguments()
 * writes out every option that is set, drops those the command does not take, and puts the
 * positional arguments last.
 */
#include "Invocation.h"

#include "CommandSpec.h"
#include "PortList.h"

#include <algorithm>

namespace CommandLine {

QString Invocation::portName() const { return demo ? demoPortName() : port(); }

Invocation Invocation::forPort(const PortTarget &target) const
{
    // Everything is copied first, then narrowed. `parallel` is cleared because a single port
    // leaves nothing to run side by side. A target without a label keeps the label the command
    // already had.
    Invocation one = *this;
    one.ports = {target};
    one.parallel = false;
    if (!target.label.isEmpty())
        one.label = target.label;
    return one;
}

QStringList Invocation::toArguments() const
{
    QStringList a;
    if (demo)
        a << QStringLiteral("--demo");
    for (const PortTarget &target : ports) {
        a << QStringLiteral("--port") << target.port;
        // With a single port the label is written once, from `label`, further down.
        if (ports.size() > 1 && !target.label.isEmpty())
            a << QStringLiteral("--label") << target.label;
    }
    const auto value = [&a](const char *name, const QString &v) {
        if (!v.isEmpty())
            a << QStringLiteral("--") + QLatin1String(name) << v;
    };
    const auto flag = [&a](const char *name, bool on) {
        if (on)
            a << QStringLiteral("--") + QLatin1String(name);
    };
    const bool labelled = ports.size() > 1 && std::any_of(ports.begin(), ports.end(), [](const PortTarget &t) {
                              return !t.label.isEmpty();
                          });
    if (!labelled)
        value("label", label);
    flag("json", json);
    flag("quiet", quiet);
    flag("parallel", parallel);
    flag("no-verify", !verify);
    flag("strict", strict);
    flag("force", force);
    flag("csv", csv);
    // Options take seconds while the fields hold milliseconds: 1500 is written as "1.5".
    a << QStringLiteral("--timeout") << QString::number(timeoutMs / 1000.0, 'g', 10);
    // An unbounded wait is the bare option, a bounded one is joined by "=", so 2500 becomes
    // "--wait=2.5" in one word; 0 writes nothing.
    if (waitMs < 0)
        a << QStringLiteral("--wait");
    else if (waitMs > 0)
        a << QStringLiteral("--wait=") + QString::number(waitMs / 1000.0, 'g', 10);
    value("output", output);
    value("backup", backup);
    value("log", log);
    value("pack", pack);
    value("region", region);
    value("journal", journal);
    value("operator", operatorName);
    value("since", since);
    value("limit", limit);
    value("lang", language);
    // Only what the command takes: --timeout is not every command's.
    QStringList taken{QLatin1String(command->name)};
    // Options and their values are separate words here, so both must be kept or dropped together;
    // a value left behind would be read as an argument of its own. The name is what stands between
    // "--" and any "=": "--wait=2.5" gives "wait", and its value needs no second word.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString &word = a.at(i);
        const QString name = word.mid(2).section(u'=', 0, 0);
        const bool known = name == u"port" || name == u"demo" || name == u"lang" || command->takes(name);
        const bool withValue = !word.contains(u'=') && takesValue(name);
        if (known) {
            taken << word;
            if (withValue)
                taken << a.at(++i);
        } else if (withValue) {
            ++i;
        }
    }
    // The positional arguments after "--": a file named "--x" stays a file.
    if (!arguments.isEmpty())
        taken << QStringLiteral("--") << arguments;
    return taken;
}

} // namespace CommandLine
