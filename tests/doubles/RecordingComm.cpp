/*
 * Keeps one ordered event log beside the open flag. Calls that are refused or find the port closed
 * return or throw before logging, so the log holds only what took effect.
 */
#include "RecordingComm.h"

#include "Errors.h"

void RecordingComm::StartComm()
{
    if (m_open)
        throw CommError(QStringLiteral("This serial port already opened"));
    if (!startError.isEmpty())
        throw CommError(startError);
    m_open = true;
    events << QStringLiteral("start");
}

void RecordingComm::StopComm()
{
    if (!m_open)
        return;
    m_open = false;
    events << QStringLiteral("stop");
}

bool RecordingComm::WriteCommData(const QByteArray &bytes)
{
    if (!m_open || bytes.isEmpty() || refuseWrites)
        return false;
    // Bytes 0x52 0x01 become "write 52 01", which writes() turns back into bytes.
    events << QStringLiteral("write ") + QString::fromLatin1(bytes.toHex(' '));
    return true;
}

void RecordingComm::pause(int milliseconds)
{
    events << QStringLiteral("pause %1").arg(milliseconds);
}

QList<QByteArray> RecordingComm::writes() const
{
    QList<QByteArray> list;
    for (const QString &e : events)
        if (e.startsWith(QLatin1String("write ")))
            list << QByteArray::fromHex(e.mid(6).toLatin1());
    return list;
}

void RecordingComm::lose()
{
    if (!m_open)
        return;
    // Closed before the signal, so slots already see isOpen() false.
    m_open = false;
    events << QStringLiteral("lost");
    emit portLost();
}
