#pragma once

#include "Frames.h"

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QObject>
#include <cstdint>
#include <map>

// The controller's identity as its information reply carries it. Text
// fields are cut or padded with blanks to their width on the wire.
struct SimIdentity {
    QByteArray manufacturer = "TRVK";  // 4 characters
    QByteArray model = "M350";         // 4 characters
    QByteArray hardwareVersion = "10"; // 2 characters, shown as V1.0
    QByteArray firmwareVersion = "2103"; // 4 characters, shown as V2.1.0.3
    std::uint8_t nominalVoltageCode = 2; // 48-52V
    std::uint8_t maxCurrent = 25;        // amperes
};

// The kinds of request the controller answers.
enum class SimRequest {
    Info = 0x1,
    Read = 0x2,
    Write = 0x4,
};
Q_DECLARE_FLAGS(SimRequests, SimRequest)
Q_DECLARE_OPERATORS_FOR_FLAGS(SimRequests)

constexpr SimRequests AllSimRequests = SimRequests(SimRequest::Info) | SimRequest::Read | SimRequest::Write;

// A payload byte a controller stores in place of the one it was sent.
struct SimKeptByte {
    int byte = 0;
    std::uint8_t value = 0;
};

// How the controller misbehaves. The default answers every request at once
// and correctly.
struct SimScript {
    // Information requests before the n-th one (counting from 1) go unanswered.
    int answerInfoFrom = 1;
    // A fixed answer code for a block's writes, instead of checking the payload.
    std::map<BlockCode, int> answerCode;
    // > 0: the fixed answer codes answer only this many writes of their
    // block; later ones are checked (a refusal that a second try gets past).
    int answerCodeWrites = 0;
    // Accepts a block's writes but keeps another value in one byte.
    std::map<BlockCode, SimKeptByte> keepValue;
    // Requests of these kinds get no answer at all.
    SimRequests silent;

    // The shaping below applies to the replies to these kinds only.
    SimRequests shaped = AllSimRequests;
    int delayMs = 0;         // the reply starts this long after the request
    int splitAt = 0;         // > 0: after this many bytes the reply pauses splitPauseMs
    int splitPauseMs = 150;  // longer than the 100 ms that ends a chunk
    bool twice = false;      // the reply goes out twice, back to back
    QByteArray garbage;      // sent instead of the reply when not empty
    int truncateTo = -1;     // >= 0: only the first bytes of the reply are sent
};

// A stretch of bytes the controller sends after `pauseMs` of silence on its
// line (counted from the end of what it sent before, or from the request).
struct SimBurst {
    QByteArray bytes;
    int pauseMs = 0;

    friend bool operator==(const SimBurst &, const SimBurst &) = default;
};

// A model of the controller's side of the link. It is fed the bytes the
// program writes, in any slicing, parses the frames, checks writes the way
// the controller does and answers through replyReady. It keeps its three
// blocks, so a read returns what an accepted write stored. It knows nothing
// of time: the transport paces the bursts it is given.
class SimController : public QObject {
    Q_OBJECT
public:
    explicit SimController(QObject *parent = nullptr);

    SimIdentity identity() const { return m_identity; }
    void setIdentity(const SimIdentity &identity);

    // The payload of a block as a read returns it.
    QByteArray block(BlockCode code) const;
    void setBlock(BlockCode code, const QByteArray &payload);
    // The payloads a new controller holds; each decodes to values the
    // editor shows unchanged.
    static QByteArray defaultBlock(BlockCode code);

    SimScript script() const { return m_script; }
    // Replaces the script and restarts the count of information requests.
    void setScript(const SimScript &script);

    // Bytes from the program, as they arrive on the line.
    void receive(const QByteArray &bytes);

    // What crossed the wire: every byte received, and every whole frame
    // recognised in them (including ones with a bad checksum).
    QByteArray receivedBytes() const { return m_received; }
    QList<QByteArray> frames() const { return m_frames; }
    void clearRecord();

    // The reply to the information request: 0x51, 16, the identity, checksum.
    QByteArray infoReply() const;
    // The read reply of a block: code, payload length, payload, checksum.
    QByteArray readReply(BlockCode code) const;
    // The answer code for a write of this payload: the acceptance code (the
    // payload length) when every byte lies in the range the editor allows,
    // otherwise the rejection code of the first setting out of range.
    int answerCodeFor(BlockCode code, const QByteArray &payload) const;

signals:
    void frameReceived(const QByteArray &frame);
    // A reply, as the bursts to put on the line in order.
    void replyReady(const QList<SimBurst> &bursts);

private:
    void parse();
    void handleFrame(const QByteArray &frame);
    void answer(SimRequest kind, const QByteArray &reply);

    SimIdentity m_identity;
    std::map<BlockCode, QByteArray> m_blocks;
    SimScript m_script;
    int m_infoRequests = 0;
    std::map<BlockCode, int> m_writes; // writes of each block since the script was set
    QByteArray m_input; // bytes not yet part of a whole frame
    QByteArray m_received;
    QList<QByteArray> m_frames;
};
