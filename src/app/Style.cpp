#include "Style.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QStyleFactory>

void useDesignFonts()
{
    // The layout is drawn for these faces; use look-alikes where missing.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

bool applyVisualStyle(QApplication &app, const QString &name)
{
    // The style sheets live in this static library's resources; referencing
    // them keeps the linker from dropping them.
    Q_INIT_RESOURCE(resources);
    QFile sheet(QStringLiteral(":/styles/%1.qss").arg(name));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(fusion);
    // Style sheets stop fonts flowing from parents to styled children; the
    // controls' face and size must hold everywhere.
    QFont controls(QStringLiteral("Tahoma"));
    controls.setPointSize(8);
    QApplication::setFont(controls);
    app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}
