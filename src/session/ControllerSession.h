#pragma once

#include "ControllerInfo.h"
#include "Frames.h"
#include "PendingOperation.h"
#include "ReceiveBuffer.h"
#include "SessionHost.h"

#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

class SerialComm;

// The conversation with the controller as the window holds it: the pending
// operation, the handshake and its retry, the read and write commands, the
// dispatch of each received chunk to its decoder and the completion steps
// that chain Read Flash and Write Flash. It encodes the fields' states and
// decodes replies itself; the host only shows values and raises boxes.
// Errors of the serial component (CommError) and of the encoder
// (ConversionError) propagate to the caller.
class ControllerSession : public QObject {
    Q_OBJECT
public:
    static constexpr int HandshakePauseMs = 80;
    static constexpr int SendPauseMs = 50;
    static constexpr int RetryIntervalMs = 500;
    static constexpr int BaudRate = 1200;

    ControllerSession(SerialComm &comm, SessionHost &host, QObject *parent = nullptr);

    NextOp nextOp() const { return m_nextOp; }
    void setNextOp(NextOp op);
    // Ticks go to TimerConnectTimer through the owner, which guards them.
    QTimer &timerConnect() { return m_timerConnect; }
    // The identity of the last information reply, if one arrived.
    const std::optional<ControllerInfo> &controllerInfo() const { return m_info; }

    // Connect after the terms gate: opens the port and starts the handshake.
    void connectPort(const QString &portName);
    void disconnectPort();
    void readBlock(BlockCode block);
    void writeBlock(BlockCode block);
    void readFlash();
    void writeFlash();

    void SendHandshake();
    void TimerConnectTimer();
    void RestartPort();
    void SendReadRequest(BlockCode block);
    void SendWriteFrame(BlockCode block);
    void CommPortReceiveData(const QByteArray &chunk);

signals:
    // Every frame handed to the serial component; `queued` is false when it
    // was refused.
    void sent(const QByteArray &bytes, bool queued);
    // Every chunk from the serial component, before it is dispatched.
    void received(const QByteArray &chunk);
    void nextOpChanged(NextOp op);
    // A read reply's values (one per table row, see decodePayload), once the
    // host shows them and before the completion step.
    void blockRead(BlockCode block, const std::vector<int> &values);
    // The values a write frame carries, just before it goes out.
    void blockWriting(BlockCode block, const std::vector<int> &values);
    // The controller's answer code to a write frame, before it is acted on.
    void writeAnswered(BlockCode block, int code);
    // A read reply's values while Back Up or Verify is pending; the host
    // does not show them and no completion step follows.
    void blockReadApart(BlockCode block, const std::vector<int> &values);

private:
    bool send(const QByteArray &bytes);
    void DecodeControllerInfoReply();
    void handleReadReply(BlockCode block);
    void handleWriteAnswer(BlockCode block);
    void completeRead(BlockCode block);
    void completeWrite(BlockCode block);
    void success(const QString &text);
    QStringList lowBatteryItems() const;

    SerialComm &m_comm;
    SessionHost &m_host;
    QTimer m_timerConnect;
    ReceiveBuffer m_buffer;
    NextOp m_nextOp = NextOp::None;
    std::optional<ControllerInfo> m_info;
};
