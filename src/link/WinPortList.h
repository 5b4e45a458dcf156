#pragma once

#include "PortDescription.h"

#include <QList>
#include <QStringList>

// The serial ports of Windows, behind ListSerialPorts and
// DescribeSerialPorts.

// The COM ports the system lists under HKLM\HARDWARE\DEVICEMAP\SERIALCOMM,
// in the order it gives them ("COM3", "COM5").
QStringList windowsSerialPorts();

// Those ports described, with the device's name, maker, USB ids and serial
// number where SetupAPI knows the device ("USB-SERIAL CH340 (COM3)",
// "wch.cn", 1a86:7523).
QList<PortDescription> windowsPorts();
