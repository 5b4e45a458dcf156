#pragma once

#include "BlockCodec.h"
#include "ControllerInfo.h"
#include "Frames.h"

#include <QString>
#include <QStringList>
#include <vector>

// Where the window stands with the controller.
enum class LinkState {
    Closed,     // Connect enabled; Disconnect and the controller commands disabled
    Connecting, // the port is open and the identity asked for: Disconnect enabled
    Connected,  // the identity came: Disconnect and the controller commands enabled
};

// What the conversation with the controller needs from the window: the
// field states it encodes, and what the window must show of what it decoded
// and decided. Every call runs on the main thread.
class SessionHost {
public:
    enum class Message { LinkError, Success };

    virtual ~SessionHost() = default;
    virtual void showLinkState(LinkState state) = 0;
    // The identity for the Controller Info labels, and the cut-off voltages
    // the low-battery list offers from now on.
    virtual void showControllerInfo(const ControllerInfo &info, const QStringList &lowBatteryItems) = 0;
    // A read reply decoded: one value per row of the block's table (see
    // decodePayload). A block with the low-battery field gets its items
    // first, for the identity last received.
    virtual void showBlockValues(BlockCode block, const std::vector<int> &values,
                                 const QStringList &lowBatteryItems) = 0;
    // The states of the block's fields, one per table row, for its write frame.
    virtual std::vector<FieldState> fieldStates(BlockCode block) const = 0;
    // The rejection box for the field an answer code names; once it is
    // closed, the field's tab and the field.
    virtual void showRejection(BlockCode block, const FieldSpec &field) = 0;
    // A modal box; returns when it has been closed.
    virtual void showMessage(Message kind, const QString &text) = 0;
    // The last word before a write frame goes out, its payload read: false
    // sends nothing and leaves the pending operation as the command set it.
    virtual bool confirmWrite(BlockCode block) = 0;
};
