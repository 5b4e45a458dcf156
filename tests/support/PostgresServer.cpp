/*
 * Starts, stops and fills a private PostgreSQL cluster by running its command-line programs as
 * child processes. start() finds the binaries, makes the cluster with initdb, hands over to
 * startAgain() and then creates the first database. The programs go through run(), which changes
 * user under root and turns a bad exit into false plus text in m_error. m_bin, m_port and the
 * temporary folder are set up by start() and reused afterwards, so start() has to come before the
 * other calls. Where the platform is not Unix, stubs report failure instead.
 */
#include "PostgresServer.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QUrl>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

#ifndef Q_OS_UNIX
// The server is started the Debian way; elsewhere those cases skip.
QString PostgresServer::unavailable()
{
    return QStringLiteral("the test's own PostgreSQL server is started on Debian only");
}
// The stubs leave m_running false, so the destructor, which is shared by both branches, does not
// try to stop a server there.
bool PostgresServer::run(const QString &, const QStringList &) { return false; }
bool PostgresServer::start() { return false; }
bool PostgresServer::startAgain() { return false; }
bool PostgresServer::stop() { return false; }
bool PostgresServer::createDatabase(const QString &) { return false; }
bool PostgresServer::sql(const QString &, const QString &) { return false; }
#else
namespace {

// Gives the first version folder that holds both initdb and pg_ctl, or an empty text. Names are
// tried in reverse text order; a folder with client programs alone is passed over.
QString serverBin()
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString &version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

} // namespace

QString PostgresServer::unavailable()
{
    if (serverBin().isEmpty())
        return QStringLiteral("PostgreSQL's initdb and pg_ctl are not installed (Debian package postgresql)");
    // Under root the server runs as "nobody", so that user has to exist before a test begins.
    if (::geteuid() == 0 && !::getpwnam("nobody"))
        return QStringLiteral("running as root, and there is no user \"nobody\" to run the server as");
    return {};
}

// Blocks until the program ends, two minutes at most. A program that cannot start, crashes, runs
// too long or exits with anything but 0 gives false.
bool PostgresServer::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QStringList command{m_bin + u'/' + program};
    command += arguments;
    // Under root the command grows at the front: runuser -u nobody -- <bin>/initdb and so on. The
    // "--" keeps runuser from taking the program's options as its own.
    if (::geteuid() == 0)
        command = QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("nobody"),
                              QStringLiteral("--")} +
                  command;
    process.setProgram(command.takeFirst());
    process.setArguments(command);
    // The current folder of the test may be closed to "nobody"; this one belongs to the user the
    // program runs as.
    process.setWorkingDirectory(m_dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(env);
    // Error output joins standard output, so the readAll() below catches both for m_error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll()) +
                  process.errorString();
        return false;
    }
    return true;
}

bool PostgresServer::start()
{
    m_bin = serverBin();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // QTemporaryDir makes a folder that its creator alone may enter. Given to "nobody", it lets
    // initdb create the data folder; root can still write into it.
    if (::geteuid() == 0) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_error = QStringLiteral("cannot hand the folder to \"nobody\"");
            return false;
        }
    }
    const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
    QFile pw(passwordFile);
    if (!pw.open(QIODevice::WriteOnly) || pw.write(Password) < 0)
        return false;
    // Closing flushes the password to disk before initdb reads it.
    pw.close();
    // Under root the file belongs to root, so "nobody" reads it through the permission for others.
    pw.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    // Only the socket file's name carries the port: the folder is ours, so
    // any number is free there.
    m_port = 20000 + int(QRandomGenerator::global()->bounded(20000));
    const QString data = m_dir.filePath(QStringLiteral("data"));
    if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("shop"),
                                        QStringLiteral("--pwfile=") + passwordFile,
                                        QStringLiteral("--auth=scram-sha-256"), QStringLiteral("-E"),
                                        QStringLiteral("UTF8"), QStringLiteral("--no-sync")}))
        return false;
    // initdb has stored the password in the cluster; from here on clients take it from PGPASSWORD,
    // set below before createdb, the first program that logs in.
    QFile::remove(passwordFile);
    if (!startAgain())
        return false;
    // The shop's database, as the README tells a shop to make it.
    qputenv("PGPASSWORD", Password);
    return createDatabase(QStringLiteral("journal"));
}

// Folder and port stay as start() chose them, so a url() handed out before stop() works again
// afterwards. With -w pg_ctl returns once the server accepts connections, or fails after 120
// seconds.
bool PostgresServer::startAgain()
{
    const QString options = QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -p %2 -c fsync=off")
                                .arg(m_dir.path())
                                .arg(m_port);
    if (!run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                        QStringLiteral("-l"), m_dir.filePath(QStringLiteral("server.log")),
                                        QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"),
                                        QStringLiteral("120"), QStringLiteral("start")}))
        return false;
    m_running = true;
    return true;
}

bool PostgresServer::stop()
{
    // Stopping a server that is not running counts as success.
    if (!m_running)
        return true;
    // An immediate stop skips the shutdown checkpoint, so the next start goes through crash
    // recovery. If pg_ctl fails, m_running stays true and the destructor tries again.
    m_running = !run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                                QStringLiteral("-m"), QStringLiteral("immediate"),
                                                QStringLiteral("-w"), QStringLiteral("stop")});
    return !m_running;
}

bool PostgresServer::createDatabase(const QString &name)
{
    // A host that begins with a slash is taken as the folder of the unix socket, and the port
    // completes the socket's file name.
    return run(QStringLiteral("createdb"), {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"),
                                            QString::number(m_port), QStringLiteral("-U"), QStringLiteral("shop"),
                                            name});
}

bool PostgresServer::sql(const QString &database, const QString &statements)
{
    // psql sends the text of one -c as a single request, so several statements form one
    // transaction unless they contain their own BEGIN or COMMIT. An SQL error gives a non-zero
    // exit and so false.
    return run(QStringLiteral("psql"), {QStringLiteral("-h"), m_dir.path(), QStringLiteral("-p"),
                                        QString::number(m_port), QStringLiteral("-U"), QStringLiteral("shop"),
                                        QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-d"),
                                        database, QStringLiteral("-c"), statements});
}

#endif

// The folder stands in the host part, where a bare slash would end the host: /tmp/x becomes
// %2Ftmp%2Fx. The password is left out.
QString PostgresServer::url(const QString &database, const QString &user) const
{
    // Concatenated: the encoded folder's "%2F" must not meet arg().
    return QStringLiteral("postgresql://") + user + u'@' + QString::fromLatin1(QUrl::toPercentEncoding(m_dir.path())) +
           u':' + QString::number(m_port) + u'/' + database;
}

// This body runs before the members are destroyed, so the server is down before m_dir deletes the
// data under it.
PostgresServer::~PostgresServer()
{
    if (m_running)
        run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                       QStringLiteral("-m"), QStringLiteral("immediate"), QStringLiteral("-w"),
                                       QStringLiteral("stop")});
}
