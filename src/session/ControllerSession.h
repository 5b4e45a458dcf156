#pragma once

#include "ControllerInfo.h"
#include "Frames.h"
#include "JobRunner.h"
#include "PendingOperation.h"
#include "Protocol.h"
#include "SessionHost.h"
#include "SessionWire.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

class SerialComm;

// A block as the controller last sent it to the editor: one value per table
// row (see decodePayload) and the payload's bytes.
struct ReadValues {
    const BlockSpec *block = nullptr;
    QDateTime when;
    std::vector<int> values;
    QByteArray payload;
};

// The conversation with the controller as the window holds it: the window's
// commands and their pending operation, the handshake and its retry, and the
// completion steps that chain Read Flash and Write Flash, in their exact
// order, on the results the wire routes. Back Up and Verify are jobs of its
// runner. It encodes the fields' states itself; the host shows values, the
// link state and boxes. Errors of the serial component (CommError) and of the
// encoder (ConversionError) propagate to the caller.
class ControllerSession : public QObject {
    Q_OBJECT
public:
    static constexpr int HandshakePauseMs = Protocol::HandshakePauseMs;
    static constexpr int SendPauseMs = Protocol::SendPauseMs;
    static constexpr int RetryIntervalMs = Protocol::RetryIntervalMs;
    static constexpr int BaudRate = Protocol::BaudRate;

    ControllerSession(SerialComm &comm, SessionHost &host, QObject *parent = nullptr);

    SessionWire &wire() { return m_wire; }
    JobRunner &runner() { return m_runner; }

    NextOp nextOp() const { return m_wire.nextOp(); }
    void setNextOp(NextOp op) { m_wire.setNextOp(op); }
    // Ticks go to TimerConnectTimer through the owner, which guards them.
    QTimer &timerConnect() { return m_timerConnect; }
    // The identity of the last information reply, if one arrived.
    const std::optional<ControllerInfo> &controllerInfo() const { return m_info; }
    LinkState linkState() const { return m_linkState; }
    // The blocks last read into the editor, in tab order; `block` is null for
    // a block not read yet.
    const std::array<ReadValues, 3> &lastRead() const { return m_lastRead; }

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
    // A read reply's values taken into the editor, once the host shows them
    // and before the completion step.
    void blockRead(BlockCode block, const std::vector<int> &values);
    // The values a write frame carries, just before it goes out.
    void blockWriting(BlockCode block, const std::vector<int> &values);
    // The controller's answer code to a write frame, before it is acted on.
    void writeAnswered(BlockCode block, int code);

private:
    // The window's commands own the results routed while one of theirs is
    // pending; a job's results are its runner's.
    static bool isWindowCommand(NextOp op);
    void setLinkState(LinkState state);
    void DecodeControllerInfoReply(const ControllerInfo &info);
    void handleReadReply(BlockCode block, const std::vector<int> &values);
    void handleWriteAnswer(BlockCode block, int code);
    void completeRead(BlockCode block);
    void completeWrite(BlockCode block);
    void success(const QString &text);
    QStringList lowBatteryItems() const;

    SessionWire m_wire;
    JobRunner m_runner;
    SessionHost &m_host;
    QTimer m_timerConnect;
    std::optional<ControllerInfo> m_info;
    LinkState m_linkState = LinkState::Closed;
    std::array<ReadValues, 3> m_lastRead{};
    QByteArray m_lastChunk;
};
