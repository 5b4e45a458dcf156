#include "ControllerSession.h"

#include "BlockCodec.h"
#include "BlockSpec.h"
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

ControllerSession::ControllerSession(SerialComm &comm, SessionHost &host, QObject *parent)
    : QObject(parent), m_comm(comm), m_host(host)
{
    m_timerConnect.setObjectName(QStringLiteral("TimerConnect"));
    m_timerConnect.setInterval(RetryIntervalMs);
}

void ControllerSession::setNextOp(NextOp op)
{
    if (op == m_nextOp)
        return;
    m_nextOp = op;
    emit nextOpChanged(op);
}

bool ControllerSession::send(const QByteArray &bytes)
{
    const bool queued = m_comm.WriteCommData(bytes);
    emit sent(bytes, queued);
    return queued;
}

void ControllerSession::connectPort(const QString &portName)
{
    m_comm.setCommName(portName);
    m_comm.setBaudRate(BaudRate);
    m_comm.StartComm();
    m_timerConnect.stop();
    m_host.setPortOpenButtons(true);
    setNextOp(NextOp::Connect);
    SendHandshake();
}

void ControllerSession::disconnectPort()
{
    m_timerConnect.stop();
    m_comm.StopComm();
    m_host.setPortOpenButtons(false);
    m_host.setBlockButtonsEnabled(false);
}

void ControllerSession::SendHandshake()
{
    m_comm.pause(HandshakePauseMs);
    if (send(Frames::infoRequest())) {
        m_comm.pause(HandshakePauseMs);
        m_comm.setBaudRate(BaudRate);
        m_timerConnect.start();
    } else {
        m_host.showMessage(SessionHost::Message::LinkError, QStringLiteral("Cannot connect to controller!"));
    }
}

void ControllerSession::TimerConnectTimer()
{
    m_timerConnect.stop();
    SendHandshake();
}

void ControllerSession::RestartPort()
{
    m_comm.StopComm();
    m_comm.StartComm();
}

void ControllerSession::SendReadRequest(BlockCode block)
{
    const QByteArray request = Frames::readRequest(block);
    m_comm.pause(SendPauseMs);
    if (!send(request))
        m_host.showMessage(SessionHost::Message::LinkError, QStringLiteral("Communication error!"));
}

void ControllerSession::SendWriteFrame(BlockCode block)
{
    // The fields are read before the pause; a conversion failure sends nothing.
    const BlockSpec &table = blockSpec(block);
    const QByteArray payload = encodePayload(table, m_host.fieldStates(block));
    if (!m_host.confirmWrite(block))
        return;
    m_comm.pause(SendPauseMs);
    emit blockWriting(block, decodePayload(table, payload));
    if (!send(Frames::writeFrame(block, payload)))
        m_host.showMessage(SessionHost::Message::LinkError, QStringLiteral("Cannot send to controller!"));
}

void ControllerSession::readBlock(BlockCode block)
{
    setNextOp(NextOp::ReadBlock);
    SendReadRequest(block);
}

void ControllerSession::writeBlock(BlockCode block)
{
    setNextOp(NextOp::WriteBlock);
    SendWriteFrame(block);
}

void ControllerSession::readFlash()
{
    setNextOp(NextOp::ReadFlash);
    SendReadRequest(bcBasic);
}

void ControllerSession::writeFlash()
{
    setNextOp(NextOp::WriteFlash);
    SendWriteFrame(bcBasic);
}

void ControllerSession::CommPortReceiveData(const QByteArray &chunk)
{
    emit received(chunk);
    m_buffer.assign(chunk);
    const Route route = routeChunk(m_buffer, m_nextOp);
    switch (route.kind) {
    case ReplyKind::None: break;
    case ReplyKind::InfoReply: DecodeControllerInfoReply(); break;
    case ReplyKind::ReadReply: handleReadReply(route.block); break;
    case ReplyKind::WriteAnswer: handleWriteAnswer(route.block); break;
    }
}

void ControllerSession::DecodeControllerInfoReply()
{
    m_timerConnect.stop();
    m_info = decodeControllerInfo(m_buffer);
    m_host.showControllerInfo(*m_info, lowBatteryItems());
    m_host.setDisconnectEnabled(true);
    m_host.setBlockButtonsEnabled(true);
    setNextOp(NextOp::None);
    RestartPort();
}

void ControllerSession::handleReadReply(BlockCode block)
{
    const std::vector<int> values = decodePayload(blockSpec(block), m_buffer.received().sliced(2));
    if (m_nextOp == NextOp::BackUp || m_nextOp == NextOp::Verify) {
        // Read apart from the editor; the command that asked goes on.
        emit blockReadApart(block, values);
        return;
    }
    m_host.showBlockValues(block, values, lowBatteryItems());
    emit blockRead(block, values);
    completeRead(block);
}

void ControllerSession::handleWriteAnswer(BlockCode block)
{
    // Read before any box: a chunk dispatched while the box is open reuses
    // the receive buffer.
    const int code = m_buffer[1];
    const int accept = Frames::payloadLength(block);
    emit writeAnswered(block, code);
    if (code == accept) {
        completeWrite(block);
        return;
    }
    if (code < accept) {
        if (const FieldSpec *field = blockSpec(block).rejectedField(code))
            m_host.showRejection(block, *field);
    }
    // A Throttle answer other than acceptance leaves everything as it is.
    if (block != bcThrottle && m_nextOp == NextOp::WriteBlock) {
        setNextOp(NextOp::None);
        RestartPort();
    }
}

// The order of restart, box and new value differs from block to block; it
// decides what a reply that arrives while a box is open is taken for.
void ControllerSession::completeRead(BlockCode block)
{
    RestartPort();
    if (block == bcThrottle) {
        success(m_nextOp == NextOp::ReadBlock ? readSuccessText(block) : QStringLiteral("Flash read successful"));
        setNextOp(NextOp::None);
        return;
    }
    if (m_nextOp == NextOp::ReadBlock) {
        setNextOp(NextOp::None);
        success(readSuccessText(block));
    } else {
        setNextOp(NextOp::ReadFlash);
        SendReadRequest(nextInChain(block));
    }
}

void ControllerSession::completeWrite(BlockCode block)
{
    switch (block) {
    case bcBasic:
        if (m_nextOp == NextOp::WriteFlash) {
            RestartPort();
            SendWriteFrame(nextInChain(block));
        } else {
            success(writeSuccessText(block));
            if (m_nextOp == NextOp::WriteBlock) {
                setNextOp(NextOp::None);
                RestartPort();
            }
        }
        break;
    case bcPedalAssist:
        if (m_nextOp == NextOp::WriteFlash) {
            RestartPort();
            SendWriteFrame(nextInChain(block));
        } else if (m_nextOp == NextOp::WriteBlock) {
            setNextOp(NextOp::None);
            RestartPort();
            success(writeSuccessText(block));
        }
        break;
    default:
        RestartPort();
        success(m_nextOp == NextOp::WriteBlock ? writeSuccessText(block) : QStringLiteral("Flash write successful"));
        setNextOp(NextOp::None);
        break;
    }
}

void ControllerSession::success(const QString &text)
{
    m_host.showMessage(SessionHost::Message::Success, text);
}

QStringList ControllerSession::lowBatteryItems() const
{
    return ::lowBatteryItems(m_info ? m_info->nominalVoltage : QString());
}
