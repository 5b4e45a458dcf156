/*
 * Sends frames through the serial component and sorts what comes back. Outgoing frames pass
 * through send(), which reports them with `sent` whether or not they were queued. receive()
 * announces the raw chunk, routes it under the current pending operation and emits the decoded
 * result, so a caller has to set the pending operation before the reply can come.
 */
#include "SessionWire.h"

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "Dispatch.h"
#include "Protocol.h"
#include "SerialComm.h"

SessionWire::SessionWire(SerialComm &comm, QObject *parent) : QObject(parent), m_comm(comm) {}

void SessionWire::setNextOp(NextOp op)
{
    // An unchanged value emits nothing, so listeners hear of real changes.
    if (op == m_nextOp)
        return;
    m_nextOp = op;
    emit nextOpChanged(op);
}

void SessionWire::open(const QString &portName)
{
    m_comm.setCommName(portName);
    m_comm.setBaudRate(Protocol::BaudRate);
    m_comm.StartComm();
}

void SessionWire::close()
{
    m_comm.StopComm();
}

void SessionWire::restart()
{
    m_comm.StopComm();
    m_comm.StartComm();
}

bool SessionWire::send(const QByteArray &bytes)
{
    const bool queued = m_comm.WriteCommData(bytes);
    emit sent(bytes, queued);
    return queued;
}

bool SessionWire::sendHandshake()
{
    m_comm.pause(Protocol::HandshakePauseMs);
    if (!send(Frames::infoRequest()))
        return false;
    m_comm.pause(Protocol::HandshakePauseMs);
    m_comm.setBaudRate(Protocol::BaudRate);
    return true;
}

bool SessionWire::sendReadRequest(BlockCode block)
{
    const QByteArray request = Frames::readRequest(block);
    m_comm.pause(Protocol::SendPauseMs);
    return send(request);
}

bool SessionWire::sendWriteFrame(BlockCode block, const QByteArray &payload)
{
    m_comm.pause(Protocol::SendPauseMs);
    // Emitted ahead of send(), so it also comes for a frame that is then refused.
    emit blockWriting(block, decodePayload(blockSpec(block), payload));
    return send(Frames::writeFrame(block, payload));
}

void SessionWire::receive(const QByteArray &chunk)
{
    emit received(chunk);
    m_buffer.assign(chunk);
    // Read after `received` has run, so a change made by one of its listeners still decides the
    // route of this chunk.
    const NextOp routedAt = m_nextOp;
    const Route route = routeChunk(m_buffer, routedAt);
    // Everything a listener needs is taken from the buffer before it runs:
    // a chunk that arrives while a listener's box is open reuses it.
    switch (route.kind) {
    case ReplyKind::None:
        break;
    case ReplyKind::InfoReply:
        emit infoReplied(routedAt, decodeControllerInfo(m_buffer));
        break;
    case ReplyKind::ReadReply:
        // The payload starts after the first two bytes of the reply.
        emit blockReplied(routedAt, route.block, decodePayload(blockSpec(route.block), m_buffer.received().sliced(2)));
        break;
    case ReplyKind::WriteAnswer:
        emit writeAnswered(routedAt, route.block, m_buffer[1]);
        break;
    }
}
