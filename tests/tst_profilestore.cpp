/*
 * Drives saving and loading of profile files through a real editor window and checks both sides:
 * the fields the window shows and the bytes on disk. A typical case builds its own TestWindow,
 * writes a file, scrambles the fields, wraps the form in EditorFields, calls LoadProfile or
 * SaveProfile, and compares the result with the defaults plus a short list of changes. Scrambling
 * must come before the load, otherwise a field that was never touched would pass for one that was
 * reset to its default. Cases share no state, so they can run alone or in any order.
 */
#include "BlockEditor.h"
#include "ControllerInfo.h"
#include "EditableListField.h"
#include "Errors.h"
#include "FileSizeLimit.h"
#include "IniFile.h"
#include "ListField.h"
#include "ProfileTesting.h"
#include "RecordingComm.h"
#include "SpinField.h"
#include "TestWindow.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Encodes text as UTF-16 with the low byte of each code unit first, after the mark FF FE. The
// letter L (U+004C) becomes 4C 00. The code units are copied as they are, so a surrogate pair
// stays two units.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    // The left operand has to be a QByteArray: with it, + appends the second byte, while two plain
    // chars would be added as integers.
    for (QChar c : text)
        bytes += QByteArray(1, static_cast<char>(c.unicode() & 0xFF)) + static_cast<char>(c.unicode() >> 8);
    return bytes;
}

// The mirror of utf16le: the mark is FE FF and the high byte comes first, so L becomes 00 4C.
QByteArray utf16be(const QString &text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (QChar c : text)
        bytes += QByteArray(1, static_cast<char>(c.unicode() >> 8)) + static_cast<char>(c.unicode() & 0xFF);
    return bytes;
}

// The defaults with some fields overridden ("name=text" each).
QStringList defaultsWith(const QStringList &changes)
{
    // The order of the defaults is kept and entries are replaced in place, because callers compare
    // the result with shownFields as a whole list.
    QStringList shown = defaultShownFields();
    for (const QString &change : changes) {
        // The name ends at the first '=', so a change may have an empty value ("cbbBasWheelDiam="
        // means nothing is selected). Putting the '=' back stops a name from matching a longer one
        // that begins with it.
        const QString name = change.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        bool found = false;
        for (QString &line : shown) {
            if (line.startsWith(name)) {
                line = change;
                found = true;
            }
        }
        // An unknown name only logs a warning and the list is returned without that change, so
        // look for this message first when a comparison fails after a field was renamed.
        if (!found)
            qWarning("no field %s", qPrintable(name));
    }
    return shown;
}

