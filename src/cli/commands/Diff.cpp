// torvik-cli diff: a profile against the controller or another profile.

#include "Commands.h"

#include "BlockSpec.h"
#include "Console.h"
#include "ControllerLink.h"
#include "Invocation.h"
#include "ProfileInput.h"
#include "Report.h"

#include <QCoreApplication>

namespace CommandLine {

Result diff(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        const QString &path = o.arguments.at(0);
        const ProfileValues left = loadProfile(path, o.strict, console);
        ProfileValues right;
        QString rightName;
        if (o.talksToController()) {
            ControllerLink controller(o, console, result);
            right = controller.readAll();
            rightName = QCoreApplication::translate("Cli", "the controller");
        } else {
            rightName = o.arguments.at(1);
            right = loadProfile(rightName, o.strict, console);
        }
        const std::vector<FieldDifference> differences = compareProfiles(left, right);
        result.fields.insert(QStringLiteral("left"), path);
        result.fields.insert(QStringLiteral("right"), rightName);
        result.fields.insert(QStringLiteral("equal"), differences.empty());
        const QString equal = QCoreApplication::translate("Cli", "%1 settings of %2 and %3 equal")
                                  .arg(settingsCount())
                                  .arg(path, o.talksToController() ? o.portName() : rightName);
        reportDifferences(differences, QCoreApplication::translate("Cli", "between %1 and %2").arg(path, rightName),
                          equal, console, result);
    });
}

} // namespace CommandLine
