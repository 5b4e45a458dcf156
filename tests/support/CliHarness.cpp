#include "CliHarness.h"

#include "CommandLine.h"
#include "Console.h"
#include "FileSizeLimit.h"
#include "SimSerialComm.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

const char *const HomeVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

// Harnesses alive: the variables are restored when the last one goes, so
// that a test's next harness, made before the last is gone, keeps its own.
int g_alive = 0;
QMap<QByteArray, std::optional<QByteArray>> g_saved; // the variables before the first



QString homeValue(const QTemporaryDir &home, const char *variable)
{
    const QByteArray name(variable);
    if (name == "HOME")
        return home.path();
    return home.filePath(name == "XDG_DATA_HOME" ? QStringLiteral("data") : QStringLiteral("config"));
}

} // namespace

QString describeRun(const CliRun &run, int expected)
{
    return QStringLiteral("exit %1, not %2\nstdout:\n%3\nstderr:\n%4")
        .arg(run.exitCode)
        .arg(expected)
        .arg(QString::fromUtf8(run.out), run.err);
}

QJsonObject CliRun::json() const { return QJsonDocument::fromJson(out).object(); }

CliRun finishCli(QProcess &process)
{
    QElapsedTimer clock;
    clock.start();
    CliRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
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

CliHarness::CliHarness()
{
    // The commands run in this process read the same folders the child
    // processes are given.
    if (g_alive++ == 0) {
        for (const char *variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "TORVIK_PORT"})
            g_saved.insert(variable,
                           qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt);
    }
    for (const char *variable : HomeVariables)
        qputenv(variable, QFile::encodeName(homeValue(m_home, variable)));
    qunsetenv("TORVIK_PORT");
}

CliHarness::~CliHarness()
{
    if (--g_alive > 0)
        return;
    for (auto it = g_saved.cbegin(); it != g_saved.cend(); ++it) {
        if (it.value())
            qputenv(it.key().constData(), *it.value());
        else
            qunsetenv(it.key().constData());
    }
}

QString CliHarness::program() { return QStringLiteral(TORVIK_APP_DIR "/torvik-cli"); }

CliRun CliHarness::run(const QStringList &arguments, bool terminal,
                       const std::function<std::unique_ptr<SerialComm>()> &demo)
{
    QElapsedTimer clock;
    clock.start();
    CliRun run;
    QByteArray err;
    Console console(&run.out, &err, terminal);
    const auto unpaced = [] {
        auto comm = std::make_unique<SimSerialComm>();
        comm->setPaced(false);
        return std::unique_ptr<SerialComm>(std::move(comm));
    };
    run.exitCode = CommandLine::run(QStringList{program()} + arguments, console, demo ? demo : unpaced);
    run.err = QString::fromUtf8(err);
    run.ms = clock.elapsed();
    return run;
}

void CliHarness::prepare(QProcess &process) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *variable : HomeVariables)
        env.insert(QLatin1String(variable), homeValue(m_home, variable));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("TORVIK_PORT"));
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
}

CliRun CliHarness::process(const QStringList &arguments, const CliSetup &setup)
{
    QProcess process;
    prepare(process);
    QProcessEnvironment env = process.processEnvironment();
    for (auto it = setup.environment.cbegin(); it != setup.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    process.setProcessEnvironment(env);
    if (!setup.stderrFile.isEmpty())
        process.setStandardErrorFile(setup.stderrFile);
    if (!setup.stdoutFile.isEmpty())
        process.setStandardOutputFile(setup.stdoutFile);
    if (const std::optional<rlim_t> limit = setup.fileSizeLimit)
        process.setChildProcessModifier([limit] { FileSizeLimit::applyInChild(*limit); });
    if (setup.shell.isEmpty())
        process.start(program(), arguments);
    else
        process.start(QStringLiteral("bash"), QStringList{"-c", setup.shell, program()} + arguments);
    return finishCli(process);
}
