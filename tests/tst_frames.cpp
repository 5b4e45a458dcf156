// Frames the tool sends, the checksum, the receive buffer and the choice of
// decoder for each received chunk.

#include "Dispatch.h"
#include "Frames.h"
#include "PendingOperation.h"
#include "ReceiveBuffer.h"

#include <QTest>

// QCOMPARE calls this to print the two routes when they differ. Qt Test frees the returned string,
// so it has to come from QTest::toString and not from a local buffer. A throttle read, whose code
// is 0x54 on the wire, prints as {ReadReply, 0x54}.
char *toString(const Route &route)
{
    // Indexed by the enum's numeric value, so the order must follow ReplyKind. A kind added there
    // without a name here would read past the array.
    static const char *const kinds[] = {"None", "InfoReply", "ReadReply", "WriteAnswer"};
    return QTest::toString(QStringLiteral("{%1, 0x%2}")
                               .arg(QLatin1String(kinds[static_cast<int>(route.kind)]))
                               .arg(int(route.block), 2, 16, QLatin1Char('0')));
}

namespace {

// A chunk of `length` bytes that starts with `byte0`; the rest are 0xA5 so
// that no position happens to hold a block code.
QByteArray chunk(int byte0, int length)
{
    QByteArray bytes(length, char(0xA5));
    // A zero-length chunk has no byte to set, and writing index 0 of an empty array is out of
    // bounds. The "empty" rows below depend on this guard.
    if (length > 0)
        bytes[0] = char(byte0);
    return bytes;
}

// A default Route means that no decoder gets the chunk. It is the expected result both for a reply
// that does not fit the pending operation and for one that is too short.
Route none() { return {}; }
Route info() { return {ReplyKind::InfoReply, bcInfo}; }
Route read(BlockCode block) { return {ReplyKind::ReadReply, block}; }
Route answer(BlockCode block) { return {ReplyKind::WriteAnswer, block}; }

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which then runs once
// per row. The tests share no state.
class TestFrames : public QObject {
    Q_OBJECT

private slots:
    void readRequest_data();
    void readRequest();
    void infoRequest();
    void checksum_data();
    void checksum();
    void writeFrame_data();
    void writeFrame();

    void dispatch_data();
    void dispatch();
    void shortChunks_data();
    void shortChunks();
    void longChunkIsCut();
};

// A read request is two bytes, 0x11 and the block code, with no length and no checksum.
void TestFrames::readRequest_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("basic") << int(bcBasic) << QByteArray::fromHex("1152");
    QTest::newRow("pedalAssist") << int(bcPedalAssist) << QByteArray::fromHex("1153");
    QTest::newRow("throttle") << int(bcThrottle) << QByteArray::fromHex("1154");
}

void TestFrames::readRequest()
{
    QFETCH(int, block);
    QFETCH(QByteArray, expected);
    QCOMPARE(Frames::readRequest(BlockCode(block)), expected);
}

void TestFrames::infoRequest()
{
    // 0x51 + 0x04 + 0xB0 = 0x105, so the last byte is 0x05. The leading 0x11 is left out of the
    // sum.
    QCOMPARE(Frames::infoRequest(), QByteArray::fromHex("115104B005"));
}

// The checksum is the sum of the bytes modulo 256. The throttle body adds up to 0x27D, which
// leaves 0x7D.
void TestFrames::checksum_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing") << QByteArray() << 0;
    QTest::newRow("infoRequestBody") << QByteArray::fromHex("5104B0") << 0x05;
    // A signed result would come out as -128 here and not as 128.
    QTest::newRow("bytesAreUnsigned") << QByteArray::fromHex("80") << 0x80;
    QTest::newRow("wrapsModulo256") << QByteArray::fromHex("FFFF02") << 0x00;
    QTest::newRow("throttleExampleBody") << QByteArray::fromHex("54060B1900FFFF01") << 0x7D;
}

void TestFrames::checksum()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    QCOMPARE(int(Frames::checksum(bytes)), expected);
}

