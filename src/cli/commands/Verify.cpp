// torvik-cli verify: what the controller holds against a profile.

#include "Commands.h"

#include "BlockSpec.h"
#include "Console.h"
#include "ControllerLink.h"
#include "Invocation.h"
#include "ProfileInput.h"
#include "Report.h"

#include <QCoreApplication>

namespace CommandLine {

Result verify(const Invocation &o, Console &console)
{
    // Each child is started with a single port, so it gets past this test and does the comparison
    // itself.
    if (o.ports.size() > 1)
        return severalPorts(o, console);
    return guarded(console, [&](Result &result) {
        const QString &path = o.arguments.at(0);
        // Loaded before the link is made, so a profile that cannot be used ends the command before
        // the controller is involved.
        const ProfileValues profile =
            loadIntent(o, path, QCoreApplication::translate("Cli", "nothing was compared"), console);
        ControllerLink controller(o, console, result);
        // The profile is the left side and the controller the right, which is the order "(file,
        // controller)" in the text promises. Swapping the arguments would mislabel each value.
        reportDifferences(compareProfiles(profile, controller.readAll()),
                          QCoreApplication::translate("Cli", "between %1 and the controller (file, controller)").arg(path),
                          QCoreApplication::translate("Cli", "%1 settings on %2 equal %3")
                              .arg(settingsCount())
                              .arg(o.portName(), path),
                          console, result);
    });
}

} // namespace CommandLine
