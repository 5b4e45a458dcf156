// The simulated controller's frame parser: the bytes after the first are
// what the program sent, fed once whole and once in slices that byte 0
// chooses. The slicing must change nothing: the same frames recognised, the
// same replies, the same stored blocks. Every frame it recognises must be
// one the program could have sent, every reply one the controller would
// give, and a block it stores one it would accept.

#include "BlockSpec.h"
#include "FuzzSupport.h"
#include "SimController.h"

#include <random>

namespace {

struct Run {
    QList<QByteArray> frames;
    QList<QByteArray> replies;
    QByteArray blocks;
};

Run feed(const QByteArray &bytes, int sliceSeed)
{
    SimController controller;
    Run run;
    QObject::connect(&controller, &SimController::replyReady, [&run](const QList<SimBurst> &bursts) {
        QByteArray reply;
        for (const SimBurst &b : bursts)
            reply += b.bytes;
        run.replies << reply;
    });
    if (sliceSeed < 0) {
        controller.receive(bytes);
    } else {
        std::minstd_rand slices(static_cast<unsigned>(sliceSeed) + 1);
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype n = std::min<qsizetype>(bytes.size() - at, slices() % 9);
            controller.receive(bytes.mid(at, n));
            at += n;
        }
    }
    fuzzCheck(controller.receivedBytes() == bytes, "received bytes not recorded as they came");
    run.frames = controller.frames();
    for (BlockCode code : {bcBasic, bcPedalAssist, bcThrottle}) {
        const QByteArray stored = controller.block(code);
        fuzzCheck(controller.answerCodeFor(code, stored) == payloadLength(code),
                  "stored a block it rejects", hex(stored));
        run.blocks += stored;
    }
    return run;
}

bool isParameterBlock(std::uint8_t code)
{
    return code == bcBasic || code == bcPedalAssist || code == bcThrottle;
}

void checkFrame(const QByteArray &frame)
{
    fuzzCheck(frame.size() >= 2, "frame too short", hex(frame));
    const auto lead = std::uint8_t(frame[0]);
    const auto code = std::uint8_t(frame[1]);
    if (lead == Frames::RequestLead) {
        const bool read = isParameterBlock(code) && frame.size() == 2;
        const bool info = code == bcInfo && frame.size() == 5;
        fuzzCheck(read || info, "not a request", hex(frame));
        return;
    }
    fuzzCheck(lead == Frames::WriteLead && isParameterBlock(code), "not a write frame", hex(frame));
    const int n = payloadLength(BlockCode(code));
    fuzzCheck(frame.size() == n + 4 && std::uint8_t(frame[2]) == n, "write frame of a wrong length", hex(frame));
}

void checkReply(const QByteArray &reply)
{
    fuzzCheck(reply.size() >= 2, "reply too short", hex(reply));
    const auto code = std::uint8_t(reply[0]);
    if (reply.size() == 2) {
        fuzzCheck(isParameterBlock(code), "write answer of no block", hex(reply));
        return;
    }
    const int n = payloadLength(BlockCode(code));
    fuzzCheck(reply.size() == n + 3 && std::uint8_t(reply[1]) == n, "reply of a wrong length", hex(reply));
    fuzzCheck(Frames::checksum(QByteArrayView(reply).first(n + 2)) == std::uint8_t(reply.back()),
              "reply with a wrong checksum", hex(reply));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes = fuzzBytes(data + 1, size - 1);
    const Run whole = feed(bytes, -1);
    const Run sliced = feed(bytes, data[0]);
    fuzzCheck(whole.frames == sliced.frames, "frames depend on the slicing");
    fuzzCheck(whole.replies == sliced.replies, "replies depend on the slicing");
    fuzzCheck(whole.blocks == sliced.blocks, "stored blocks depend on the slicing");
    for (const QByteArray &frame : whole.frames)
        checkFrame(frame);
    for (const QByteArray &reply : whole.replies)
        checkReply(reply);
    return 0;
}
