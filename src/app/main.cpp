#include "BuildSettings.h"
#include "MainForm.h"
#include "SerialComm.h"
#include "ProgramOptions.h"
#include "Style.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    QApplication::setApplicationVersion(QStringLiteral(TORVIK_VERSION));

    const ProgramOptions options = parseProgramOptions(app.arguments());

    // The layout is drawn for these faces; use look-alikes where missing.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);

    const QString style = QStringLiteral("Emerald Light Slate");
    if (!applyVisualStyle(app, style))
        QMessageBox::critical(nullptr, AppTitle, QStringLiteral("Style '%1' not found.").arg(style));

    QtUserDialogs dialogs;
    TMainForm form(dialogs, createSerialComm(options), AppPaths(), options);
    form.show();
    return app.exec();
}