// Reaches the text box inside a spin field, so that a test can leave a half-typed text there
// instead of going through setFieldValue.
QLineEdit *spinText(TestWindow &w, const QString &name)
{
    return w.spin(name)->findChild<QLineEdit *>();
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another plus "_data" supplies
// the rows for it, so the two names must change together. Q_OBJECT in a .cpp file also needs the
// .moc include at the end.
class ProfileStoreTest : public QObject {
    Q_OBJECT
private slots:
    void roundTripKeepsEveryField();
    void newFileHoldsTheKeysInTableOrder();
    void saveKeepsForeignLinesAndAddsMissingKeys();
    void saveWritesSpinValuesAsRead();
    void emptyLowBatteryTextTouchesNothing_data();
    void emptyLowBatteryTextTouchesNothing();
    void loadDefaults_data();
    void loadDefaults();
    void badInputLoadsWhatItCan_data();
    void badInputLoadsWhatItCan();
    void utf16WithoutMarkStaysUtf16_data();
    void utf16WithoutMarkStaysUtf16();
    void sizeLimit_data();
    void sizeLimit();
    void noProfileIsALoadError_data();
    void noProfileIsALoadError();
    void failedWriteLeavesTheOldFileWhole_data();
    void failedWriteLeavesTheOldFileWhole();
    void shippedDefaultProfileFitsTheEditor();
};

// Saves from one window and loads into a second one, so that nothing but the file can carry the
// values across.
void ProfileStoreTest::roundTripKeepsEveryField()
{
    TestWindow source(std::make_unique<RecordingComm>());
    // Every key gets a value of its own: spins inside their range, every
    // other list with nothing selected, a low-battery value outside its list.
    int n = 0;
    // The counter n runs on across the blocks, so rows at the same position in different blocks
    // get different values where their ranges allow it. A mix-up of equal keys such as DA or SC in
    // two sections can then show up.
    for (const BlockSpec *block : allBlocks()) {
        BlockEditor &editor = source.form->editor(block->code);
        for (std::size_t row = 0; row < block->fields.size(); ++row, ++n) {
            QWidget *w = editor.field(static_cast<int>(row));
            // The modulo keeps the value between minimum and maximum: with a range of 1 to 100, n
            // = 1 gives 1 + 7 % 100 = 8. For lists, an odd n clears the selection and an even n
            // picks an item from 1 up, never item 0: with four items, n = 4 gives 1 + 4 % 3 = 2. A
            // list needs at least two items here, or the modulo divides by zero.
            if (auto *spin = qobject_cast<SpinField *>(w))
                spin->setFieldValue(spin->fieldMinimum() + (n * 7) % (spin->fieldMaximum() - spin->fieldMinimum() + 1));
            else if (auto *list = qobject_cast<ListField *>(w))
                list->setItemIndex(n % 2 ? -1 : 1 + n % (list->count() - 1));
            else
                source.lowBattery()->setText(QStringLiteral("5"));
        }
    }
    const QString path = source.dir.filePath(QStringLiteral("trip.el"));
    SaveProfile(path, EditorFields(*source.form));
    const QByteArray file = readFile(path);
    // These two look at the file itself: the low-battery entry is stored as its text, and a list
    // with nothing selected is stored as -1.
    QVERIFY(file.contains("\r\nLBP=5\r\n"));
    QVERIFY(file.contains("=-1\r\n"));

    // Guards the comparison below: if the source still showed the defaults, a load that did
    // nothing would pass.
    QVERIFY(shownFields(*source.form) != defaultShownFields());

    TestWindow target(std::make_unique<RecordingComm>());
    QCOMPARE(shownFields(*target.form), defaultShownFields());
    EditorFields fields(*target.form);
    LoadProfile(path, fields);
    QCOMPARE(shownFields(*target.form), shownFields(*source.form));
    // The shown texts are not enough, since the file stores numbers for lists. The stored value of
    // each row is compared too.
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row)
            QCOMPARE(fields.profileValue(block->code, static_cast<int>(row)),
                     EditorFields(*source.form).profileValue(block->code, static_cast<int>(row)));
}

// Pins the layout of a file created from an untouched window: section order, key order, default
// values and line ends. The list is spelled out here rather than built from the block table, so an
// accidental change of that table makes the test fail.
void ProfileStoreTest::newFileHoldsTheKeysInTableOrder()
{
    TestWindow w(std::make_unique<RecordingComm>());
    const QString path = w.dir.filePath(QStringLiteral("new.el"));
    SaveProfile(path, EditorFields(*w.form));

    QStringList expected{QStringLiteral("[Basic]"), QStringLiteral("LBP=10"), QStringLiteral("LC=10")};
    for (int level = 0; level < 10; ++level)
        expected << QStringLiteral("ALC%1=10").arg(level);
    for (int level = 0; level < 10; ++level)
        expected << QStringLiteral("ALBP%1=10").arg(level);
    expected << QStringLiteral("WD=10") << QStringLiteral("SMM=0") << QStringLiteral("SMS=10")
             << QStringLiteral("[Pedal Assist]") << QStringLiteral("PT=0") << QStringLiteral("DA=0")
             << QStringLiteral("SL=0") << QStringLiteral("SSM=0") << QStringLiteral("WM=0") << QStringLiteral("SC=10")
             << QStringLiteral("SDN=10") << QStringLiteral("TS=10") << QStringLiteral("CD=8")
             << QStringLiteral("SD=10") << QStringLiteral("KC=10") << QStringLiteral("[Throttle Handle]")
             << QStringLiteral("SV=11") << QStringLiteral("EV=25") << QStringLiteral("MODE=0")
             << QStringLiteral("DA=0") << QStringLiteral("SL=0") << QStringLiteral("SC=10");
    const QByteArray bytes = readFile(path);
    QCOMPARE(contentLines(bytes), expected);
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean that no LF stands without a CR before it.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
}

