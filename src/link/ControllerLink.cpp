/*
 * Runs the conversation with the controller as a small state machine whose state is m_nextOp, the
 * operation under way. A public call sets it and sends one request; the answer comes back later
 * through CommPortReceiveData, which routes the chunk with the help of that state, and a handler
 * finishes the operation or sends the next request of a chain. The state therefore has to be set
 * before a frame goes out. Messages, pauses, buttons and the encoding of settings are left to the
 * host.
 */
#include "ControllerLink.h"

#include "Dispatch.h"
#include "SerialComm.h"

namespace {

QString readSuccessText(BlockCode block)
{
    switch (block) {
    case bcBasic: return QStringLiteral("Basic flash read successful");
    case bcPedalAssist: return QStringLiteral("Pedal Assist flash read successful");
    default: return QStringLiteral("Throttle Handle flash read successful");
    }
}

QString writeSuccessText(BlockCode block)
{
    switch (block) {
    case bcBasic: return QStringLiteral("Basic flash write successful");
    case bcPedalAssist: return QStringLiteral("Pedal Assist flash write successful");
    default: return QStringLiteral("Throttle Handle flash write successful");
    }
}

// The block that follows in the Read Flash and Write Flash chains.
BlockCode nextInChain(BlockCode block) { return block == bcBasic ? bcPedalAssist : bcThrottle; }

} // namespace

ControllerLink::ControllerLink(SerialComm &comm, LinkHost &host, QObject *parent)
    : QObject(parent), m_comm(comm), m_host(host)
{
    m_timerConnect.setObjectName(QStringLiteral("TimerConnect"));
    m_timerConnect.setInterval(RetryIntervalMs);
}

void ControllerLink::connectPort(const QString &portName)
{
    m_comm.setCommName(portName);
    m_comm.setBaudRate(BaudRate);
    m_comm.StartComm();
    // A retry left over from an earlier attempt must not run into the new handshake.
    m_timerConnect.stop();
    m_host.setPortOpenButtons(true);
    m_nextOp = opConnect;
    SendHandshake();
}

void ControllerLink::disconnectPort()
{
    m_timerConnect.stop();
    m_comm.StopComm();
    m_host.setPortOpenButtons(false);
    m_host.setBlockButtonsEnabled(false);
}

// The retry timer starts only after a request went out, so a failed write ends with a message and
// no further try.
void ControllerLink::SendHandshake()
{
    m_host.pause(HandshakePauseMs);
    if (m_comm.WriteCommData(Frames::infoRequest())) {
        m_host.pause(HandshakePauseMs);
        m_comm.setBaudRate(BaudRate);
        m_timerConnect.start();
    } else {
        m_host.showMessage(LinkHost::Message::LinkError, QStringLiteral("Cannot connect to controller!"));
    }
}

void ControllerLink::TimerConnectTimer()
{
    // The timer rests while the handshake pauses and sends; SendHandshake starts it anew if the
    // write succeeds.
    m_timerConnect.stop();
    SendHandshake();
}

void ControllerLink::RestartPort()
{
    m_comm.StopComm();
    m_comm.StartComm();
}

void ControllerLink::SendReadRequest(BlockCode block)
{
    const QByteArray request = Frames::readRequest(block);
    m_host.pause(SendPauseMs);
    if (!m_comm.WriteCommData(request))
        m_host.showMessage(LinkHost::Message::LinkError, QStringLiteral("Communication error!"));
}

void ControllerLink::SendWriteFrame(BlockCode block)
{
    // The fields are read before the pause; a conversion failure sends nothing.
    const QByteArray frame = Frames::writeFrame(block, m_host.encodePayload(block));
    // The host can call the write off here by returning false, before any byte of the frame has
    // gone out.
    if (!m_host.aboutToWrite(block))
        return;
    m_host.pause(SendPauseMs);
    if (!m_comm.WriteCommData(frame))
        m_host.showMessage(LinkHost::Message::LinkError, QStringLiteral("Cannot send to controller!"));
}

void ControllerLink::readBlock(BlockCode block)
{
    m_nextOp = opReadBlock;
    SendReadRequest(block);
}

void ControllerLink::writeBlock(BlockCode block)
{
    m_nextOp = opWriteBlock;
    SendWriteFrame(block);
}

// Only Basic is asked for here; completeRead asks for Pedal Assist and then Throttle as the
// replies come in.
void ControllerLink::readFlash()
{
    m_nextOp = opReadFlash;
    SendReadRequest(bcBasic);
}

