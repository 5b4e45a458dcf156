// torvik-cli: reads, writes and compares a controller's settings from the
// command line. Needs no display.

#include "CommandLine.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The window's name, so that both find the same backup folder.
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    return CommandLine::run(app.arguments());
}
