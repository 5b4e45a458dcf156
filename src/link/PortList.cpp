#include "PortList.h"

#include <QSerialPortInfo>

QStringList ListSerialPorts(const QStringList &extraDevices, bool demo)
{
    QStringList ports;
    if (demo)
        ports << DemoPortName;
    ports << extraDevices;
    const QList<QSerialPortInfo> system = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : system)
        ports << info.portName();
    return ports;
}
