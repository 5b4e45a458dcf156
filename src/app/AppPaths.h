#pragma once

#include <QString>

inline const QString AppTitle = QStringLiteral("Torvik Programmer");

// The program's own files, found beside the executable. Each counts only
// when it is a regular file or a link to one (isRegularFile).
class AppPaths {
public:
    // Defaults to the folder of the executable.
    explicit AppPaths(QString appDir = {});

    QString appDir() const { return m_appDir; }
    QString logo() const { return file(QStringLiteral("bin/logo.png")); }
    QString helpPdf() const { return file(QStringLiteral("bin/help.pdf")); }
    QString terms() const { return file(QStringLiteral("bin/terms.txt")); }
    QString termsMarker() const { return file(QStringLiteral("bin/terms3.txt")); }
    // The dialogs' "Profiles" and the default profile's "profiles" are one
    // folder: whichever exists under any letter case, else "profiles".
    QString profilesFolder() const;
    QString defaultProfile() const { return profilesFolder() + QStringLiteral("/defaultprofile.el"); }

private:
    QString file(const QString &relative) const { return m_appDir + QLatin1Char('/') + relative; }

    QString m_appDir;
};
