/*
 * Turns the window's commands into a pending operation and a frame, and acts on the results that
 * the wire hands back. A command sets the operation before it sends, because replies are routed by
 * it. The completion steps then either end the operation with NextOp::None or send the next block
 * of a chain; how far a chain has come is known only from the block just answered. The last
 * controller information and the last read of each block are kept for later callers.
 */
#include "ControllerSession.h"

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "SerialComm.h"

#include <QCoreApplication>

namespace {

QString readSuccessText(BlockCode block)
{
    return QCoreApplication::translate("Session", "%1 flash read successful").arg(settingText(blockSpec(block).displayName()));
}

QString writeSuccessText(BlockCode block)
{
    return QCoreApplication::translate("Session", "%1 flash write successful").arg(settingText(blockSpec(block).displayName()));
}

// The block that follows in the Read Flash and Write Flash chains.
BlockCode nextInChain(BlockCode block) { return block == bcBasic ? bcPedalAssist : bcThrottle; }

} // namespace

// The wire must be declared before the runner in the class, since the runner is built on it.
ControllerSession::ControllerSession(SerialComm &comm, SessionHost &host, QObject *parent)
    : QObject(parent), m_wire(comm), m_runner(m_wire), m_host(host)
{
    m_timerConnect.setObjectName(QStringLiteral("TimerConnect"));
    m_timerConnect.setInterval(RetryIntervalMs);
    connect(&m_wire, &SessionWire::sent, this, &ControllerSession::sent);
    connect(&m_wire, &SessionWire::received, this, [this](const QByteArray &chunk) {
        // Kept before the chunk is dispatched, because handleReadReply cuts the payload bytes out
        // of it.
        m_lastChunk = chunk;
        emit received(chunk);
    });
    connect(&m_wire, &SessionWire::nextOpChanged, this, &ControllerSession::nextOpChanged);
    connect(&m_wire, &SessionWire::blockWriting, this, &ControllerSession::blockWriting);
    connect(&m_wire, &SessionWire::infoReplied, this, [this](NextOp at, const ControllerInfo &info) {
        // The operation delivered with the result decides, not the current one, so a job's replies
        // do not reach the editor.
        if (isWindowCommand(at))
            DecodeControllerInfoReply(info);
    });
    connect(&m_wire, &SessionWire::blockReplied, this,
            [this](NextOp at, BlockCode block, const std::vector<int> &values) {
                if (isWindowCommand(at))
                    handleReadReply(block, values);
            });
    connect(&m_wire, &SessionWire::writeAnswered, this, [this](NextOp at, BlockCode block, int code) {
        if (isWindowCommand(at))
            handleWriteAnswer(block, code);
    });
}

bool ControllerSession::isWindowCommand(NextOp op)
{
    switch (op) {
    case NextOp::None:
    case NextOp::ReadBlock:
    case NextOp::WriteBlock:
    case NextOp::ReadFlash:
    case NextOp::WriteFlash:
    case NextOp::Connect:
        return true;
    case NextOp::BackUp:
    case NextOp::Verify:
    case NextOp::Job:
    case NextOp::JobWrite:
        return false;
    }
    return false;
}

void ControllerSession::setLinkState(LinkState state)
{
    m_linkState = state;
    m_host.showLinkState(state);
}

void ControllerSession::connectPort(const QString &portName)
{
    // If opening throws, the retry timer, link state and pending operation stay as they were.
    m_wire.open(portName);
    m_timerConnect.stop();
    setLinkState(LinkState::Connecting);
    setNextOp(NextOp::Connect);
    SendHandshake();
}

void ControllerSession::disconnectPort()
{
    // The controller information is not cleared here, so the low-battery items keep following the
    // last known voltage after a disconnect.
    m_timerConnect.stop();
    m_runner.stop();
    m_wire.close();
    setLinkState(LinkState::Closed);
}

void ControllerSession::SendHandshake()
{
    // The retry is armed only by a handshake that was accepted for sending; a refused one shows
    // the message and ends the retries.
    if (m_wire.sendHandshake())
        m_timerConnect.start();
    else
        m_host.showMessage(SessionHost::Message::LinkError, QCoreApplication::translate("Session", "Cannot connect to controller!"));
}

void ControllerSession::TimerConnectTimer()
{
    // The timer repeats by itself, so it is stopped first: the next interval then starts after the
    // new handshake, and a refused handshake leaves it off.
    m_timerConnect.stop();
    SendHandshake();
}

void ControllerSession::RestartPort()
{
    m_wire.restart();
}

