#pragma once

#include "ControllerInfo.h"
#include "Frames.h"
#include "PendingOperation.h"
#include "ReceiveBuffer.h"

#include <QObject>
#include <vector>

class SerialComm;

// The wire work of the conversation, shared by the window's commands and by
// every job of the runner: opening, closing and restarting the port, the
// frames with their pauses, and the routing of each received chunk, exactly
// once, to one result by its byte 0 and the pending operation. It holds no
// texts, no time-outs and no host: what a result means is its listeners'.
class SessionWire : public QObject {
    Q_OBJECT
public:
    explicit SessionWire(SerialComm &comm, QObject *parent = nullptr);

    SerialComm &comm() const { return m_comm; }

    NextOp nextOp() const { return m_nextOp; }
    void setNextOp(NextOp op);

    // Names the port, sets the baud rate and opens it (CommError).
    void open(const QString &portName);
    void close();
    // Closes and opens the port again (CommError): what is on its way is dropped.
    void restart();

    // Each returns whether the serial component queued the frame.
    // The identity request between two handshake pauses; the second pause and
    // the baud rate only when it was queued.
    bool sendHandshake();
    // The send pause, then the read request.
    bool sendReadRequest(BlockCode block);
    // The send pause, then the write frame.
    bool sendWriteFrame(BlockCode block, const QByteArray &payload);

    // A chunk from the serial component: `received`, then at most one result.
    void receive(const QByteArray &chunk);

signals:
    // Every frame handed to the serial component; `queued` is false when it
    // was refused.
    void sent(const QByteArray &bytes, bool queued);
    // Every chunk, before it is routed.
    void received(const QByteArray &chunk);
    void nextOpChanged(NextOp op);
    // The results of a routed chunk, each with the pending operation it was
    // routed under: a listener that ends a command changes the pending
    // operation before the next listener runs.
    void infoReplied(NextOp routedAt, const ControllerInfo &info);
    // One value per row of the block's table (see decodePayload).
    void blockReplied(NextOp routedAt, BlockCode block, const std::vector<int> &values);
    void writeAnswered(NextOp routedAt, BlockCode block, int answerCode);
    // The values a write frame carries, just before it goes out.
    void blockWriting(BlockCode block, const std::vector<int> &values);

private:
    bool send(const QByteArray &bytes);

    SerialComm &m_comm;
    ReceiveBuffer m_buffer;
    NextOp m_nextOp = NextOp::None;
};
