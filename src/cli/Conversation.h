#pragma once

#include "ControllerInfo.h"
#include "Dispatch.h"
#include "Errors.h"
#include "Frames.h"
#include "ReceiveBuffer.h"

#include <QDeadlineTimer>
#include <QObject>
#include <functional>
#include <vector>

class QEventLoop;
class SerialComm;

// The controller did not answer within the time-out, or the exchange broke
// off (the port closed, a request could not be queued).
class ExchangeError : public TorvikError {
public:
    using TorvikError::TorvikError;
};

// A conversation with the controller that waits for each answer, for the
// command line. It sends the window's frames with the window's pauses, takes
// replies through the same dispatch (byte 0, pending operation, minimum
// lengths) and restarts the port after every completed exchange as the
// window does, but bounds every wait: a script never hangs.
class Conversation : public QObject {
    Q_OBJECT
public:
    static constexpr int HandshakePauseMs = 80;
    static constexpr int SendPauseMs = 50;
    // The window's retry: the timer's 500 ms after the pause that follows a send.
    static constexpr int RetryWaitMs = 500 + HandshakePauseMs;
    static constexpr int BaudRate = 1200;

    Conversation(SerialComm &comm, int timeoutMs, QObject *parent = nullptr);
    ~Conversation() override;

    // Called with a short description before each step ("Reading Basic").
    void setStepReporter(std::function<void(const QString &)> report) { m_report = std::move(report); }

    // Opens the port (CommError) and asks for the identity every ~660 ms
    // until it comes or the time-out has passed (ExchangeError).
    ControllerInfo connectTo(const QString &port);
    // The block's values as its decoder gives them.
    std::vector<int> readBlock(BlockCode block);
    // Sends the write frame and gives the controller's answer code.
    int writeBlock(BlockCode block, const QByteArray &payload);
    void close();

private:
    void chunkArrived(const QByteArray &chunk);
    // Waits until a chunk of this kind and block has been dispatched; false
    // when the time is up. Throws ExchangeError when the port closed.
    bool await(ReplyKind kind, BlockCode block, NextOp nextOp, const QDeadlineTimer &deadline);
    void pause(int ms);
    void send(const QByteArray &bytes, const QString &failureText);
    void restartPort();
    void step(const QString &text);
    QString timeoutText() const;

    SerialComm &m_comm;
    int m_timeoutMs;
    std::function<void(const QString &)> m_report;
    ReceiveBuffer m_buffer;
    // What the current wait is for; m_loop is set only while waiting.
    QEventLoop *m_loop = nullptr;
    ReplyKind m_kind = ReplyKind::None;
    BlockCode m_block = bcInfo;
    NextOp m_nextOp = NextOp::None;
    bool m_arrived = false;
};
