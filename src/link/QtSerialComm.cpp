#include "QtSerialComm.h"

#include "Errors.h"

#include <QCoreApplication>

QtSerialComm::QtSerialComm(QObject *parent) : SerialComm(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialComm::readArrived);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialComm::portError);
    // Chunks go out from the event loop, never from inside readyRead: a
    // receive handler that runs a modal box's nested loop there would keep
    // QSerialPort from announcing any further bytes until it returned.
    connect(&m_chunks, &ChunkAssembler::chunkReady, this, &SerialComm::ReceiveData,
            Qt::QueuedConnection);
}

QtSerialComm::~QtSerialComm()
{
    StopComm();
}

void QtSerialComm::setHeld(bool held)
{
    m_held = held;
    if (!held && m_parked) {
        m_parked = false;
        m_port.close();
    }
}

void QtSerialComm::StartComm()
{
    if (isOpen())
        throw CommError(QCoreApplication::translate("Link", "This serial port already opened"));

    if (m_parked) {
        m_parked = false;
        if (m_port.isOpen() && !m_lost && m_openName == commName()) {
            m_port.setBaudRate(baudRate());
            m_port.clear(QSerialPort::AllDirections);
            m_port.clearError();
            m_chunks.clear();
            return;
        }
    }

    // A port that failed while open is still open in Qt until the queued close runs.
    if (m_port.isOpen())
        m_port.close();
    m_lost = false;
    m_chunks.clear();

    // An empty name would make Qt open the "/dev/" folder.
    if (commName().isEmpty())
        throw CommError(QCoreApplication::translate("Link", "Error opening serial port"));

    m_port.setPortName(commName());
    m_openName = commName();
    m_port.setBaudRate(baudRate());
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    // Never XON/XOFF: replies are binary and carry 0x11 and 0x13, which
    // the driver would otherwise swallow.
    m_port.setFlowControl(QSerialPort::NoFlowControl);

    if (!m_port.open(QIODevice::ReadWrite)) {
        // Qt reports "Inappropriate ioctl for device" when the path opened
        // but is no terminal (a plain file, /dev/null).
        if (m_port.error() == QSerialPort::UnsupportedOperationError)
            throw CommError(QCoreApplication::translate("Link", "File handle is not a comm handle "));
        throw CommError(QCoreApplication::translate("Link", "Error opening serial port"));
    }

    // Qt's open takes the port exclusively where the system allows it (on
    // Linux and the BSDs TIOCEXCL, besides its lock file): a later open by
    // another program fails, except root's; a reader that opened the device
    // before stays, and findPortHolders names it when bytes go missing.

    // Pseudo-terminals and some adapters have no modem lines; that is no
    // reason to refuse the port.
    m_port.setDataTerminalReady(true);
    m_port.setRequestToSend(true);
    m_port.clear(QSerialPort::AllDirections);
    m_port.clearError();
}

void QtSerialComm::StopComm()
{
    m_chunks.clear();
    if (m_held && m_port.isOpen() && !m_lost) {
        m_port.clear(QSerialPort::AllDirections);
        m_parked = true;
        return;
    }
    m_lost = false;
    m_parked = false;
    if (!m_port.isOpen())
        return;
    // Flush first: closing a real port otherwise waits for unsent bytes.
    m_port.clear(QSerialPort::AllDirections);
    m_port.close();
}

bool QtSerialComm::WriteCommData(const QByteArray &bytes)
{
    if (!isOpen() || bytes.isEmpty())
        return false;
    if (m_port.write(bytes) != bytes.size())
        return false;
    // Hand the bytes to the driver now: a caller that blocks the thread
    // next (a pause) would otherwise hold them back until it returns.
    m_port.flush();
    return true;
}

bool QtSerialComm::isOpen() const
{
    return m_port.isOpen() && !m_lost && !m_parked;
}

void QtSerialComm::readArrived()
{
    const QByteArray bytes = m_port.readAll();
    // Bytes that reach a port held closed are lost, as on a closed one.
    if (!m_parked)
        m_chunks.append(bytes);
}

void QtSerialComm::portError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError && error != QSerialPort::ReadError
        && error != QSerialPort::WriteError)
        return;
    if (!m_port.isOpen() || m_lost)
        return;
    m_lost = true;
    QMetaObject::invokeMethod(this, &QtSerialComm::closeLostPort, Qt::QueuedConnection);
}

void QtSerialComm::closeLostPort()
{
    if (!m_lost || !m_port.isOpen())
        return;
    m_port.close();
    const bool wasOpen = !m_parked;
    m_parked = false;
    if (wasOpen)
        emit portLost();
}
