// A received chunk through the chunk assembler, the dispatcher and the
// decoders. Byte 0 of the input chooses the pending operation, byte 1 how
// the bytes are sliced on their way into the assembler, the rest is what
// arrived on the line.
//
// Each chunk is dispatched into two receive buffers whose earlier contents
// differ (all 0x00, all 0xFF): the route and everything decoded must be the
// same in both, so nothing is decoded from bytes that never arrived.

#include "BlockCodec.h"
#include "BlockSpec.h"
#include "ChunkAssembler.h"
#include "ControllerInfo.h"
#include "Dispatch.h"
#include "FuzzSupport.h"

#include <QStringList>

namespace {

// Everything a decoder makes of a chunk, as text to compare.
QStringList decoded(const ReceiveBuffer &buffer, const Route &route)
{
    QStringList out;
    switch (route.kind) {
    case ReplyKind::None:
        break;
    case ReplyKind::InfoReply: {
        const ControllerInfo info = decodeControllerInfo(buffer);
        out << info.manufacturer << info.model << info.hardwareVersion << info.firmwareVersion
            << info.nominalVoltage << info.maxCurrent;
        fuzzCheck(info.manufacturer.size() == 4 && info.model.size() == 4, "identity text width");
        out << lowBatteryItems(info.nominalVoltage);
        break;
    }
    case ReplyKind::ReadReply: {
        const BlockSpec &table = blockSpec(route.block);
        const QByteArrayView received = buffer.received();
        fuzzCheck(received.size() >= 2 + table.payloadLength(), "read reply shorter than its payload");
        for (int value : decodePayload(table, received.sliced(2)))
            out << QString::number(value);
        break;
    }
    case ReplyKind::WriteAnswer: {
        const int code = buffer[1];
        const FieldSpec *field = blockSpec(route.block).rejectedField(code);
        out << QString::number(code) << (field ? field->name : QString());
        break;
    }
    }
    return out;
}

void dispatch(const QByteArray &chunk, NextOp nextOp)
{
    ReceiveBuffer zeros;
    ReceiveBuffer ones;
    ones.assign(QByteArray(ReceiveBuffer::Size, char(0xFF)));
    zeros.assign(chunk);
    ones.assign(chunk);
    fuzzCheck(zeros.length() == std::min<qsizetype>(chunk.size(), ReceiveBuffer::Size), "buffer length");
    fuzzCheck(zeros.received() == QByteArrayView(chunk).first(zeros.length()), "buffer contents");

    const Route route = routeChunk(zeros, nextOp);
    fuzzCheck(route == routeChunk(ones, nextOp), "route depends on stale bytes", hex(chunk));
    if (route.kind != ReplyKind::None) {
        fuzzCheck(nextOp != NextOp::None, "a reply taken while nothing is pending");
        fuzzCheck(zeros[0] == route.block, "route names another block than byte 0");
    }
    fuzzCheck(decoded(zeros, route) == decoded(ones, route), "decoded value depends on stale bytes", hex(chunk));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const auto nextOp = NextOp(data[0] % (int(NextOp::Connect) + 1));
    const int sliceSeed = data[1];
    const QByteArray line = fuzzBytes(data + 2, size - 2);

    // The assembler hands on 1024-byte chunks as they fill; the silence that
    // ends a shorter one is a timer, stood in for by taking what is pending.
    ChunkAssembler assembler;
    QList<QByteArray> chunks;
    QObject::connect(&assembler, &ChunkAssembler::chunkReady, [&chunks](const QByteArray &c) { chunks << c; });
    qsizetype at = 0;
    for (int n = 0; at < line.size(); ++n) {
        const qsizetype slice = std::min<qsizetype>(line.size() - at, 1 + ((sliceSeed + 37 * n) % 700));
        assembler.append(line.mid(at, slice));
        at += slice;
    }
    QByteArray joined;
    for (const QByteArray &c : chunks) {
        fuzzCheck(c.size() == ChunkAssembler::MaxChunk, "a full chunk of another size");
        joined += c;
    }
    fuzzCheck(assembler.pending() < ChunkAssembler::MaxChunk, "a full chunk held back");
    fuzzCheck(joined.size() + assembler.pending() == line.size(), "bytes lost or added by the assembler");
    fuzzCheck(line.startsWith(joined), "bytes reordered by the assembler");
    if (assembler.pending() > 0)
        chunks << line.sliced(joined.size());
    assembler.clear();

    for (const QByteArray &chunk : chunks)
        dispatch(chunk, nextOp);
    return 0;
}
