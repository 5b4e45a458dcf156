/*
 * Supplies the default pause(), a plain thread sleep that a subclass may override.
 */
#include "SerialComm.h"

#include <QThread>

void SerialComm::pause(int milliseconds)
{
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}
