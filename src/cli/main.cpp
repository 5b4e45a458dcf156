// torvik-cli: reads, writes and compares a controller's settings from the
// command line. Needs no display.

#include "CommandLine.h"
#include "Language.h"
#include "ProcessSignals.h"
#include "StopRequest.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Standard input, output and error are open before anything else is: a
// port or file opened later must never become descriptor 0, 1 or 2, where
// messages meant for the terminal would go into it.
void openStandardDescriptors()
{
#if defined(Q_OS_UNIX)
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
#endif
}

// The argument as the system's file functions take it back; empty when it
// holds bytes that no text decodes to (a name that is not valid in the
// system's encoding would otherwise name a different file).
bool decodes(const char *argument, QString &decoded)
{
    decoded = QFile::decodeName(argument);
    return QFile::encodeName(decoded) == QByteArray(argument);
}

// "out\xff.el": the bytes that are no text as escapes.
QByteArray escapedBytes(const QByteArray &bytes)
{
    QByteArray shown;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7f)
            shown += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0');
        else
            shown += c;
    }
    return shown;
}


} // namespace

int main(int argc, char *argv[])
{
    openStandardDescriptors();
    // A closed pipe or a full file is a failed write with its reason.
    ProcessSignals::ignoreWriteSignals();
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        QString argument;
        if (!decodes(argv[i], argument)) {
            std::fprintf(stderr,
                         "torvik-cli: argument '%s' is not valid text in this system's encoding; a file of that name "
                         "cannot be used\n",
                         escapedBytes(argv[i]).constData());
            return CommandLine::ExitUsage;
        }
        arguments << argument;
    }
    std::unique_ptr<QCoreApplication> app;
    if (CommandLine::drawsPdf(arguments)) {
        // Fonts without a display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The window's name, so that both find the same backup folder and journal.
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    Language::install(Language::choose(arguments));
    ProcessSignals::onStopRequest(&CommandLine::requestStop);
    return CommandLine::run(arguments);
}