// Saving over an existing file edits it rather than replacing it: lines that belong to no field
// stay where they are, known keys get new values, and missing keys are added to their sections.
void ProfileStoreTest::saveKeepsForeignLinesAndAddsMissingKeys()
{
    TestWindow w(std::make_unique<RecordingComm>());
    w.spin(QStringLiteral("speBasSpdMtrSig"))->setFieldValue(6);
    w.spin(QStringLiteral("speThrStartCurr"))->setFieldValue(20);
    const QString path = w.dir.filePath(QStringLiteral("old.el"));
    // A file written by hand: a comment, a foreign section and key, odd
    // letter case, no "SMS", and the keys of the other sections missing.
    QByteArray old = crlf("; my bike\n[Extra]\nColour=red\n[basic]\nlbp = 44\nMyKey=1\n");
    writeFile(path, old);
    SaveProfile(path, EditorFields(*w.form));

    const QStringList lines = contentLines(readFile(path));
    // "[basic]" and "lbp" are matched without regard to case and keep their spelling; only the
    // value changes, and the blanks around '=' go. A second "[Basic]" section must not appear.
    QCOMPARE(lines.mid(0, 6), (QStringList{QStringLiteral("; my bike"), QStringLiteral("[Extra]"),
                                           QStringLiteral("Colour=red"), QStringLiteral("[basic]"),
                                           QStringLiteral("lbp=10"), QStringLiteral("MyKey=1")}));
    // The added keys stay in the section they belong to.
    const qsizetype pedal = lines.indexOf(QStringLiteral("[Pedal Assist]"));
    const qsizetype throttle = lines.indexOf(QStringLiteral("[Throttle Handle]"));
    // The old lines take indexes 0 to 5, so the added key has to come after MyKey and before the
    // next section. A missing line would have index -1 and fail here as well.
    QVERIFY(lines.indexOf(QStringLiteral("SMS=6")) > 5);
    QVERIFY(lines.indexOf(QStringLiteral("SMS=6")) < pedal);
    QVERIFY(pedal < throttle);
    // SC exists in two sections, so each search starts at its own heading: 10 is the untouched
    // Pedal Assist value, 20 the one set above for the throttle.
    const qsizetype pedalStart = lines.indexOf(QStringLiteral("SC=10"), pedal);
    QVERIFY(pedalStart > pedal && pedalStart < throttle);
    QVERIFY(lines.indexOf(QStringLiteral("SC=20"), throttle) > throttle);
    // 6 old lines, 2 new headings and 41 added keys: the table has 42 keys (23 + 11 + 6 plus the
    // two at the top of the list are 42 in total), and lbp was already there.
    QCOMPARE(lines.size(), 6 + 41 + 2);
}

// A save takes what the text box holds at that moment and does not clamp it: 500 is written
// although loading limits this field to 100. An empty text is written as 2, not as the default 10.
void ProfileStoreTest::saveWritesSpinValuesAsRead()
{
    TestWindow w(std::make_unique<RecordingComm>());
    // What the user typed, before leaving the field clamps it.
    spinText(w, QStringLiteral("speBasCurrLim"))->setText(QStringLiteral("500"));
    spinText(w, QStringLiteral("spePASStartDeg"))->setText(QString());
    const QString path = w.dir.filePath(QStringLiteral("typed.el"));
    SaveProfile(path, EditorFields(*w.form));
    const QStringList lines = contentLines(readFile(path));
    QVERIFY(lines.contains(QStringLiteral("LC=500")));
    QVERIFY(lines.contains(QStringLiteral("SDN=2")));
}

void ProfileStoreTest::emptyLowBatteryTextTouchesNothing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("new file") << false;
    QTest::newRow("existing file") << true;
}

// The low-battery text has no fallback number, so an empty one makes the save throw. The
// conversion has to happen before the file is opened for writing, or the snapshots would differ.
void ProfileStoreTest::emptyLowBatteryTextTouchesNothing()
{
    QFETCH(bool, exists);
    TestWindow w(std::make_unique<RecordingComm>());
    const QString path = w.dir.filePath(QStringLiteral("road.el"));
    if (exists)
        writeFile(path, crlf("[Basic]\nLC=33\n"));
    // Taken after the optional file is written, so that the test's own write does not count as a
    // change.
    const auto before = snapshot(w.appDir());
    w.lowBattery()->setText(QString());
    try {
        SaveProfile(path, EditorFields(*w.form));
        QFAIL("the save went through");
    } catch (const ConversionError &error) {
        QCOMPARE(error.text(), QStringLiteral("'' is not a valid integer value"));
    }
    QCOMPARE(snapshot(w.appDir()), before);
}