// A write frame is 0x16, the block code, the payload length, the payload and the checksum over
// everything after 0x16. The length is 0x06, 0x0B or 0x18 in these rows, for 6, 11 or 24 bytes.
// fromHex skips the blanks that set the parts off.
void TestFrames::writeFrame_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("throttleExample") << int(bcThrottle) << QByteArray::fromHex("0B1900FFFF01")
                                     << QByteArray::fromHex("16 54 06 0B 19 00 FF FF 01 7D");
    // 0x53 + 0x0B + 11 * 0xFF = 0xB53
    QTest::newRow("pedalAssistAllFF") << int(bcPedalAssist) << QByteArray(11, char(0xFF))
                                      << QByteArray::fromHex("16 53 0B FFFFFFFFFFFFFFFFFFFFFF 53");
    // 0x52 + 0x18 + (1 + 2 + ... + 24) = 406 = 0x196
    QTest::newRow("basicOneToTwentyFour")
        << int(bcBasic) << QByteArray::fromHex("0102030405060708090A0B0C0D0E0F101112131415161718")
        << QByteArray::fromHex("16 52 18 0102030405060708090A0B0C0D0E0F101112131415161718 96");
}

void TestFrames::writeFrame()
{
    QFETCH(int, block);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, expected);
    const QByteArray frame = Frames::writeFrame(BlockCode(block), payload);
    // Compared as spaced hex so that a failure shows readable bytes.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestFrames::dispatch_data()
{
    QTest::addColumn<int>("byte0");
    QTest::addColumn<NextOp>("op");
    QTest::addColumn<Route>("expected");

    using enum NextOp;
    // Indexed by the enum's value, like the kinds in toString, so it must keep the order of
    // NextOp.
    const char *const opNames[] = {"none", "readBlock", "writeBlock", "readFlash", "writeFlash", "connect"};
    // Names the row after both inputs, for example "basic/readBlock", so that a failing
    // combination can be picked out and run alone.
    auto row = [&](const char *what, int byte0, NextOp op, Route expected) {
        QTest::addRow("%s/%s", what, opNames[static_cast<int>(op)]) << byte0 << op << expected;
    };

    // The information reply is taken only while connecting.
    for (NextOp op : {None, ReadBlock, WriteBlock, ReadFlash, WriteFlash})
        row("info", bcInfo, op, none());
    row("info", bcInfo, Connect, info());

    // The reply's byte 0 chooses the block, whichever block was asked for.
    const std::pair<const char *, BlockCode> blocks[] = {
        {"basic", bcBasic}, {"pedalAssist", bcPedalAssist}, {"throttle", bcThrottle}};
    for (const auto &[name, block] : blocks) {
        row(name, block, None, none());
        // Flash and plain operations share their decoders: both reads expect the read reply, both
        // writes the write answer.
        row(name, block, ReadBlock, read(block));
        row(name, block, WriteBlock, answer(block));
        row(name, block, ReadFlash, read(block));
        row(name, block, WriteFlash, answer(block));
        row(name, block, Connect, none());
    }

    // Any other first byte is dropped, whatever is pending.
    for (int byte0 : {0x00, 0x11, 0x16, 0x50, 0x55, 0xD2, 0xFF}) {
        // 0x50 and 0x55 lie just outside the codes 0x51 to 0x54, 0x11 and 0x16 are the first bytes
        // of the tool's own frames, and 0xD2 is 0x52 with the top bit set, which a 7-bit
        // comparison would let through.
        for (NextOp op : {ReadBlock, WriteBlock, Connect})
            QTest::addRow("other%02X/%s", byte0, opNames[static_cast<int>(op)]) << byte0 << op << none();
    }
}

void TestFrames::dispatch()
{
    QFETCH(int, byte0);
    QFETCH(NextOp, op);
    QFETCH(Route, expected);

    ReceiveBuffer buffer;
    // The buffer is filled completely, so a dropped chunk here is due to its first byte or the
    // pending operation and not to its length.
    buffer.assign(chunk(byte0, ReceiveBuffer::Size));
    QCOMPARE(routeChunk(buffer, op), expected);
}

