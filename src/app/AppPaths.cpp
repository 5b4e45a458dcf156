#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

AppPaths::AppPaths(QString appDir)
    : m_appDir(appDir.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(appDir))
{
}

QString AppPaths::profilesFolder() const
{
    const QDir dir(m_appDir);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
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
    return folder.exists() ? folder.isDir() && folder.isWritable() : QFileInfo(m_appDir).isWritable();
}

QString AppPaths::profileDialogFolder() const
{
    const QString own = userProfilesFolder();
    if (profilesFolderWritable() || own.isEmpty() || !QDir().mkpath(own))
        return profilesFolder();
    return own;
}

QStringList AppPaths::defaultProfiles() const
{
    QStringList profiles;
    const QString own = userProfilesFolder();
    if (!own.isEmpty() && !profilesFolderWritable())
        profiles << own + QStringLiteral("/defaultprofile.el");
    profiles << defaultProfile();
    return profiles;
}
