// The controller's identity from the information reply, the nominal-voltage
// texts with their low-battery lists, and the byte-to-text copy behind them.

#include "ControllerInfo.h"

#include <QTest>

namespace {

// An information reply: 0x51, an unread byte, then the 16 identity bytes.
QByteArray infoReply(const QByteArray &identity)
{
    return QByteArray::fromHex("51 00") + identity;
}

QStringList numbers(int first, int last)
{
    QStringList list;
    for (int n = first; n <= last; ++n)
        list << QString::number(n);
    return list;
}

// 291 bytes of printable characters that differ from their neighbours.
QByteArray patternChunk()
{
    // The values run from '!' to 'z' and repeat every 90 positions, so a copy that starts a few
    // bytes off or drops one gives a different text.
    QByteArray bytes(ReceiveBuffer::Size, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char('!' + i % 90);
    return bytes;
}

} // namespace

class TestControllerInfo : public QObject {
    Q_OBJECT

private slots:
    void identity_data();
    void identity();
    void nominalVoltage_data();
    void nominalVoltage();
    void lowBatteryLists();
    void copyBytesAsText_data();
    void copyBytesAsText();
    void copyToEndReadsPastShortChunk();
};

void TestControllerInfo::identity_data()
{
    QTest::addColumn<QByteArray>("identity"); // reply bytes 2 to 17
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("hardware");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("maxCurrent");

    // In this row and the others, identity byte 14 holds 01 and byte 15 the current, here hex 19
    // for 25. The version bytes 31 30 are the characters "10", which become V1.0.
    QTest::newRow("printable") << QByteArray::fromHex("41424344 4D4F444C 3130 32313033 01 19") << "ABCD"
                               << "MODL" << "V1.0" << "V2.1.0.3" << "25Amps";
    // The zero is added as a QChar because text built from a plain character pointer would end
    // there. The decoded name has to keep all four characters.
    QTest::newRow("zeroInsideManufacturer")
        << QByteArray::fromHex("41004344 4D4F444C 3130 32313033 01 19") << QStringLiteral("A") + QChar(0) + "CD"
        << "MODL" << "V1.0" << "V2.1.0.3" << "25Amps";
    // Bytes 01 and 00 must appear as the characters U+0001 and U+0000, not as the digits 1 and 0.
    QTest::newRow("versionBytesAreCharacters")
        << QByteArray::fromHex("41424344 4D4F444C 0100 01020304 01 19") << "ABCD" << "MODL"
        << QStringLiteral("V\u0001.") + QChar(0) << QStringLiteral("V\u0001.\u0002.\u0003.\u0004") << "25Amps";
    // Bytes above 7F map to one character each, E9 to U+00E9. Decoding them as UTF-8 would not
    // give this text.
    QTest::newRow("latin1AndControlBytes")
        << QByteArray::fromHex("E9FF7F0A 00000000 3130 32313033 01 19") << QStringLiteral("\u00e9\u00ff\u007f\n")
        << QString(4, QChar(0)) << "V1.0" << "V2.1.0.3" << "25Amps";
    QTest::newRow("maxCurrent0") << QByteArray::fromHex("41424344 4D4F444C 3130 32313033 01 00") << "ABCD"
                                 << "MODL" << "V1.0" << "V2.1.0.3" << "0Amps";
    // FF has to be read as unsigned; a signed char would yield -1Amps.
    QTest::newRow("maxCurrent255") << QByteArray::fromHex("41424344 4D4F444C 3130 32313033 01 FF") << "ABCD"
                                   << "MODL" << "V1.0" << "V2.1.0.3" << "255Amps";
}

void TestControllerInfo::identity()
{
    QFETCH(QByteArray, identity);
    QFETCH(QString, manufacturer);
    QFETCH(QString, model);
    QFETCH(QString, hardware);
    QFETCH(QString, firmware);
    QFETCH(QString, maxCurrent);
    QCOMPARE(identity.size(), 16);

    ReceiveBuffer buffer;
    buffer.assign(infoReply(identity));
    const ControllerInfo info = decodeControllerInfo(buffer);
    QCOMPARE(info.manufacturer.size(), 4);
    QCOMPARE(info.manufacturer, manufacturer);
    QCOMPARE(info.model.size(), 4);
    QCOMPARE(info.model, model);
    QCOMPARE(info.hardwareVersion, hardware);
    QCOMPARE(info.firmwareVersion, firmware);
    QCOMPARE(info.nominalVoltage, QStringLiteral("36V"));
    QCOMPARE(info.maxCurrent, maxCurrent);
}

void TestControllerInfo::nominalVoltage_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("0") << 0 << "24V" << numbers(18, 22);
    QTest::newRow("1") << 1 << "36V" << numbers(28, 32);
    QTest::newRow("2") << 2 << "48-52V" << QStringList{"38", "39", "40", "41", "42", "43", "44", "45"};
    QTest::newRow("3") << 3 << "60V" << numbers(48, 55);
    QTest::newRow("4") << 4 << "24-52V" << numbers(18, 45);
    QTest::newRow("5") << 5 << "24-60V" << numbers(18, 55);
    // From 5 upwards the tested codes share one text and one list; a high code gives no error
    // result.
    QTest::newRow("6") << 6 << "24-60V" << numbers(18, 55);
    QTest::newRow("200") << 200 << "24-60V" << numbers(18, 55);
    QTest::newRow("255") << 255 << "24-60V" << numbers(18, 55);
}

