#include "Style.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>

bool applyVisualStyle(QApplication &app, const QString &name)
{
    QFile sheet(QStringLiteral(":/styles/%1.qss").arg(name));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