void ProfileStoreTest::loadDefaults_data()
{
    QTest::addColumn<QByteArray>("content"); // "<none>": no file at all
    QTest::addColumn<QStringList>("changed"); // fields that differ from the defaults

    QTest::newRow("missing file") << QByteArray("<none>") << QStringList();
    // List values are item indexes, not the texts shown: 12 selects the item "700C". An index
    // outside the list, such as 16 or -1, clears the selection instead of falling back to the
    // default.
    QTest::newRow("WD 12 is 700C") << crlf("[Basic]\nWD=12\n") << QStringList{QStringLiteral("cbbBasWheelDiam=700C")};
    QTest::newRow("WD 13 is 28") << crlf("[Basic]\nWD=13\n") << QStringList{QStringLiteral("cbbBasWheelDiam=28")};
    QTest::newRow("WD 16 selects nothing") << crlf("[Basic]\nWD=16\n") << QStringList{QStringLiteral("cbbBasWheelDiam=")};
    QTest::newRow("WD -1 selects nothing") << crlf("[Basic]\nWD=-1\n") << QStringList{QStringLiteral("cbbBasWheelDiam=")};
    // The low-battery field is editable, so numbers outside its list are shown as they are, even
    // negative ones.
    QTest::newRow("LBP 5 below the list") << crlf("[Basic]\nLBP=5\n") << QStringList{QStringLiteral("cbbBasLowBat=5")};
    QTest::newRow("LBP 99 above the list") << crlf("[Basic]\nLBP=99\n") << QStringList{QStringLiteral("cbbBasLowBat=99")};
    QTest::newRow("LBP negative") << crlf("[Basic]\nLBP=-3\n") << QStringList{QStringLiteral("cbbBasLowBat=-3")};
    // Two different rules apply to spin fields: a text that is no number gives the default, while
    // a number out of range moves to the nearest limit.
    QTest::newRow("LC abc") << crlf("[Basic]\nLC=abc\n") << QStringList();
    // The upper limit of CD, 8, is also its default, hence no expected change; the same holds for
    // the lower limit 11 of SV. LC 0 further down gives 1, which does differ from its default 10.
    QTest::newRow("CD 20 clamps to 8") << crlf("[Pedal Assist]\nCD=20\n") << QStringList();
    QTest::newRow("CD 3") << crlf("[Pedal Assist]\nCD=3\n") << QStringList{QStringLiteral("spePASCurrDecay=3")};
    QTest::newRow("SV 5 clamps to 11") << crlf("[Throttle Handle]\nSV=5\n") << QStringList();
    QTest::newRow("LC 0 clamps to 1") << crlf("[Basic]\nLC=0\n") << QStringList{QStringLiteral("speBasCurrLim=1")};
    QTest::newRow("DA of Pedal Assist only")
        << crlf("[Pedal Assist]\nDA=3\n") << QStringList{QStringLiteral("cbbPASDesigAssist=2")};
    QTest::newRow("DA of Throttle Handle only")
        << crlf("[Throttle Handle]\nDA=3\n") << QStringList{QStringLiteral("cbbThrAssistLvl=2")};
    QTest::newRow("SL and SC kept apart")
        << crlf("[Pedal Assist]\nSL=1\n[Throttle Handle]\nSC=30\n")
        << QStringList{QStringLiteral("cbbPASSpdLim=15 km/h | 9.3 mph"), QStringLiteral("speThrStartCurr=30")};
    QTest::newRow("keys of another section are not read")
        << crlf("[Basic]\nEV=30\nPT=2\n[Throttle Handle]\nLC=50\n") << QStringList();
}

// Loading resets each field the file does not mention, so the scrambled values must be gone
// afterwards, even when there is no file at all. A missing file counts as a profile of defaults
// and shows no message box.
void ProfileStoreTest::loadDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, changed);
    TestWindow w(std::make_unique<RecordingComm>());
    const QString path = w.dir.filePath(QStringLiteral("edge.el"));
    if (content != "<none>")
        writeFile(path, content);
    scrambleFields(*w.form);
    EditorFields fields(*w.form);
    LoadProfile(path, fields);
    QCOMPARE(shownFields(*w.form), defaultsWith(changed));
    QVERIFY(w.dialogs.boxes().isEmpty());
}