void ControllerSession::SendReadRequest(BlockCode block)
{
    if (!m_wire.sendReadRequest(block))
        m_host.showMessage(SessionHost::Message::LinkError, QCoreApplication::translate("Session", "Communication error!"));
}

void ControllerSession::SendWriteFrame(BlockCode block)
{
    // The fields are read before the pause; a conversion failure sends nothing.
    const QByteArray payload = encodePayload(blockSpec(block), m_host.fieldStates(block));
    if (!m_host.confirmWrite(block))
        return;
    if (!m_wire.sendWriteFrame(block, payload))
        m_host.showMessage(SessionHost::Message::LinkError, QCoreApplication::translate("Session", "Cannot send to controller!"));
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
    m_wire.receive(chunk);
}

void ControllerSession::DecodeControllerInfoReply(const ControllerInfo &info)
{
    m_timerConnect.stop();
    // Stored before the host call, because lowBatteryItems takes the nominal voltage from m_info.
    m_info = info;
    m_host.showControllerInfo(*m_info, lowBatteryItems());
    setLinkState(LinkState::Connected);
    setNextOp(NextOp::None);
    RestartPort();
}

void ControllerSession::handleReadReply(BlockCode block, const std::vector<int> &values)
{
    const BlockSpec &table = blockSpec(block);
    // The table's page is the index and must be 0 to 2, or at() throws. The payload starts after
    // the first two bytes of the chunk, and bytes beyond its length are cut off. The record is
    // stored before blockRead is emitted, so listeners already find it in lastRead.
    m_lastRead.at(static_cast<std::size_t>(table.page)) =
        ReadValues{&table, QDateTime::currentDateTime(), values, m_lastChunk.mid(2, table.payloadLength())};
    m_host.showBlockValues(block, values, lowBatteryItems());
    emit blockRead(block, values);
    completeRead(block);
}

void ControllerSession::handleWriteAnswer(BlockCode block, int code)
{
    const BlockSpec &table = blockSpec(block);
    emit writeAnswered(block, code);
    if (code == table.acceptCode()) {
        completeWrite(block);
        return;
    }
    // Only codes below the acceptance code are looked up as a rejected field. A rejected block
    // also ends the sending of a Write Flash chain, since only completeWrite sends the next block.
    if (code < table.acceptCode()) {
        if (const FieldSpec *field = table.rejectedField(code))
            m_host.showRejection(block, *field);
    }
    // A Throttle answer other than acceptance leaves everything as it is.
    if (block != bcThrottle && nextOp() == NextOp::WriteBlock) {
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
        // The operation is cleared after the box because the text depends on it. While the box is
        // open, a further read reply is therefore still routed as one.
        success(nextOp() == NextOp::ReadBlock ? readSuccessText(block) : QCoreApplication::translate("Session", "Flash read successful"));
        setNextOp(NextOp::None);
        return;
    }
    if (nextOp() == NextOp::ReadBlock) {
        // Cleared before the box here, so a reply that arrives while it is open matches no
        // dispatch row and is dropped.
        setNextOp(NextOp::None);
        success(readSuccessText(block));
    } else {
        // Whatever is pending other than ReadBlock continues as the chain: Basic leads to Pedal
        // Assist, and that to Throttle.
        setNextOp(NextOp::ReadFlash);
        SendReadRequest(nextInChain(block));
    }
}

void ControllerSession::completeWrite(BlockCode block)
{
    switch (block) {
    case bcBasic:
        if (nextOp() == NextOp::WriteFlash) {
            RestartPort();
            SendWriteFrame(nextInChain(block));
        } else {
            success(writeSuccessText(block));
            // Asked again after the box, because another command may have become pending while it
            // was open; that one must not be cleared.
            if (nextOp() == NextOp::WriteBlock) {
                setNextOp(NextOp::None);
                RestartPort();
            }
        }
        break;
    case bcPedalAssist:
        if (nextOp() == NextOp::WriteFlash) {
            RestartPort();
            SendWriteFrame(nextInChain(block));
        } else if (nextOp() == NextOp::WriteBlock) {
            // Unlike Basic, the operation ends and the port restarts before the box opens, and
            // with neither write operation pending nothing happens.
            setNextOp(NextOp::None);
            RestartPort();
            success(writeSuccessText(block));
        }
        break;
    case bcThrottle:
    case bcInfo:
        RestartPort();
        success(nextOp() == NextOp::WriteBlock ? writeSuccessText(block) : QCoreApplication::translate("Session", "Flash write successful"));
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
    // The leading :: is needed: inside the class the plain name finds this member, which takes no
    // argument.
    return ::lowBatteryItems(m_info ? m_info->nominalVoltage : QString());
}
