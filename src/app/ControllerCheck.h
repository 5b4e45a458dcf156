#pragma once

#include "Frames.h"
#include "ProfileValues.h"
#include "ReceiveBuffer.h"

#include <QTimer>
#include <functional>

class ControllerLink;

// Back Up and Verify: reads the three blocks in turn under a pending
// operation of its own, into values apart from the editor. Only the reply of
// the block asked for counts; each must come within the time-out.
class ControllerCheck {
public:
    enum class Kind { BackUp, Verify };
    static constexpr int TimeoutMs = 5000;

    struct Handlers {
        std::function<void(Kind, const ProfileValues &)> finished;
        std::function<void(Kind)> timedOut;
    };

    ControllerCheck(ControllerLink &link, Handlers handlers);

    bool running() const { return m_running; }
    Kind kind() const { return m_kind; }
    // Sets the pending operation and sends the Basic read request.
    void start(Kind kind);
    // Stops waiting (Disconnect); a reply that still comes is dropped.
    void stop();
    // A read reply that the dispatcher selected under the check's operation.
    void readReply(BlockCode block, const ReceiveBuffer &reply);

private:
    void request(BlockCode block);
    void timeUp();

    ControllerLink &m_link;
    Handlers m_handlers;
    QTimer m_timer;
    bool m_running = false;
    Kind m_kind = Kind::Verify;
    BlockCode m_expected = bcBasic;
    ProfileValues m_values;
};