void ProfileStoreTest::badInputLoadsWhatItCan_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("changed");

    QByteArray garbage;
    // A repeatable pattern instead of random bytes. As 131 is odd, any 256 bytes in a row hold
    // each byte value once, line ends and NUL included; the first three are 7, 138 and 13.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256);
    // The line break before the heading matters: it ends the last garbage line, so that "[Basic]"
    // starts a line of its own.
    QTest::newRow("binary around a section")
        << garbage + crlf("\n[Basic]\nLC=42\n") + garbage << QStringList{QStringLiteral("speBasCurrLim=42")};
    QByteArray big;
    // Each line has 49 bytes, so the two blocks make 980,000 bytes, just under the limit of
    // 1,048,576 that sizeLimit tests.
    for (int i = 0; i < 10000; ++i)
        big += "; padding line of a large file, forty-odd bytes\r\n";
    QTest::newRow("close to the size limit")
        << big + crlf("[Basic]\nLC=77\n") + big + crlf("[Throttle Handle]\nEV=30\n")
        << QStringList{QStringLiteral("speBasCurrLim=77"), QStringLiteral("speThrEndVolt=30")};
    QTest::newRow("only some sections") << crlf("[Throttle Handle]\nMODE=1\n")
                                        << QStringList{QStringLiteral("cbbThrMode=Current")};
    // The second [Basic] is skipped as a whole: even ALC1, which the first one lacks, keeps its
    // default.
    QTest::newRow("duplicate sections and keys: the first wins")
        << crlf("[Basic]\nLC=20\nLC=30\n[Pedal Assist]\n[Basic]\nLC=40\nALC1=50\n")
        << QStringList{QStringLiteral("speBasCurrLim=20")};
    QTest::newRow("keys without =") << crlf("[Basic]\nLC 44\nALC1\nALC2=33\n")
                                    << QStringList{QStringLiteral("speBasAssist2CurrLim=33")};
    // Blanks are trimmed around section names, keys and values, but "4 4" is not joined to 44 and
    // gives the default.
    QTest::newRow("blanks around and inside values")
        << crlf("[ Basic ]\n  LC  =  44  \nALC1=4 4\nALC2=\t5\t\n")
        << QStringList{QStringLiteral("speBasCurrLim=44"), QStringLiteral("speBasAssist2CurrLim=5")};
    // One matching pair of single or double quotes is removed. An unclosed quote or a doubled pair
    // leaves a text that is no number, so ALC2 and ALC3 keep their defaults.
    QTest::newRow("quotes") << crlf("[Basic]\nLC=\"45\"\nALC1='46'\nALC2=\"47\nALC3=\"\"48\"\"\n")
                            << QStringList{QStringLiteral("speBasCurrLim=45"),
                                           QStringLiteral("speBasAssist1CurrLim=46")};
    // A single sign is accepted: -5 is read as a number and then clamped to 0. Doubled or bare
    // signs give the default 10.
    QTest::newRow("signs") << crlf("[Basic]\nLC=+45\nALC1=-5\nALC2=--5\nALC3=+\nALC4=-\nALC5=+-3\n")
                           << QStringList{QStringLiteral("speBasCurrLim=45"),
                                          QStringLiteral("speBasAssist1CurrLim=0")};
    // Values that fit 32 bits are numbers and get clamped, so LC ends at 100 and ALC2 at 0. One
    // step beyond, they are no numbers and give the default. LBP has no range, so its minimum is
    // shown unchanged.
    QTest::newRow("32-bit limits")
        << crlf("[Basic]\nLC=2147483647\nALC1=2147483648\nALC2=-2147483648\nALC3=-2147483649\n"
                "ALC4=99999999999999999999999\nLBP=-2147483648\n")
        << QStringList{QStringLiteral("speBasCurrLim=100"), QStringLiteral("speBasAssist2CurrLim=0"),
                       QStringLiteral("cbbBasLowBat=-2147483648")};
    // Only plain decimal whole numbers count. 0012 is read as decimal 12; read as octal it would
    // be 10, the same as the default.
    QTest::newRow("other number forms")
        << crlf("[Basic]\nLC=0x20\nALC1=1e2\nALC2=12.5\nALC3=\xd9\xa3\nALC4=0012\nALC5=\n")
        << QStringList{QStringLiteral("speBasAssist4CurrLim=12")};
    QTest::newRow("LF and lone CR line ends") << QByteArray("[Basic]\nLC=21\rALC1=22\n")
                                              << QStringList{QStringLiteral("speBasCurrLim=21"),
                                                             QStringLiteral("speBasAssist1CurrLim=22")};
    QTest::newRow("UTF-16 little endian")
        << utf16le(QStringLiteral("[Basic]\r\nLC=66\r\n[Throttle Handle]\r\nSC=12\r\n"))
        << QStringList{QStringLiteral("speBasCurrLim=66"), QStringLiteral("speThrStartCurr=12")};
    QTest::newRow("UTF-16 big endian") << utf16be(QStringLiteral("[Basic]\r\nLC=67\r\n"))
                                       << QStringList{QStringLiteral("speBasCurrLim=67")};
    // A trailing half of a code unit must not spoil the lines before it.
    QTest::newRow("UTF-16 with an odd byte") << utf16le(QStringLiteral("[Basic]\r\nLC=68\r\n")) + 'x'
                                             << QStringList{QStringLiteral("speBasCurrLim=68")};
}

