#pragma once

// The serial component on the system's own ports: QSerialPort where Qt
// SerialPort is built, the Win32 communications API on Windows. Both offer
// the same calls (setHeld, pendingBytes) beside those of SerialComm.
#include <QtGlobal>

#ifdef Q_OS_WIN
#include "WinSerialComm.h"
using SystemSerialComm = WinSerialComm;
#else
#include "QtSerialComm.h"
using SystemSerialComm = QtSerialComm;
#endif
