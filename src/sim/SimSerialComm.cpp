/*
 * Joins two simulated lines and a controller into a serial port. A write travels down one line to
 * the controller, whose bursts return on the other and are gathered into chunks for ReceiveData.
 * The open flag gates both ends, but the controller and the return line keep running while the
 * port is closed.
 */
#include "SimSerialComm.h"

#include "Errors.h"

#include <QCoreApplication>

SimSerialComm::SimSerialComm(SimController *controller, QObject *parent)
    : SerialComm(parent), m_controller(controller ? controller : new SimController(this))
{
    connect(&m_toController, &SimLine::arrived, m_controller, &SimController::receive);
    connect(m_controller, &SimController::replyReady, this, &SimSerialComm::sendReply);
    connect(&m_fromController, &SimLine::arrived, this, &SimSerialComm::replyArrived);
    connect(&m_chunks, &ChunkAssembler::chunkReady, this, &SerialComm::ReceiveData);
}

void SimSerialComm::setPaced(bool paced)
{
    m_toController.setPaced(paced);
    m_fromController.setPaced(paced);
}

void SimSerialComm::StartComm()
{
    if (m_open)
        throw CommError(QCoreApplication::translate("Link", "This serial port already opened"));
    m_open = true;
}

void SimSerialComm::StopComm()
{
    if (!m_open)
        return;
    m_open = false;
    m_toController.clear();
    // Only bytes already due are dropped; later ones stay queued and can still arrive after a
    // reopen.
    m_fromController.dropArrived();
    m_chunks.clear();
}

bool SimSerialComm::WriteCommData(const QByteArray &bytes)
{
    if (!m_open || bytes.isEmpty())
        return false;
    m_toController.send(bytes);
    return true;
}

void SimSerialComm::sendReply(const QList<SimBurst> &bursts)
{
    for (const SimBurst &burst : bursts)
        m_fromController.send(burst.bytes, burst.pauseMs);
}

void SimSerialComm::replyArrived(const QByteArray &bytes)
{
    // Bytes coming due while closed are discarded here.
    if (m_open)
        m_chunks.append(bytes);
}
