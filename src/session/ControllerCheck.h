#pragma once

#include "Frames.h"
#include "ProfileValues.h"
#include "PendingOperation.h"

#include <QTimer>
#include <functional>
#include <vector>

class ControllerSession;

// Back Up and Verify: reads the three blocks in turn under a pending
// operation of its own, into values apart from the editor, with the pauses
// and port restarts of Read Flash. Only the reply of the block asked for
// counts, and each must come within the time-out.
class ControllerCheck {
public:
    enum class Kind { BackUp, Verify };
    static constexpr int TimeoutMs = 5000;

    struct Handlers {
        std::function<void(Kind, const ProfileValues &)> finished;
        std::function<void(Kind)> timedOut;
    };

    ControllerCheck(ControllerSession &session, Handlers handlers);

    bool running() const { return m_running; }
    Kind kind() const { return m_kind; }
    // Sets the pending operation and sends the Basic read request.
    void start(Kind kind);
    // Stops waiting (Disconnect); a reply that still comes is dropped.
    void stop();

private:
    void readReply(BlockCode block, const std::vector<int> &values);
    void request(BlockCode block);
    void timeUp();

    ControllerSession &m_session;
    Handlers m_handlers;
    QTimer m_timer;
    bool m_running = false;
    Kind m_kind = Kind::Verify;
    BlockCode m_expected = bcBasic;
    ProfileValues m_values;
};
