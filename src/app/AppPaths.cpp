#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>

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
