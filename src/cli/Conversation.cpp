/*
 * Turns an event-driven serial port into blocking request-and-answer calls. A call sends a frame
 * after a pause, then runs a nested event loop in await() until chunkArrived() has matched the
 * reply, the port has closed or the deadline has passed. The reply is then decoded from m_buffer
 * by the caller. One set of members describes the current wait, so a second exchange must not
 * start while one is waiting. connectTo() comes first, since it sets up and opens the port that
 * the block calls use.
 */
#include "Conversation.h"

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "SerialComm.h"

#include <QEventLoop>
#include <QTimer>

namespace {

// How often a wait looks whether the port is still open.
constexpr int PortCheckMs = 50;

} // namespace

Conversation::Conversation(SerialComm &comm, int timeoutMs, QObject *parent)
    : QObject(parent), m_comm(comm), m_timeoutMs(timeoutMs)
{
    connect(&m_comm, &SerialComm::ReceiveData, this, &Conversation::chunkArrived);
}

Conversation::~Conversation()
{
    close();
}

ControllerInfo Conversation::connectTo(const QString &port)
{
    step(QStringLiteral("Opening %1").arg(port));
    m_comm.setCommName(port);
    m_comm.setBaudRate(BaudRate);
    m_comm.StartComm();

    step(QStringLiteral("Asking for the controller's identity"));
    const QDeadlineTimer deadline(m_timeoutMs, Qt::PreciseTimer);
    for (;;) {
        pause(HandshakePauseMs);
        send(Frames::infoRequest(), QStringLiteral("Cannot connect to controller!"));
        QDeadlineTimer retry(RetryWaitMs, Qt::PreciseTimer);
        // Cuts the last try to the time that is left. With a time-out of 1000 ms the first try
        // ends at about 660 ms (80 pause, 580 wait); the second sends at 740 and waits 260 ms, not
        // 580.
        if (deadline.deadline() < retry.deadline())
            retry = deadline;
        if (await(ReplyKind::InfoReply, bcInfo, NextOp::Connect, retry))
            break;
        if (deadline.hasExpired())
            throw ExchangeError(QStringLiteral("no answer from the controller on %1 within %2").arg(port, timeoutText()));
    }
    const ControllerInfo info = decodeControllerInfo(m_buffer);
    // Drops the answers to earlier tries that are still on their way.
    restartPort();
    return info;
}

std::vector<int> Conversation::readBlock(BlockCode block)
{
    const BlockSpec &table = blockSpec(block);
    step(QStringLiteral("Reading %1").arg(table.tabCaption));
    pause(SendPauseMs);
    send(Frames::readRequest(block), QStringLiteral("Communication error!"));
    if (!await(ReplyKind::ReadReply, block, NextOp::ReadFlash, QDeadlineTimer(m_timeoutMs, Qt::PreciseTimer)))
        throw ExchangeError(QStringLiteral("the controller did not answer the %1 read within %2")
                                .arg(table.tabCaption, timeoutText()));
    // The values start after the first two bytes; sliced(2) needs a reply of at least that length.
    const std::vector<int> values = decodePayload(table, m_buffer.received().sliced(2));
    restartPort();
    return values;
}

int Conversation::writeBlock(BlockCode block, const QByteArray &payload)
{
    const BlockSpec &table = blockSpec(block);
    step(QStringLiteral("Writing %1").arg(table.tabCaption));
    const QByteArray frame = Frames::writeFrame(block, payload);
    pause(SendPauseMs);
    send(frame, QStringLiteral("Cannot send to controller!"));
    if (!await(ReplyKind::WriteAnswer, block, NextOp::WriteFlash, QDeadlineTimer(m_timeoutMs, Qt::PreciseTimer)))
        throw ExchangeError(QStringLiteral("the controller did not answer the %1 write within %2")
                                .arg(table.tabCaption, timeoutText()));
    // Byte 1 is the controller's verdict. A refusal is no exception here: the code goes back to
    // the caller, and the port is restarted only after an acceptance.
    const int code = m_buffer[1];
    if (code == table.acceptCode())
        restartPort();
    return code;
}

void Conversation::close()
{
    m_comm.StopComm();
}

void Conversation::chunkArrived(const QByteArray &chunk)
{
    if (!m_loop)
        return; // nothing asked for: a late reply
    m_buffer.assign(chunk);
    const Route route = routeChunk(m_buffer, m_nextOp);
    // The window takes any block's reply; here only the one asked for ends
    // the wait, so a stray reply cannot pass for it.
    if (route.kind != m_kind || route.block != m_block)
        return;
    m_arrived = true;
    m_loop->quit();
}

bool Conversation::await(ReplyKind kind, BlockCode block, NextOp nextOp, const QDeadlineTimer &deadline)
{
    QEventLoop loop;
    QTimer timeUp;
    timeUp.setSingleShot(true);
    timeUp.setTimerType(Qt::PreciseTimer);
    connect(&timeUp, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer portCheck;
    portCheck.setInterval(PortCheckMs);
    // A closed port delivers no chunk, so without this check the wait would run to its full
    // deadline.
    connect(&portCheck, &QTimer::timeout, &loop, [this, &loop] {
        if (!m_comm.isOpen())
            loop.quit();
    });

    m_kind = kind;
    m_block = block;
    m_nextOp = nextOp;
    m_arrived = false;
    m_loop = &loop;
    // remainingTime() gives -1 for a deadline that never expires; the clamp makes that 0, which
    // ends the wait almost at once.
    timeUp.start(int(std::max<qint64>(deadline.remainingTime(), 0)));
    portCheck.start();
    loop.exec();
    // The loop is a local object, so the pointer must be cleared before it goes; null also tells
    // chunkArrived() to ignore chunks.
    m_loop = nullptr;

    // An answer that came in counts even if the port has closed since.
    if (!m_arrived && !m_comm.isOpen())
        throw ExchangeError(QStringLiteral("the port closed during the exchange"));
    return m_arrived;
}

void Conversation::pause(int ms)
{
    // Events keep running during the pause, but a chunk that comes now is dropped, because m_loop
    // is not set.
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Conversation::send(const QByteArray &bytes, const QString &failureText)
{
    if (!m_comm.WriteCommData(bytes))
        throw ExchangeError(failureText);
}

void Conversation::restartPort()
{
    m_comm.StopComm();
    m_comm.StartComm();
}

void Conversation::step(const QString &text)
{
    if (m_report)
        m_report(text);
}

QString Conversation::timeoutText() const
{
    // At most four significant digits without trailing zeros: 1500 ms gives "1.5 s", 3000 ms gives
    // "3 s".
    return QStringLiteral("%1 s").arg(m_timeoutMs / 1000.0, 0, 'g', 4);
}
