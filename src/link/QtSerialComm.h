#pragma once

#include "ChunkAssembler.h"
#include "SerialComm.h"

#include <QSerialPort>

// The serial component on a real port through QSerialPort. Everything runs
// on the owner's thread: QSerialPort reads and writes from the event loop,
// and received bytes are cut into chunks there.
class QtSerialComm : public SerialComm {
    Q_OBJECT
public:
    explicit QtSerialComm(QObject *parent = nullptr);
    ~QtSerialComm() override;

    void StartComm() override;
    void StopComm() override;
    bool WriteCommData(const QByteArray &bytes) override;
    bool isOpen() const override;

    // Bytes received but not yet handed on as a chunk.
    qsizetype pendingBytes() const { return m_chunks.pending(); }

    // While held, StopComm keeps the device open and its lock taken, and
    // drops what was sent and received as closing does; the next StartComm
    // on the same port takes it up again. Nothing else can open the port
    // between two exchanges. Releasing the hold closes a port held closed.
    void setHeld(bool held);

private:
    void readArrived();
    void portError(QSerialPort::SerialPortError error);
    void closeLostPort();

    QSerialPort m_port;
    ChunkAssembler m_chunks;
    // The device failed while open (unplugged, peer gone); the port is
    // closed from the event loop, not inside QSerialPort's own handler.
    bool m_lost = false;
    bool m_held = false;
    // Closed as far as the program is concerned, yet still open (held).
    bool m_parked = false;
    // The name the port was opened with (QSerialPort shortens a path).
    QString m_openName;
};
