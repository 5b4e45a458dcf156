#include "FuzzSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

// Every target gets an application object (timers, file system watchers) and
// a quiet log: Qt's warnings about odd input are no findings and would only
// slow the run. A fatal message still ends it.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
            std::abort();
        }
    });
    static QCoreApplication app(*argc, *argv);
    return 0;
}

void fuzzFailure(const char *what, const QString &detail)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n%s\n", what, qPrintable(detail));
    std::abort();
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}
