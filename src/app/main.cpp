#include "BuildSettings.h"
#include "MainForm.h"
#include "ProgramOptions.h"
#include "SerialComm.h"
#include "Style.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QMessageBox>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVIK_VERSION));
}

} // namespace

int main(int argc, char *argv[])
{
    // The options are read before any window system is touched, so that
    // --help and --version work without a display.
    ProgramOptions options;
    {
        QCoreApplication console(argc, argv);
        nameApplication();
        options = parseProgramOptions(console.arguments());
    }

    QApplication app(argc, argv);
    nameApplication();
    QGuiApplication::setDesktopFileName(QStringLiteral("torvik-programmer"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("torvik-programmer")));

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
