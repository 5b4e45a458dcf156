/*
 * Hands the serial calls to one of two owned components, picked by port name in StartComm while
 * nothing is open, and passes on both components' signals as its own.
 */
#include "RoutingComm.h"

#include "PortList.h"

RoutingComm::RoutingComm(std::unique_ptr<SerialComm> real, std::unique_ptr<SerialComm> demo, QObject *parent)
    : SerialComm(parent), m_real(std::move(real)), m_demo(std::move(demo))
{
    for (SerialComm *comm : {m_real.get(), m_demo.get()}) {
        connect(comm, &SerialComm::ReceiveData, this, &SerialComm::ReceiveData);
        connect(comm, &SerialComm::portLost, this, &SerialComm::portLost);
    }
}

RoutingComm::~RoutingComm() = default;

void RoutingComm::StartComm()
{
    // An open port stays the one in use; its own StartComm reports that.
    if (!isOpen())
        m_active = commName() == demoPortName() ? m_demo.get() : m_real.get();
    m_active->setCommName(commName());
    m_active->setBaudRate(baudRate());
    m_active->StartComm();
}

void RoutingComm::StopComm()
{
    if (m_active)
        m_active->StopComm();
}

bool RoutingComm::WriteCommData(const QByteArray &bytes)
{
    // m_active is null until the first StartComm, so a write before that returns false.
    return m_active && m_active->WriteCommData(bytes);
}

bool RoutingComm::isOpen() const
{
    return m_active && m_active->isOpen();
}