void ProfileStoreTest::badInputLoadsWhatItCan()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, changed);
    TestWindow w(std::make_unique<RecordingComm>());
    const QString path = w.dir.filePath(QStringLiteral("bad.el"));
    writeFile(path, content);
    scrambleFields(*w.form);
    EditorFields fields(*w.form);
    LoadProfile(path, fields);
    QCOMPARE(shownFields(*w.form), defaultsWith(changed));
    // Loading must not repair or rewrite the file, however odd its content is.
    QCOMPARE(readFile(path), content);
}

void ProfileStoreTest::utf16WithoutMarkStaysUtf16_data()
{
    QTest::addColumn<bool>("bigEndian");
    QTest::newRow("little endian") << false;
    QTest::newRow("big endian") << true;
}

// "[Basic] LC=42" in UTF-16 without a byte-order mark is read as UTF-16 and
// saved as UTF-16 in the same byte order: the file is what the same save
// makes of the 8-bit file, encoded.
void ProfileStoreTest::utf16WithoutMarkStaysUtf16()
{
    QFETCH(bool, bigEndian);
    // Encodes with the helpers above and drops the two bytes of the mark.
    const auto unmarked = [bigEndian](const QByteArray &text) {
        const QString decoded = QString::fromLatin1(text);
        return (bigEndian ? utf16be(decoded) : utf16le(decoded)).mid(2);
    };
    // The bytes are written out by hand so that the helpers are checked against something
    // independent of them. Each character is ASCII with a zero high byte, so moving one zero from
    // the end to the front turns little endian into big endian.
    QByteArray bytes = QByteArray::fromHex("5b00420061007300690063005d000d000a004c0043003d00340032000d000a00");
    if (bigEndian)
        bytes = QByteArray(1, '\0') + bytes.chopped(1);
    QCOMPARE(bytes, unmarked("[Basic]\r\nLC=42\r\n"));
    TestWindow w(std::make_unique<RecordingComm>());
    const QString path = w.dir.filePath(QStringLiteral("wide.el"));
    const QString narrow = w.dir.filePath(QStringLiteral("narrow.el"));
    writeFile(path, bytes);
    writeFile(narrow, "[Basic]\r\nLC=42\r\n");
    scrambleFields(*w.form);
    EditorFields fields(*w.form);

    QVERIFY(LoadProfile(path, fields));
    QCOMPARE(shownFields(*w.form), defaultsWith({QStringLiteral("speBasCurrLim=42")}));
    // Changing a second field gives the final load something that only this save can have put into
    // the file.
    w.spin(QStringLiteral("speThrEndVolt"))->setFieldValue(30);
    SaveProfile(path, fields);
    // The same fields go into the 8-bit twin, which then serves as the expected text for the wide
    // file.
    SaveProfile(narrow, fields);
    QCOMPARE(readFile(path), unmarked(readFile(narrow)));

    scrambleFields(*w.form);
    QVERIFY(LoadProfile(path, fields));
    QCOMPARE(shownFields(*w.form),
             defaultsWith({QStringLiteral("speBasCurrLim=42"), QStringLiteral("speThrEndVolt=30")}));
}

void ProfileStoreTest::sizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("1 MiB") << qint64(1024 * 1024) << true;
    QTest::newRow("1 MiB and a byte") << qint64(1024 * 1024 + 1) << false;
}

