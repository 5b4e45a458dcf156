// write and verify on several ports: each controller by a torvik-cli of its
// own, started from the same invocation with one port (and that port's
// label), one after another or, with --parallel, all at once; then a table
// of port, identity, backup and result, and the worst exit code.

#include "Commands.h"

#include "Console.h"
#include "Invocation.h"
#include "ProcessSignals.h"
#include "Report.h"
#include "StopRequest.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <memory>

namespace CommandLine {

// Runs in three steps: start the children, collect each one's JSON object and error lines, then
// add a failed entry for each port that was not reached. The table and the "controllers" array
// follow the order of the ports, whatever order parallel children end in.
Result severalPorts(const Invocation &o, Console &console)
{
    return guarded(console, [&](Result &result) {
        // The process sits behind a pointer because a QProcess can be neither copied nor moved,
        // while the vector moves its elements as it grows.
        struct Child {
            QString port;
            std::unique_ptr<QProcess> process;
        };
        // Declared before the stop watch, whose callback refers to it: locals are destroyed in
        // reverse order, so the watch goes first.
        std::vector<Child> children;
        // A stop reaches every child that runs (each ends its exchange and
        // reports); none starts after it. Each child also ends with this
        // process, should it die.
        const StopWatch stop([&children] {
            for (Child &child : children)
                if (child.process->state() != QProcess::NotRunning)
                    ProcessSignals::askToStop(*child.process);
        });
        const auto start = [&](const PortTarget &target) {
            Invocation one = o.forPort(target);
            // The parent parses each child's standard output as one JSON object, so JSON is forced
            // on and quiet off, whatever the user asked for. The user's own choice still governs
            // the parent's console.
            one.json = true;
            one.quiet = false;
            auto process = std::make_unique<QProcess>();
            process->setProgram(QCoreApplication::applicationFilePath());
            process->setArguments(one.toArguments());
            // With an empty standard input no child competes with the others, or with the parent,
            // for the terminal.
            process->setStandardInputFile(QProcess::nullDevice());
            ProcessSignals::endWithParent(*process);
            process->start();
            children.push_back({target.port, std::move(process)});
        };
        // Waits with the event loop running, so that a stop is heard.
        const auto finish = [](Child &child) {
            // Each child passes through here again when its result is collected. In a serial run
            // it has ended by then and this returns at once.
            if (child.process->state() == QProcess::NotRunning)
                return;
            QEventLoop loop;
            QObject::connect(child.process.get(), &QProcess::finished, &loop, &QEventLoop::quit);
            // A process that fails to start emits errorOccurred but not finished, so waiting for
            // finished alone would leave the loop running for ever.
            QObject::connect(child.process.get(), &QProcess::errorOccurred, &loop, &QEventLoop::quit);
            // Asked again once the signals are connected: if the process has ended by now, no
            // signal would come to end the loop.
            if (child.process->state() != QProcess::NotRunning)
                loop.exec();
            // An error can also end the loop while the process still runs. This waits, without a
            // time limit, until it has really ended and its exit code and output are complete.
            child.process->waitForFinished(-1);
        };
        for (const PortTarget &target : o.ports) {
            // Checked before each start. In a serial run a stop first ends the current child, then
            // this check keeps the next from starting.
            if (stopSignal() != 0)
                break;
            start(target);
            if (!o.parallel)
                finish(children.back());
        }
        int worst = ExitDone;
        int failed = 0;
        int different = 0;
        QJsonArray controllers;
        QStringList rows{QStringList{QCoreApplication::translate("Cli", "port"),
                                     QCoreApplication::translate("Cli", "identity"),
                                     QCoreApplication::translate("Cli", "backup"),
                                     QCoreApplication::translate("Cli", "result")}
                             .join(u'\t')};
        for (Child &child : children) {
            finish(child);
            QProcess &p = *child.process;
            // The child's own prefix is cut and its port put in front: "torvik-cli: no answer"
            // from port P1 becomes "P1: no answer". The 12 is the length of that prefix with its
            // space, so the two must change together.
            for (const QString &line : QString::fromUtf8(p.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
                console.error(child.port + QStringLiteral(": ") +
                              line.mid(line.startsWith(QLatin1String("torvik-cli: ")) ? 12 : 0));
            // The exit code of a crashed process means nothing, so a crash counts as ExitNoAnswer.
            const int code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : ExitNoAnswer;
            QJsonObject one = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
            if (one.isEmpty())
                one = {{QStringLiteral("port"), child.port},
                       {QStringLiteral("result"), QStringLiteral("failed")},
                       {QStringLiteral("exitCode"), code},
                       {QStringLiteral("message"), QCoreApplication::translate("Cli", "torvik-cli gave no result")}};
            worst = std::max(worst, code);
            const QString verdict = one.value(QStringLiteral("result")).toString();
            // Counted by the verdict in the child's JSON, not by its exit code. The exit codes
            // feed only "worst".
            failed += verdict == u"failed" ? 1 : 0;
            different += verdict == u"different" ? 1 : 0;
            const QJsonObject identity = one.value(QStringLiteral("identity")).toObject();
            const QString identityShown =
                identity.isEmpty() ? QStringLiteral("-")
                                   : identity.value(QStringLiteral("model")).toString().trimmed() + u' ' +
                                         identity.value(QStringLiteral("firmwareVersion")).toString();
            const QString backup = one.value(QStringLiteral("backup")).toString();
            rows << QStringList{child.port, identityShown, backup.isEmpty() ? QStringLiteral("-") : backup,
                                verdict.toUpper() + QStringLiteral(": ") + one.value(QStringLiteral("message")).toString()}
                        .join(u'\t');
            controllers.append(one);
        }
        // Ports a stop came before.
        for (std::size_t n = children.size(); n < o.ports.size(); ++n) {
            // Ports are started in order, so the number of children is the index of the first port
            // not started: with four ports and a stop after the second, this covers indexes 2 and
            // 3.
            const QString port = o.ports[n].port;
            const QString message = stoppedText();
            rows << QStringList{port, QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("FAILED: ") + message}
                        .join(u'\t');
            controllers.append(QJsonObject{{QStringLiteral("port"), port},
                                           {QStringLiteral("result"), QStringLiteral("failed")},
                                           {QStringLiteral("exitCode"), int(ExitStopped)},
                                           {QStringLiteral("message"), message}});
            ++failed;
            worst = std::max<int>(worst, ExitStopped);
        }
        for (const QString &row : rows)
            console.line(row);
        result.fields.insert(QStringLiteral("controllers"), controllers);
        const int n = int(o.ports.size());
        // The exit code is the highest of all, while the verdict ranks failed above different:
        // with one failed and one different controller out of three, the closing line says "1 of 3
        // controllers failed".
        result.exitCode = worst;
        if (failed > 0) {
            result.verdict = Result::Verdict::Failed;
            result.summary = QCoreApplication::translate("Cli", "%1 of %2 controllers failed").arg(failed).arg(n);
        } else if (different > 0) {
            result.verdict = Result::Verdict::Different;
            result.summary = QCoreApplication::translate("Cli", "%1 of %2 controllers differ").arg(different).arg(n);
        } else {
            result.summary = QCoreApplication::translate("Cli", "%1 controllers done and equal").arg(n);
        }
    });
}

} // namespace CommandLine
