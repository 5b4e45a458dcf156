// torvik-cli info: the controller's identity with the window's labels.

#include "Commands.h"

#include "Console.h"
#include "Report.h"
#include "ControllerLink.h"
#include "Invocation.h"

#include <QCoreApplication>

namespace CommandLine {

Result info(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        ControllerLink controller(o, console, result);
        for (const IdentityField &field : identityFields())
            console.line(QLatin1String(field.label) + QStringLiteral(": ") + controller.info.*field.value);
        result.summary = QCoreApplication::translate("Cli", "identity %1 read from %2")
                             .arg(identityText(controller.info), o.portName());
    });
}

} // namespace CommandLine
