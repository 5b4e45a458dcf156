/*
 * Runs a child program to its end with its output captured, and uses that to install the build
 * tree with cmake. Failures come back as values for the caller to check, not as test failures:
 * runProcess() gives an exit code of -1, install() a non-empty text.
 */
#include "InstalledTree.h"

#include <QProcess>
#include <QStandardPaths>

ProcessResult runProcess(const QString &program, const QStringList &arguments,
                         const QProcessEnvironment &environment)
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ProcessResult result;
    // Also false when the program could not be started at all; exitCode then keeps its initial -1
    // and the error text names the cause.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        result.output = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
        return result;
    }
    result.output = QString::fromLocal8Bit(process.readAll());
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

QString InstalledTree::install()
{
    if (!m_prefix.isValid())
        return QStringLiteral("no temporary folder: ") + m_prefix.errorString();
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    if (cmake.isEmpty())
        return QStringLiteral("cmake is not on PATH");
    const ProcessResult result = runProcess(
        cmake, {QStringLiteral("--install"), QStringLiteral(TORVIK_BIN_DIR), QStringLiteral("--prefix"), prefix()});
    return result.exitCode == 0 ? QString() : result.output;
}
