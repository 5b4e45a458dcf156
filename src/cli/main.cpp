// torvik-cli: reads, writes and compares a controller's settings from the
// command line. Needs no display.

#include "CommandLine.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstring>
#include <memory>

namespace {

// Whether the command is `sheet`, which lays out a PDF and so needs fonts:
// the first argument that is neither an option nor an option's value.
bool drawsPdf(int argc, char *argv[])
{
    static const char *const withValue[] = {"--port", "--output", "--backup", "--timeout",
                                            "--journal", "--label", "--operator", "--since"};
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (arg[0] != '-')
            return std::strcmp(arg, "sheet") == 0;
        if (std::strchr(arg, '='))
            continue;
        for (const char *option : withValue)
            if (std::strcmp(arg, option) == 0)
                ++i;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    std::unique_ptr<QCoreApplication> app;
    if (drawsPdf(argc, argv)) {
        // Fonts without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The window's name, so that both find the same backup folder and journal.
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    return CommandLine::run(app->arguments());
}
