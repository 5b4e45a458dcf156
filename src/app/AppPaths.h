#pragma once

#include <QString>
#include <QStringList>

inline const QString AppTitle = QStringLiteral("Torvik Programmer");

// The program's own files, found beside the executable. Each counts only
// when it is a regular file or a link to one (isRegularFile).
class AppPaths {
public:
    // Defaults to the folder of the executable.
    explicit AppPaths(QString appDir = {});

    QString appDir() const { return m_appDir; }
    QString logo() const { return file(QStringLiteral("bin/logo.png")); }
    // The manual in the program's UI language (a code such as "de" or
    // "de_DE"): bin/help-de.pdf for German while it is a regular file (or a
    // link to one), otherwise the English bin/help.pdf.
    QString helpPdf(const QString &uiLanguage = QStringLiteral("en")) const;
    QString terms() const { return file(QStringLiteral("bin/terms.txt")); }
    QString termsMarker() const { return file(QStringLiteral("bin/terms3.txt")); }
    // The dialogs' "Profiles" and the default profile's "profiles" are one
    // folder: whichever exists under any letter case, else "profiles".
    QString profilesFolder() const;
    QString defaultProfile() const { return profilesFolder() + QStringLiteral("/defaultprofile.el"); }

    // The user's own profiles folder (under the application data location),
    // for a program whose folder the user may not write; it may not exist.
    static QString userProfilesFolder();
    // Whether the profiles folder beside the executable can be written, or,
    // while it is missing, made.
    bool profilesFolderWritable() const;
    // Whether this is the program's folder in a build tree (it holds
    // BuildTreeMarker naming this very folder). Each build rewrites what lies
    // there and it goes with the build folder, so the user's own profiles
    // folder serves as for an installed program. A copy of the folder
    // elsewhere names another folder and is a program folder as any.
    bool isBuildTree() const;
    static inline const QString BuildTreeMarker = QStringLiteral("build-tree.txt");
    // Whether the user's profiles live in the folder beside the executable:
    // it is writable and not in a build tree.
    bool profilesBesideServe() const;
    // Where the profile dialogs open: the profiles folder beside the
    // executable while it serves, else the user's own, made here when it is
    // missing.
    QString profileDialogFolder() const;
    // The default profiles in the order they are tried at start: the user's
    // own defaultprofile.el while the folder beside does not serve, then
    // the one beside the executable.
    QStringList defaultProfiles() const;

private:
    QString file(const QString &relative) const { return m_appDir + QLatin1Char('/') + relative; }

    QString m_appDir;
};
