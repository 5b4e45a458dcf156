// torvik-cli read: the three blocks into a profile, on standard output or in a file.

#include "Commands.h"

#include "Console.h"
#include "ControllerLink.h"
#include "Errors.h"
#include "Invocation.h"
#include "ProfileStore.h"
#include "Report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace CommandLine {
namespace {

// Whether the profile can be written where --output names it, asked before
// the controller is: the folder takes a new file (the file is replaced in one
// step), or the file itself can be written (a read-only folder). Otherwise
// the system's reason: no such folder, permission, a read-only file system.
void checkOutputFolder(const QString &path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    const auto fail = [&path](const QString &reason) {
        throw FileError(QCoreApplication::translate("Cli", "Unable to write to %1").arg(path), reason);
    };
    if (!folder.exists())
        fail(QCoreApplication::translate("Cli", "the folder %1 does not exist")
                 .arg(QDir::toNativeSeparators(folder.filePath())));
    if (!folder.isDir())
        fail(QCoreApplication::translate("Cli", "%1 is not a folder").arg(QDir::toNativeSeparators(folder.filePath())));
    QTemporaryFile probe(folder.filePath() + QStringLiteral("/.torvik-cli-XXXXXX"));
    if (probe.open())
        return;
    QFile file(path);
    if (target.isFile() && file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    fail(probe.errorString());
}

} // namespace

Result read(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        if (!o.output.isEmpty())
            checkOutputFolder(o.output);
        ControllerLink controller(o, console, result);
        const ProfileValues values = controller.readAll();
        result.fields.insert(QStringLiteral("settings"), settingsJson(values));
        if (!o.output.isEmpty()) {
            SaveProfile(o.output, values);
            result.fields.insert(QStringLiteral("output"), o.output);
            result.summary = QCoreApplication::translate("Cli", "%1 settings read from %2 into %3")
                                 .arg(settingsCount())
                                 .arg(o.portName(), QDir::toNativeSeparators(o.output));
            return;
        }
        result.summary =
            QCoreApplication::translate("Cli", "%1 settings read from %2").arg(settingsCount()).arg(o.portName());
        if (console.json())
            return;
        // The bytes the window's Save As would write into a new file; the
        // closing line goes to standard error, after the profile.
        console.data(profileBytes(values));
        result.closingToStderr = true;
    });
}

} // namespace CommandLine
