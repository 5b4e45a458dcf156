/*
 * Blocks on a child process that is already started and turns its end into one result; a timeout
 * leaves the exit code at -1.
 */
#include "CliRun.h"

#include <QElapsedTimer>
#include <QProcess>

CliRun finishCli(QProcess &process)
{
    QElapsedTimer clock;
    clock.start();
    CliRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        // Lets the kill take effect.
        process.waitForFinished();
        run.err = QStringLiteral("did not finish");
        return run;
    }
    run.ms = clock.elapsed();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}
