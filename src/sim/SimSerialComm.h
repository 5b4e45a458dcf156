#pragma once

#include "ChunkAssembler.h"
#include "SerialComm.h"
#include "SimController.h"
#include "SimLine.h"

#include <QList>

// The serial component with the simulated controller at the far end, for
// --demo and the tests. It behaves as a real port: writes are queued and
// reach the controller after their time on the line; replies come back at
// 1200 baud and are handed on in chunks that end after 100 ms of silence.
//
// The controller is passed in and not owned, so that it lives on across
// port restarts and tests can script it; without one, the component makes
// and owns its own. The port name is not looked at: any name opens.
//
// Closing drops what the program queued and what reached the port but was
// not handed on. The controller does not notice: bytes it sends while the
// port is closed are lost, and a reply still on its way arrives once the
// port is open again, as a late reply does on a real line.
class SimSerialComm : public SerialComm {
    Q_OBJECT
public:
    explicit SimSerialComm(SimController *controller = nullptr, QObject *parent = nullptr);

    SimController *controller() const { return m_controller; }

    // Unpaced, bytes take no time on the line (fast tests); the scripted
    // pauses and the 100 ms that end a chunk still hold.
    void setPaced(bool paced);

    void StartComm() override;
    void StopComm() override;
    bool WriteCommData(const QByteArray &bytes) override;
    bool isOpen() const override { return m_open; }

private:
    void sendReply(const QList<SimBurst> &bursts);
    void replyArrived(const QByteArray &bytes);

    SimController *m_controller;
    SimLine m_toController;
    SimLine m_fromController;
    ChunkAssembler m_chunks;
    bool m_open = false;
};
