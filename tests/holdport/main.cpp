// torvik-holdport DEVICE: opens DEVICE through the program's own serial
// component, prints "open" and keeps it until killed, as a terminal program
// left open on the port would. When it cannot, it prints the error and the
// cause the program finds, as the user it runs as, and exits with 1.

#include "Errors.h"
#include "OpenDiagnosis.h"
#include "QtSerialComm.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvik-holdport DEVICE\n");
        return 2;
    }
    QtSerialComm comm;
    comm.setCommName(QString::fromLocal8Bit(argv[1]));
    comm.setBaudRate(1200);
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
