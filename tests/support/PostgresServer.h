#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL server of the test's own: initdb and pg_ctl from Debian's
// packages (/usr/lib/postgresql/<version>/bin), run as the user "nobody"
// when the test runs as root (the server refuses root), its data and its
// unix socket in a temporary folder, no TCP. A role "shop" with a password
// (scram-sha-256) owns the database "journal"; clients find the password
// in PGPASSWORD. Stopped, and the folder removed, at the end.
class PostgresServer {
public:
    static constexpr const char *Password = "bench-secret";

    PostgresServer() = default;
    ~PostgresServer();
    PostgresServer(const PostgresServer &) = delete;
    PostgresServer &operator=(const PostgresServer &) = delete;

    // Why the server cannot run here (no binaries), or empty.
    static QString unavailable();

    // Creates the cluster and starts it; false and `error()` when it fails.
    bool start();
    QString error() const { return m_error; }

    // Stops it (as a crash would) and starts it again on the same socket.
    bool stop();
    bool startAgain();
    // A new database of the role "shop"; statements run there through psql.
    bool createDatabase(const QString &name);
    bool sql(const QString &database, const QString &statements);

    // postgresql://shop@%2Ftmp%2F...:PORT/journal
    QString url(const QString &database = QStringLiteral("journal"), const QString &user = QStringLiteral("shop")) const;
    QString socketFolder() const { return m_dir.path(); }
    int port() const { return m_port; }

private:
    // Runs a server program (as "nobody" under root); false on failure.
    bool run(const QString &program, const QStringList &arguments);

    QTemporaryDir m_dir;
    QString m_bin;
    int m_port = 0;
    bool m_running = false;
    QString m_error;
};
