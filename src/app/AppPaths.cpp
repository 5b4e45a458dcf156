#include "AppPaths.h"

#include "RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

AppPaths::AppPaths(QString appDir)
    : m_appDir(appDir.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(appDir))
{
}

QString AppPaths::helpPdf(const QString &uiLanguage) const
{
    // A translated manual is named by the language alone: "de" from "de",
    // "de_DE" or "de-AT". English is the manual without a suffix, and the
    // fallback for a language that has none.
    static const QRegularExpression languageCode(QStringLiteral("^[a-z]{2,3}$"));
    const QString language =
        uiLanguage.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    // The pattern also keeps separators and dots out of the file name. A locale named "C" becomes
    // "c", is too short to match, and gets the English manual.
    if (language != QLatin1String("en") && languageCode.match(language).hasMatch()) {
        const QString translated = file(QStringLiteral("bin/help-%1.pdf").arg(language));
        if (isRegularFile(translated))
            return translated;
    }
    return file(QStringLiteral("bin/help.pdf"));
}

QString AppPaths::profilesFolder() const
{
    const QDir dir(m_appDir);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Where the file system tells letter cases apart and several spellings exist, the first one
    // listed wins.
    for (const QString &name : folders)
        if (name.compare(QLatin1String("profiles"), Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return dir.filePath(QStringLiteral("profiles"));
}

QString AppPaths::userProfilesFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/profiles");
}

bool AppPaths::profilesFolderWritable() const
{
    const QFileInfo folder(profilesFolder());
    // A plain file in the folder's place counts as not writable.
    return folder.exists() ? folder.isDir() && folder.isWritable() : QFileInfo(m_appDir).isWritable();
}

bool AppPaths::isBuildTree() const
{
    QFile marker(file(BuildTreeMarker));
    if (!isRegularFile(marker.fileName()) || !marker.open(QIODevice::ReadOnly))
        return false;
    const QString named = QFileInfo(QString::fromUtf8(marker.read(4096)).trimmed()).canonicalFilePath();
    return !named.isEmpty() && named == QFileInfo(m_appDir).canonicalFilePath();
}

bool AppPaths::profilesBesideServe() const
{
    return profilesFolderWritable() && !isBuildTree();
}

QString AppPaths::profileDialogFolder() const
{
    const QString own = userProfilesFolder();
    if (profilesBesideServe() || own.isEmpty() || !QDir().mkpath(own))
        return profilesFolder();
    return own;
}

QStringList AppPaths::defaultProfiles() const
{
    QStringList profiles;
    const QString own = userProfilesFolder();
    if (!own.isEmpty() && !profilesBesideServe())
        profiles << own + QStringLiteral("/defaultprofile.el");
    profiles << defaultProfile();
    return profiles;
}
