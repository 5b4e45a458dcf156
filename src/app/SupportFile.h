#pragma once

#include "BlockSpec.h"
#include "ControllerSession.h"
#include "PortDescription.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

// What goes into a support file besides the program, Qt and the system.
struct SupportFacts {
    QList<PortDescription> ports;
    QString chosenPort;
    bool connected = false;
    QList<QPair<QString, QString>> identity; // caption and value, as shown
    QList<ReadValues> lastRead;
    QStringList log;
};

// The text of a support file: program and Qt version, operating system, the
// ports, the controller's identity, the values last read and the log.
// Nothing else about the user or the computer.
QString supportFileText(const SupportFacts &facts);

// One line a field: "speBasCurrLim (LC) = 10", list fields with their item.
QStringList readValueLines(const BlockSpec &block, const std::vector<int> &values);