void TestControllerInfo::nominalVoltage()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QStringList, items);

    QByteArray identity = QByteArray::fromHex("41424344 4D4F444C 3130 32313033 00 19");
    // Identity byte 14 is reply byte 16. Codes above 127 turn negative where char is signed, and
    // must still come out as their unsigned value.
    identity[14] = char(code);
    ReceiveBuffer buffer;
    buffer.assign(infoReply(identity));
    const ControllerInfo info = decodeControllerInfo(buffer);
    QCOMPARE(info.nominalVoltage, text);
    QCOMPARE(nominalVoltageText(code), text);
    // The list is looked up by the decoded text and not by the code, so a text changed on one side
    // only would leave the list empty.
    QCOMPARE(lowBatteryItems(info.nominalVoltage), items);
}

void TestControllerInfo::lowBatteryLists()
{
    // The label is empty until the controller has answered: no items then.
    QCOMPARE(lowBatteryItems(QString()), QStringList());
    // Only the exact texts match: "48V" is not "48-52V", and case counts.
    QCOMPARE(lowBatteryItems(QStringLiteral("48V")), QStringList());
    QCOMPARE(lowBatteryItems(QStringLiteral("24v")), QStringList());

    const QStringList initial = initialLowBatteryItems();
    QCOMPARE(initial.size(), 43);
    QCOMPARE(initial, numbers(18, 60));
}

void TestControllerInfo::copyBytesAsText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("length"); // characters expected from `start` on

    QTest::newRow("manufacturer") << 2 << 4 << 4;
    QTest::newRow("model") << 6 << 4 << 4;
    // Count 0 means up to the end of the buffer, 291 - 0 characters here and 291 - 287 = 4 in the
    // next row.
    QTest::newRow("countZeroFromStart") << 0 << 0 << 291;
    QTest::newRow("countZeroNearEnd") << 287 << 0 << 4;
    // The count is cut to what remains: 291 - 288 = 3.
    QTest::newRow("fewerThanCountRemain") << 288 << 10 << 3;
    QTest::newRow("exactlyToEnd") << 287 << 4 << 4;
    QTest::newRow("lastPosition") << 290 << 1 << 1;
    QTest::newRow("lastPositionCountZero") << 290 << 0 << 1;
    // 291 is the first position past the buffer, and the result is empty whether the count is 4 or
    // 0.
    QTest::newRow("pastEnd") << 291 << 4 << 0;
    QTest::newRow("pastEndCountZero") << 291 << 0 << 0;
    QTest::newRow("farPastEnd") << 1000 << 1 << 0;
}

void TestControllerInfo::copyBytesAsText()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, length);

    const QByteArray bytes = patternChunk();
    ReceiveBuffer buffer;
    buffer.assign(bytes);
    const QString text = CopyBytesAsText(buffer, start, count);
    QCOMPARE(text.size(), length);
    // Built from the length column and not from count, since count 0 would otherwise expect an
    // empty text.
    QCOMPARE(text, QString::fromLatin1(bytes.mid(start, length)));
}

// Count 0 reaches position 290 of the buffer, not the end of the chunk.
void TestControllerInfo::copyToEndReadsPastShortChunk()
{
    ReceiveBuffer buffer;
    buffer.assign(patternChunk());
    buffer.assign(infoReply(QByteArray::fromHex("41424344 4D4F444C 3130 32313033 01 19")));
    // The length follows the last chunk, yet the copy below still counts from the full size: 291 -
    // 2 = 289. Only the size and the first four characters are checked, not what stands after the
    // chunk.
    QCOMPARE(buffer.length(), 18);
    QCOMPARE(CopyBytesAsText(buffer, 2, 0).size(), 289);
    QCOMPARE(CopyBytesAsText(buffer, 2, 0).left(4), QStringLiteral("ABCD"));
}

QTEST_GUILESS_MAIN(TestControllerInfo)
#include "tst_controllerinfo.moc"