// A file too large to be a profile is not read at all: no field changes,
// not even from the keys at its start.
void ProfileStoreTest::sizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    TestWindow w(std::make_unique<RecordingComm>());
    const QString path = w.dir.filePath(QStringLiteral("big.el"));
    QByteArray content = crlf("[Basic]\nLC=33\n;");
    // Fills up with one long comment line, leaving 2 bytes for the line end, so the total is exact
    // to the byte and the padding sets no field.
    content += QByteArray(size - content.size() - 2, 'x') + "\r\n";
    writeFile(path, content);
    QCOMPARE(QFileInfo(path).size(), size);
    scrambleFields(*w.form);
    const QStringList before = shownFields(*w.form);

    EditorFields fields(*w.form);
    // The return value tells the two outcomes apart: false means the file was skipped, without an
    // exception or a message box. The fields then still show the scrambled values, not the
    // defaults.
    QCOMPARE(LoadProfile(path, fields), read);
    QCOMPARE(shownFields(*w.form), read ? defaultsWith({QStringLiteral("speBasCurrLim=33")}) : before);
    QVERIFY(w.dialogs.boxes().isEmpty());
}

void ProfileStoreTest::noProfileIsALoadError_data()
{
    QTest::addColumn<QString>("path"); // empty: a file of `content` in the test folder
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error"); // what FileError's text starts with
    QTest::addColumn<bool>("hasReason");

    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256);
    // The explicit length is needed because the mark contains zero bytes. It also begins with the
    // UTF-16 little-endian mark, so the content can be taken for UTF-16 with NULs between the
    // letters; no section name matches then.
    QByteArray utf32("\xFF\xFE\0\0", 4);
    for (const char c : crlf("[Basic]\nLC=44\n"))
        utf32 += QByteArray(1, c) + QByteArray(3, '\0');
    const QString notAProfile = QStringLiteral("is not a profile: it holds none of the sections");
    QTest::newRow("empty file") << QString() << QByteArray() << notAProfile << false;
    QTest::newRow("binary garbage") << QString() << garbage << notAProfile << false;
    QTest::newRow("UTF-32") << QString() << utf32 << notAProfile << false;
    QTest::newRow("keys before any section") << QString() << crlf("LC=44\nWD=12\n") << notAProfile << false;
    QTest::newRow("a program") << QStringLiteral("/bin/ls") << QByteArray() << notAProfile << false;
    // Opens, measures 0 bytes, and fails to read (EIO): no empty profile.
    QTest::newRow("read error") << QStringLiteral("/proc/self/mem") << QByteArray() << QStringLiteral("cannot be read")
                                << true;
}

// A file that is there but holds no profile, or cannot be read to its end,
// is an error, and no field changes; one section is enough to be a profile
// (badInputLoadsWhatItCan).
void ProfileStoreTest::noProfileIsALoadError()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(bool, hasReason);
    TestWindow w(std::make_unique<RecordingComm>());
    if (path.isEmpty()) {
        path = w.dir.filePath(QStringLiteral("other.el"));
        writeFile(path, content);
    }
    scrambleFields(*w.form);
    const QStringList before = shownFields(*w.form);
    EditorFields fields(*w.form);
    try {
        LoadProfile(path, fields);
        QFAIL("loaded");
    } catch (const FileError &e) {
        // Passing both texts in one arg call fills %1 and %2 in a single pass, so a '%' in the
        // path is not taken for a placeholder.
        QVERIFY2(e.text().startsWith(QStringLiteral("File \"%1\" %2").arg(path, error)), qPrintable(e.text()));
        // Only a failure reported by the system carries a reason; a file that was read but holds
        // no known section has none.
        QCOMPARE(!e.reason().isEmpty(), hasReason);
    }
    QCOMPARE(shownFields(*w.form), before);
}

void ProfileStoreTest::failedWriteLeavesTheOldFileWhole_data()
{
    QTest::addColumn<QByteArray>("old"); // "<none>": no file before
    QTest::addColumn<int>("room"); // bytes that can be written; -1: the new file's size, -2: one less, -3: half

    const QByteArray profile = crlf("; mine\n[Basic]\nLC=33\n[Pedal Assist]\nKC=50\n[Other]\nX=1\n");
    // The negative numbers stand for sizes that are known only once a copy has been saved, so the
    // test works them out. Each amount runs with and without an old file.
    for (const auto &[name, room] : {std::pair{"no byte", 0}, std::pair{"1 byte", 1}, std::pair{"100 bytes", 100},
                                     std::pair{"half", -3}, std::pair{"all but the last byte", -2},
                                     std::pair{"room enough", -1}}) {
        QTest::addRow("new file, %s", name) << QByteArray("<none>") << room;
        QTest::addRow("existing file, %s", name) << profile << room;
    }
}

