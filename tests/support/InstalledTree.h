#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct ProcessResult {
    int exitCode = -1; // -1 also when the process crashed or did not finish
    QString output;    // standard output and error together
};

// Runs a program to its end (two minutes at most); an empty environment
// means the test's own.
ProcessResult runProcess(const QString &program, const QStringList &arguments,
                         const QProcessEnvironment &environment = {});

// The build tree installed with `cmake --install` into a temporary prefix.
class InstalledTree {
public:
    // Empty when the installation worked, else what cmake said.
    QString install();
    bool isValid() const { return m_prefix.isValid(); }
    QString prefix() const { return m_prefix.path(); }
    QString path(const QString &relative) const { return m_prefix.filePath(relative); }
    // The program's own folder, as it expects to find itself.
    QString appDir() const { return path(QStringLiteral("lib/torvik-programmer")); }

private:
    QTemporaryDir m_prefix;
};
