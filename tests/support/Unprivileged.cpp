/*
 * Repeats the current test function as "nobody" in a child process and turns the child's exit code
 * and output into a pass, a failure or a skip of the calling test. The child is no longer root, so
 * runsAsRoot() is false there and the real test body runs. The Qt Test macros return from
 * rerunUnprivileged() alone, so its caller must return right after it.
 */
#include "Unprivileged.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

// The child's exit code when it could not change users.
constexpr int CannotChangeUser = 125;

} // namespace

bool runsAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

void rerunUnprivileged()
{
#ifdef Q_OS_UNIX
    const passwd *nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("running as root, which permission bits do not stop, and there is no user \"nobody\" to run as");
    // Copied as plain values, because getpwnam() returns a pointer to storage that later calls may
    // overwrite.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;

    QString function = QString::fromLatin1(QTest::currentTestFunction());
    // Qt Test selects a single data row by "function:row".
    if (const char *tag = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromLocal8Bit(tag);
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({function});
    child.setWorkingDirectory(QDir::tempPath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), QDir::tempPath());
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setChildProcessModifier([uid, gid] {
        // The order counts: once setuid() has given up root, the process may no longer change its
        // groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(CannotChangeUser);
    });
    child.start();
    // A build folder the unprivileged user may not enter (a 0700 temporary
    // folder) cannot run the test there: nothing to check as that user.
    if (!child.waitForStarted(30000))
        QSKIP(qPrintable(QStringLiteral("cannot run the test as an unprivileged user here: ") + child.errorString()));
    QVERIFY2(child.waitForFinished(240000), "the unprivileged run did not end");
    const QByteArray output = child.readAll();
    // Comes before the general check, which would count a refused change of user as a failed test.
    if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == CannotChangeUser)
        QSKIP("running as root, which permission bits do not stop, and the system refused to change to \"nobody\"");
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(QStringLiteral("the run as \"nobody\" failed:\n") + QString::fromLocal8Bit(output)));
    // A skipped Qt test still exits with 0, so only the output tells it from a pass.
    if (output.contains("SKIP   :"))
        QSKIP(qPrintable(QStringLiteral("the run as \"nobody\" skipped:\n") + QString::fromLocal8Bit(output)));
#else
    QSKIP("running with rights that permission bits do not limit");
#endif
}
