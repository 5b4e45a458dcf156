// torvik-cli set: keys of a profile changed in place.

#include "Commands.h"

#include "Console.h"
#include "Invocation.h"
#include "Report.h"
#include "SetCommand.h"

#include <QCoreApplication>

namespace CommandLine {

Result set(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        const QString &path = o.arguments.at(0);
        const QStringList lines = setKeys(path, o.arguments.mid(1));
        result.summary =
            QCoreApplication::translate("Cli", "%1 key(s) set in %2").arg(o.arguments.size() - 1).arg(path);
        for (const QString &line : lines)
            console.line(line);
        // The file is changed; only what says so did not arrive.
        if (console.outputFailed())
            console.error(QCoreApplication::translate("Cli", "%1 was changed; only the report of the change could "
                                                             "not be written")
                              .arg(path));
    });
}

} // namespace CommandLine
