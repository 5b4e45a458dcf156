// torvik-cli check: the settings check of a profile, with the controller's
// identity, the pack and the region when given.

#include "Commands.h"

#include "CheckCommands.h"
#include "Console.h"
#include "ControllerLink.h"
#include "Invocation.h"
#include "ProfileInput.h"
#include "Report.h"

#include <QCoreApplication>

namespace CommandLine {

Result check(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        const QString &path = o.arguments.at(0);
        const ProfileValues profile = loadProfile(path, false, console);
        CheckInput checks = CheckCommands::input(profile, o.pack, o.region);
        if (o.talksToController())
            checks.identity = Identity::from(ControllerLink(o, console, result).info);
        const int code = printOutput(CheckCommands::check(path, checks, o.json), console, true);
        result.ownJson = true;
        result.verdict = code == ExitDone ? Result::Verdict::Ok : Result::Verdict::Failed;
        result.set(code, code == ExitDone ? QCoreApplication::translate("Cli", "%1 checked: no errors").arg(path)
                                          : QCoreApplication::translate("Cli", "%1 checked: errors found").arg(path));
    });
}

} // namespace CommandLine
