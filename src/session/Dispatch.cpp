/*
 * Chooses the decoder for a chunk by looking up its first byte and the pending operation in a
 * fixed table. The first matching row decides, and its reply must also be long enough; an empty,
 * unmatched or short chunk gives the default route, which is dropped.
 */
#include "Dispatch.h"

#include "BlockSpec.h"
#include "Protocol.h"

#include <array>

namespace {

struct DispatchRow {
    std::uint8_t byte0;
    unsigned opMask; // bit n set: selected while next_op is n
    ReplyKind kind;
};

// Operation values must stay below the bit width of unsigned, as a larger shift is undefined.
// Value 3 gives mask 8.
constexpr unsigned bit(NextOp op) { return 1u << static_cast<int>(op); }

constexpr unsigned ops(std::initializer_list<NextOp> values)
{
    unsigned mask = 0;
    for (NextOp v : values)
        mask |= bit(v);
    return mask;
}

// Reads and Writes must share no operation, or the read row would hide the write row of the same
// block. NextOp::None is in no mask, so nothing is routed while it is pending.
constexpr unsigned Reads = ops({NextOp::ReadBlock, NextOp::ReadFlash, NextOp::BackUp, NextOp::Verify, NextOp::Job});
constexpr unsigned Writes = ops({NextOp::WriteBlock, NextOp::WriteFlash, NextOp::JobWrite});

constexpr std::array<DispatchRow, 7> Table{{
    {bcInfo, ops({NextOp::Connect, NextOp::Job}), ReplyKind::InfoReply},
    {bcBasic, Reads, ReplyKind::ReadReply},
    {bcBasic, Writes, ReplyKind::WriteAnswer},
    {bcPedalAssist, Reads, ReplyKind::ReadReply},
    {bcPedalAssist, Writes, ReplyKind::WriteAnswer},
    {bcThrottle, Reads, ReplyKind::ReadReply},
    {bcThrottle, Writes, ReplyKind::WriteAnswer},
}};

} // namespace

int minimumReplyLength(const Route &route)
{
    switch (route.kind) {
    case ReplyKind::None: return 0;
    case ReplyKind::InfoReply: return 2 + Protocol::InfoLength;
    case ReplyKind::ReadReply: return 2 + payloadLength(route.block);
    case ReplyKind::WriteAnswer: return 2;
    }
    return 0;
}

Route routeChunk(const ReceiveBuffer &buffer, NextOp nextOp)
{
    if (buffer.length() < 1)
        return {};
    const std::uint8_t byte0 = buffer[0];
    for (const DispatchRow &row : Table) {
        if (row.byte0 == byte0 && (row.opMask & bit(nextOp))) {
            const Route route{row.kind, static_cast<BlockCode>(byte0)};
            if (buffer.length() < minimumReplyLength(route))
                return {};
            return route;
        }
    }
    return {};
}
