#pragma once

#include "ChunkAssembler.h"
#include "SerialComm.h"

#include <memory>

// The serial component on a Windows COM port through the Win32
// communications API (Qt SerialPort is not part of the Windows build).
//
// The port is opened exclusively, 8N1 without flow control, DTR and RTS on.
// One thread of its own serves the line: it writes the queued frames whole
// and in their order, and asks the driver every PollIntervalMs for what has
// arrived with reads that return at once (the form that works on real ports
// and on Wine's pseudo-terminal ports alike, where waiting reads and comm
// events do not). Received bytes are cut into chunks on the owner's thread,
// after 100 ms of silence, as on Linux.
class WinSerialComm : public SerialComm {
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 2;

    explicit WinSerialComm(QObject *parent = nullptr);
    ~WinSerialComm() override;

    void StartComm() override;
    void StopComm() override;
    bool WriteCommData(const QByteArray &bytes) override;
    bool isOpen() const override;

    // Bytes received but not yet handed on as a chunk.
    qsizetype pendingBytes() const { return m_chunks.pending(); }

    // While held, StopComm keeps the port open and drops what was sent and
    // received as closing does; the next StartComm on the same port takes it
    // up again. Releasing the hold closes a port held closed.
    void setHeld(bool held);

    // "COM5" as the device path CreateFile takes ("\\.\COM5"), which also
    // reaches COM10 and above; a path is kept as it is.
    static QString devicePath(const QString &portName);

    // Whether a program of ours (this one included) has the port open. An
    // open port is also claimed by name, system-wide: Windows' own drivers
    // refuse a second open, but not every serial driver does (Wine's ports
    // on pseudo-terminals do not).
    static bool isClaimed(const QString &portName);

private:
    class Line;

    void received(quint64 generation, const QByteArray &bytes);
    void lineFailed(quint64 lineId);
    void closeLine();

    std::unique_ptr<Line> m_line;
    // The port's name claimed while it is open (a kernel mutex object).
    void *m_claim = nullptr;
    ChunkAssembler m_chunks;
    bool m_held = false;
    // Closed as far as the program is concerned, yet still open (held).
    bool m_parked = false;
    // The line failed while open (adapter unplugged, peer gone); closed
    // from the event loop.
    bool m_lost = false;
    QString m_openName;
};
