#pragma once

#include "Frames.h"
#include "PendingOperation.h"
#include "ReceiveBuffer.h"

#include <QObject>
#include <QTimer>

class SerialComm;

// What the link needs from the window: the editor, the buttons and the
// boxes. Every call runs on the main thread.
class LinkHost {
public:
    enum class Message { LinkError, Success };

    virtual ~LinkHost() = default;
    // Connect disabled and Disconnect enabled, or the other way round.
    virtual void setPortOpenButtons(bool open) = 0;
    virtual void setDisconnectEnabled(bool enabled) = 0;
    // The eight block buttons, always together.
    virtual void setBlockButtonsEnabled(bool enabled) = 0;
    // Fills the Controller Info labels and rebuilds the low-battery list.
    virtual void showControllerInfo(const ReceiveBuffer &reply) = 0;
    virtual void decodeReadReply(BlockCode block, const ReceiveBuffer &reply) = 0;
    // Reads the block's fields; throws ConversionError.
    virtual QByteArray encodePayload(BlockCode block) = 0;
    // The rejection box; once it is closed, the block's tab and the field.
    virtual void showRejection(BlockCode block, int answerCode) = 0;
    // A modal box; returns when it has been closed.
    virtual void showMessage(Message kind, const QString &text) = 0;
    // Blocks the main thread; no chunk is delivered meanwhile.
    virtual void pause(int milliseconds) = 0;
    // A read reply while Back Up or Verify is pending; the editor stays as
    // it is and the link does nothing more with it.
    virtual void checkReadReply(BlockCode block, const ReceiveBuffer &reply) = 0;
    // The last moment before a write frame, its payload read, goes out;
    // false sends nothing.
    virtual bool aboutToWrite(BlockCode block) = 0;
};

// The pending operation and everything that sequences the exchanges with
// the controller: the handshake and its retry, the read and write commands,
// the dispatch of each received chunk and the completion steps that chain
// Read Flash and Write Flash. Errors of the serial component (CommError)
// and of the encoders (ConversionError) propagate to the caller.
class ControllerLink : public QObject {
    Q_OBJECT
public:
    static constexpr int HandshakePauseMs = 80;
    static constexpr int SendPauseMs = 50;
    static constexpr int RetryIntervalMs = 500;
    static constexpr int BaudRate = 1200;

    ControllerLink(SerialComm &comm, LinkHost &host, QObject *parent = nullptr);

    int nextOp() const { return m_nextOp; }
    void setNextOp(int op) { m_nextOp = op; }
    QTimer &timerConnect() { return m_timerConnect; }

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

private:
    void DecodeControllerInfoReply();
    void handleReadReply(BlockCode block);
    void handleWriteAnswer(BlockCode block);
    void completeRead(BlockCode block);
    void completeWrite(BlockCode block);
    void success(const QString &text);

    SerialComm &m_comm;
    LinkHost &m_host;
    QTimer m_timerConnect;
    ReceiveBuffer m_buffer;
    int m_nextOp = opNone;
};
