/*
 * Connects the wire's signals to the shared traffic log, with the wire as context object so that
 * the connections end with it. Calling it twice for one wire would log each event twice.
 */
#include "ExchangeLog.h"

#include "SessionWire.h"
#include "TrafficLog.h"

Q_LOGGING_CATEGORY(lcSession, "torvik.session", QtWarningMsg)

void logExchanges(SessionWire &wire)
{
    QObject::connect(&wire, &SessionWire::sent, &wire, [](const QByteArray &bytes, bool queued) {
        if (queued)
            TrafficLog::instance().sent(bytes);
        else
            TrafficLog::instance().add(lcLink(), QStringLiteral("not queued ") + hexBytes(bytes));
    });
    QObject::connect(&wire, &SessionWire::received, &wire,
                     [](const QByteArray &chunk) { TrafficLog::instance().received(chunk); });
    // The signal carries only the new operation, so the lambda keeps the old one, starting from
    // the value at connection.
    QObject::connect(&wire, &SessionWire::nextOpChanged, &wire, [previous = wire.nextOp()](NextOp op) mutable {
        TrafficLog::instance().add(lcSession(),
                                   QStringLiteral("pending operation %1 -> %2").arg(int(previous)).arg(int(op)));
        previous = op;
    });
}
