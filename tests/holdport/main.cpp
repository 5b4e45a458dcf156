// torvik-holdport DEVICE: opens DEVICE through the program's own serial
// component, prints "open" and keeps it until killed, as a terminal program
// left open on the port would. When it cannot, it prints the error and the
// cause the program finds, as the user it runs as, and exits with 1.
//
// torvik-holdport --take-from PROGRAM DEVICE: a program polling the port. It
// waits until PROGRAM holds DEVICE (looking, not opening) and prints "held";
// then it tries to open it every millisecond and, once it can, prints "took"
// and keeps it until killed.

#include "Errors.h"
#include "OpenDiagnosis.h"
#include "PortDescription.h"
#include "QtSerialComm.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool take = argc == 4 && std::strcmp(argv[1], "--take-from") == 0;
    if (argc != 2 && !take) {
        std::fprintf(stderr, "usage: torvik-holdport [--take-from PROGRAM] DEVICE\n");
        return 2;
    }
    QtSerialComm comm;
    comm.setCommName(QString::fromLocal8Bit(argv[argc - 1]));
    comm.setBaudRate(1200);
    if (take) {
        const QString program = QString::fromLocal8Bit(argv[2]);
        const auto heldByProgram = [&] {
            const QList<PortHolder> holders = findPortHolders(portDevicePath(comm.commName()));
            return std::any_of(holders.begin(), holders.end(),
                               [&](const PortHolder &h) { return h.program == program; });
        };
        while (!heldByProgram())
            QThread::msleep(1);
        std::printf("held\n");
        std::fflush(stdout);
        for (;;) {
            try {
                comm.StartComm();
                break;
            } catch (const CommError &) {
                QThread::msleep(1);
            }
        }
        std::printf("took\n");
        std::fflush(stdout);
        return app.exec();
    }
    try {
        comm.StartComm();
    } catch (const CommError &e) {
        std::fprintf(stderr, "torvik-holdport: %s\n%s\n", e.what(),
                     qPrintable(diagnoseOpenFailure(comm.commName()).text));
        return 1;
    }
    std::printf("open\n");
    std::fflush(stdout);
    return app.exec();
}
