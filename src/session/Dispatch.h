#pragma once

#include "Frames.h"
#include "PendingOperation.h"
#include "ReceiveBuffer.h"

// Which decoder a received chunk goes to, chosen by its byte 0 and the
// pending operation. The dispatcher never compares the reply's block with
// the block that was asked for.
enum class ReplyKind {
    None,        // dropped without a message
    InfoReply,   // DecodeControllerInfoReply
    ReadReply,   // DecodeBasicReply / DecodePedalAssistReply / DecodeThrottleReply
    WriteAnswer, // HandleBasicWriteAnswer / HandlePedalAssistWriteAnswer / HandleThrottleWriteAnswer
};

struct Route {
    ReplyKind kind = ReplyKind::None;
    BlockCode block = bcInfo;

    friend bool operator==(const Route &, const Route &) = default;
};

// Bytes a decoder reads: a chunk shorter than this is set aside rather than
// decoded from stale buffer positions.
int minimumReplyLength(const Route &route);

// The dispatch table, including the length check.
Route routeChunk(const ReceiveBuffer &buffer, NextOp nextOp);