// Most limits are tested from both sides: the shortest length that is accepted and one byte less.
// Plain and flash operations are mixed among the rows because the limit depends on the reply and
// not on which of the two was pending.
void TestFrames::shortChunks_data()
{
    QTest::addColumn<int>("byte0");
    QTest::addColumn<NextOp>("op");
    QTest::addColumn<int>("length");
    QTest::addColumn<Route>("expected");

    // A decoder reads up to its last field: 18, 26, 13 and 8 bytes, and a
    // write answer its code in byte 1.
    QTest::newRow("info/18") << int(bcInfo) << NextOp::Connect << 18 << info();
    QTest::newRow("info/17") << int(bcInfo) << NextOp::Connect << 17 << none();
    QTest::newRow("info/1") << int(bcInfo) << NextOp::Connect << 1 << none();
    QTest::newRow("basicRead/26") << int(bcBasic) << NextOp::ReadBlock << 26 << read(bcBasic);
    QTest::newRow("basicRead/25") << int(bcBasic) << NextOp::ReadFlash << 25 << none();
    QTest::newRow("pedalAssistRead/13") << int(bcPedalAssist) << NextOp::ReadFlash << 13 << read(bcPedalAssist);
    QTest::newRow("pedalAssistRead/12") << int(bcPedalAssist) << NextOp::ReadBlock << 12 << none();
    QTest::newRow("throttleRead/8") << int(bcThrottle) << NextOp::ReadBlock << 8 << read(bcThrottle);
    QTest::newRow("throttleRead/7") << int(bcThrottle) << NextOp::ReadBlock << 7 << none();
    QTest::newRow("basicAnswer/2") << int(bcBasic) << NextOp::WriteBlock << 2 << answer(bcBasic);
    QTest::newRow("pedalAssistAnswer/2") << int(bcPedalAssist) << NextOp::WriteFlash << 2 << answer(bcPedalAssist);
    QTest::newRow("throttleAnswer/2") << int(bcThrottle) << NextOp::WriteBlock << 2 << answer(bcThrottle);
    QTest::newRow("basicAnswer/1") << int(bcBasic) << NextOp::WriteBlock << 1 << none();
    QTest::newRow("throttleAnswer/1") << int(bcThrottle) << NextOp::WriteFlash << 1 << none();
    QTest::newRow("basicRead/1") << int(bcBasic) << NextOp::ReadBlock << 1 << none();
    // With length 0 even byte 0 is stale: it still holds the block code of the earlier reply. The
    // length has to be checked before the code is looked at.
    QTest::newRow("empty/basicRead") << int(bcBasic) << NextOp::ReadBlock << 0 << none();
    QTest::newRow("empty/basicAnswer") << int(bcBasic) << NextOp::WriteBlock << 0 << none();
    QTest::newRow("empty/info") << int(bcInfo) << NextOp::Connect << 0 << none();
}

void TestFrames::shortChunks()
{
    QFETCH(int, byte0);
    QFETCH(NextOp, op);
    QFETCH(int, length);
    QFETCH(Route, expected);

    // A whole reply of the same block came first, so every position the
    // short chunk leaves out still holds a plausible stale byte.
    ReceiveBuffer buffer;
    buffer.assign(chunk(byte0, ReceiveBuffer::Size));
    buffer.assign(chunk(byte0, length));
    // The length is that of the latest chunk, not of the longest one so far.
    QCOMPARE(buffer.length(), length);
    QCOMPARE(routeChunk(buffer, op), expected);
}

// A chunk longer than the buffer is cut to its first 291 bytes and still routed, not rejected.
void TestFrames::longChunkIsCut()
{
    QByteArray bytes(1024, '\0');
    // The pattern repeats only after 251 bytes, so a copy that started at a slightly wrong offset
    // would not match.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    // Set after the fill, which left 0 here, so that the cut chunk still counts as a basic reply.
    bytes[0] = char(bcBasic);

    ReceiveBuffer buffer;
    buffer.assign(bytes);
    QCOMPARE(buffer.length(), 291);
    QCOMPARE(buffer.received(), QByteArrayView(bytes).first(291));
    // Index 290 is the last byte kept, and 290 % 251 = 39.
    QCOMPARE(int(buffer[290]), 290 % 251);
    QCOMPARE(routeChunk(buffer, NextOp::ReadFlash), read(bcBasic));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFrames)
#include "tst_frames.moc"
