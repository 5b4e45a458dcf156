#pragma once

#include <QLoggingCategory>

class SessionWire;

// The pending operation, commands and what the window tells the user.
Q_DECLARE_LOGGING_CATEGORY(lcSession)

// Writes what the wire does into the traffic log: every frame queued and
// every chunk received (torvik.link), every change of the pending operation
// (torvik.session). The log follows the wire for as long as it lives.
void logExchanges(SessionWire &wire);
