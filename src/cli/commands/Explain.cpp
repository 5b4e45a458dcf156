// torvik-cli explain: what each setting means.

#include "Commands.h"

#include "CheckCommands.h"
#include "Console.h"
#include "Invocation.h"
#include "Report.h"

#include <QCoreApplication>

namespace CommandLine {

Result explain(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        const CheckCommands::Output output = CheckCommands::explain(o.arguments.value(0), o.json);
        if (output.exitCode != ExitDone)
            throw Failure{output.exitCode, output.err.join(u'\n')};
        printOutput(output, console, true);
        result.ownJson = true;
        result.summary = QCoreApplication::translate("Cli", "settings explained");
    });
}

} // namespace CommandLine
