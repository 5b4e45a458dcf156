#include "ExchangeLog.h"

#include "ControllerSession.h"
#include "TrafficLog.h"

void logExchanges(ControllerSession &session)
{
    QObject::connect(&session, &ControllerSession::sent, &session, [](const QByteArray &bytes, bool queued) {
        if (queued)
            TrafficLog::instance().sent(bytes);
        else
            TrafficLog::instance().add(lcLink(), QStringLiteral("not queued ") + hexBytes(bytes));
    });
    QObject::connect(&session, &ControllerSession::received, &session,
                     [](const QByteArray &chunk) { TrafficLog::instance().received(chunk); });
    QObject::connect(&session, &ControllerSession::nextOpChanged, &session, [previous = session.nextOp()](NextOp op) mutable {
        TrafficLog::instance().add(lcSession(), QStringLiteral("pending operation %1 -> %2").arg(int(previous)).arg(int(op)));
        previous = op;
    });
}
