#pragma once

class ControllerSession;

// Writes what the session does into the traffic log: every frame queued and
// every chunk received (torvik.link), every change of the pending operation
// (torvik.session). The log follows the session for as long as it lives.
void logExchanges(ControllerSession &session);