void ControllerLink::writeFlash()
{
    m_nextOp = opWriteFlash;
    SendWriteFrame(bcBasic);
}

void ControllerLink::CommPortReceiveData(const QByteArray &chunk)
{
    m_buffer.assign(chunk);
    const Route route = routeChunk(m_buffer, m_nextOp);
    switch (route.kind) {
    case ReplyKind::None: break;
    case ReplyKind::InfoReply: DecodeControllerInfoReply(); break;
    case ReplyKind::ReadReply:
        // During a back-up or a verify the reply goes to the host for checking and skips
        // handleReadReply, so from here the port is not restarted and no next request is sent.
        if (m_nextOp == opBackUp || m_nextOp == opVerify)
            m_host.checkReadReply(route.block, m_buffer);
        else
            handleReadReply(route.block);
        break;
    case ReplyKind::WriteAnswer: handleWriteAnswer(route.block); break;
    }
}

void ControllerLink::DecodeControllerInfoReply()
{
    // The reply ends the retries; otherwise another handshake could go out to a controller that
    // has already answered.
    m_timerConnect.stop();
    m_host.showControllerInfo(m_buffer);
    m_host.setDisconnectEnabled(true);
    m_host.setBlockButtonsEnabled(true);
    m_nextOp = opNone;
    RestartPort();
}

void ControllerLink::handleReadReply(BlockCode block)
{
    m_host.decodeReadReply(block, m_buffer);
    completeRead(block);
}

void ControllerLink::handleWriteAnswer(BlockCode block)
{
    // Read before any box: a chunk dispatched while the box is open reuses
    // the receive buffer.
    const int code = m_buffer[1];
    // A block's payload length doubles as its acceptance code: a payload of 24 bytes would be
    // accepted with 24. A lower code is shown as a rejection, a higher one gives no message.
    // Either way a Write Flash chain stops, since only completeWrite sends the next block.
    const int accept = Frames::payloadLength(block);
    if (code == accept) {
        completeWrite(block);
        return;
    }
    if (code < accept)
        m_host.showRejection(block, code);
    // A Throttle answer other than acceptance leaves everything as it is.
    if (block != bcThrottle && m_nextOp == opWriteBlock) {
        m_nextOp = opNone;
        RestartPort();
    }
}

// The order of restart, box and new value differs from block to block; it
// decides what a reply that arrives while a box is open is taken for.
void ControllerLink::completeRead(BlockCode block)
{
    RestartPort();
    if (block == bcThrottle) {
        success(m_nextOp == opReadBlock ? readSuccessText(block) : QStringLiteral("Flash read successful"));
        m_nextOp = opNone;
        return;
    }
    // Any operation other than a single-block read goes on as a chain: Basic asks for Pedal
    // Assist, that asks for Throttle, and the Throttle branch above reports the whole read.
    if (m_nextOp == opReadBlock) {
        m_nextOp = opNone;
        success(readSuccessText(block));
    } else {
        m_nextOp = opReadFlash;
        SendReadRequest(nextInChain(block));
    }
}

void ControllerLink::completeWrite(BlockCode block)
{
    switch (block) {
    case bcBasic:
        if (m_nextOp == opWriteFlash) {
            RestartPort();
            SendWriteFrame(nextInChain(block));
        } else {
            // Basic shows its message while m_nextOp still holds the operation. The state is
            // tested after the box, so a change made while it was open counts.
            success(writeSuccessText(block));
            if (m_nextOp == opWriteBlock) {
                m_nextOp = opNone;
                RestartPort();
            }
        }
        break;
    case bcPedalAssist:
        if (m_nextOp == opWriteFlash) {
            RestartPort();
            SendWriteFrame(nextInChain(block));
        } else if (m_nextOp == opWriteBlock) {
            // Here the state is cleared and the port restarted before the message, the reverse of
            // Basic; an answer under any other operation is passed over without one.
            m_nextOp = opNone;
            RestartPort();
            success(writeSuccessText(block));
        }
        break;
    default:
        // Throttle ends the chain, so its message stands for the block or for the whole flash, and
        // m_nextOp is cleared only after it.
        RestartPort();
        success(m_nextOp == opWriteBlock ? writeSuccessText(block) : QStringLiteral("Flash write successful"));
        m_nextOp = opNone;
        break;
    }
}

void ControllerLink::success(const QString &text)
{
    m_host.showMessage(LinkHost::Message::Success, text);
}