// Whichever byte of a save fails (a full disk, a size limit), the save
// throws with the system's reason and the old file is as it was; a file
// that was not there is not left behind. With room enough, it is saved.
void ProfileStoreTest::failedWriteLeavesTheOldFileWhole()
{
    QFETCH(QByteArray, old);
    QFETCH(int, room);
    TestWindow w(std::make_unique<RecordingComm>());
    // A folder of its own, so that the listing below contains nothing but what this test and the
    // saves put there.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.el"));
    if (old != "<none>")
        writeFile(path, old);
    scrambleFields(*w.form);
    EditorFields fields(*w.form);

    // The size the saved file has, found by saving a copy.
    const QString copy = dir.filePath(QStringLiteral("copy.el"));
    // The copy has to start from the same old content, since kept foreign lines add to the size of
    // the result.
    if (old != "<none>")
        writeFile(copy, old);
    SaveProfile(copy, fields);
    const qint64 size = QFileInfo(copy).size();
    // For a copy of 400 bytes, -1 gives 400, -2 gives 399 and -3 gives 200; other values are used
    // as they are.
    const qint64 limit = room == -1 ? size : room == -2 ? size - 1 : room == -3 ? size / 2 : room;
    QVERIFY(limit <= size);

    std::optional<QString> failure;
    {
        // The limit object lives only in this block: the copy is saved before it exists, and the
        // files are read after it is gone.
        const FileSizeLimit full(rlim_t(std::max<qint64>(0, limit)));
        try {
            SaveProfile(path, fields);
        } catch (const FileError &e) {
            failure = e.withReason();
        }
    }
    // Hidden entries are listed too, or a leftover temporary file whose name starts with a dot
    // would go unnoticed.
    const QStringList files = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (limit == size) {
        QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
        QCOMPARE(readFile(path), readFile(copy));
        return;
    }
    QVERIFY2(failure, "a save that could not write every byte reported success");
    QCOMPARE(*failure, QStringLiteral("Unable to write to %1: File too large").arg(path));
    // readFile returns "<missing>" for a file that is not there, which tells it from an empty file
    // left behind.
    QCOMPARE(readFile(path), old == "<none>" ? QByteArray("<missing>") : old);
    // No temporary file stays behind.
    for (const QString &name : files)
        QVERIFY2(name == QStringLiteral("full.el") || name == QStringLiteral("copy.el"), qPrintable(name));
}

// Checks the profile that comes with the program against the field table, so a changed range, list
// or key that no longer fits it is noticed.
void ProfileStoreTest::shippedDefaultProfileFitsTheEditor()
{
    // The macro must expand to a string literal, as it is joined with the rest of the path at
    // compile time.
    const QString path = QStringLiteral(TORVIK_APP_DIR "/profiles/defaultprofile.el");
    const QByteArray bytes = readFile(path);
    QVERIFY2(bytes.endsWith("\r\n") && bytes.count('\n') == bytes.count("\r\n"), "CR LF line ends");
    // The file is parsed directly instead of through LoadProfile, which would replace missing keys
    // with defaults and clamp values, and so cover up the very mismatches looked for here.
    const IniFile ini = IniFile::fromBytes(bytes);
    const QStringList lowBattery = lowBatteryItems(QStringLiteral("48-52V"));
    for (const BlockSpec *block : allBlocks()) {
        for (const FieldSpec &field : block->fields) {
            const std::optional<QString> text = ini.value(block->profileSection, field.profileKey);
            QVERIFY2(text, qPrintable(field.profileKey + QStringLiteral(" is missing")));
            const int value = StrToInt(*text);
            const QString what = block->profileSection + QLatin1Char('/') + field.profileKey + QLatin1Char('=') + *text;
            switch (field.kind) {
            case FieldKind::Spin: QVERIFY2(value >= field.min && value <= field.max, qPrintable(what)); break;
            // Stricter than loading: -1, which a load accepts as "nothing selected", is not
            // allowed here.
            case FieldKind::List: QVERIFY2(value >= 0 && value < field.items.size(), qPrintable(what)); break;
            // This field stores the item's text rather than its index, so the text itself has to
            // be among the items for 48-52V.
            case FieldKind::EditableList: QVERIFY2(lowBattery.contains(*text), qPrintable(what)); break;
            }
        }
    }
}

QTEST_MAIN(ProfileStoreTest)
#include "tst_profilestore.moc"
