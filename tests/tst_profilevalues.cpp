// The widget-free profile pieces the command line shares with the window:
// values that load and save exactly as the editor's fields do, the captions
// a comparison names fields by, and the names of backups.

#include "Backups.h"
#include "ProfileDiff.h"
#include "ProfileTesting.h"
#include "ProfileValues.h"
#include "RecordingComm.h"
#include "TestWindow.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// Slots ending in _data supply rows, and Qt Test runs the slot of the matching name once for each
// row. The load test takes a real window as its yardstick: one file goes through both paths, and
// first the values and then the saved bytes must agree. The caption tests walk the same block
// tables that the values are stored by. The backup tests pass in fixed times, so that whole file
// names can be compared, and the files they make lie in temporary folders.
class TestProfileValues : public QObject {
    Q_OBJECT

private slots:
    void loadAndSaveAsTheWindow_data();
    void loadAndSaveAsTheWindow();
    void captions_data();
    void captions();
    void captionsAreDistinct();
    void backupNames_data();
    void backupNames();
    void backupsInTheSameSecond();
    void pruningKeepsTheBackupJustMade();
    void labelledBackupNames();
};

void TestProfileValues::loadAndSaveAsTheWindow_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("no keys") << crlf("[Basic]\n");
    // Numbers on both sides of a field's range. No expected results stand here, since the window's
    // own outcome is the standard, whatever it makes of such a number.
    QTest::newRow("spins past both ends")
        << crlf("[Basic]\nLC=0\nALC3=101\nSMS=-5\n[Pedal Assist]\nCD=20\nTS=256\n[Throttle Handle]\nSV=5\nEV=43\n");
    // Too large by one and negative indexes: WD=16, WM=72 and SL=27 here go with WD=15, WM=71 and
    // SL=26 of the next row, which are the last ones that exist.
    QTest::newRow("list numbers that are no item")
        << crlf("[Basic]\nWD=16\nSMM=-1\n[Pedal Assist]\nPT=4\nWM=72\nDA=-7\n[Throttle Handle]\nMODE=2\nSL=27\n");
    QTest::newRow("last items")
        << crlf("[Basic]\nWD=15\nSMM=2\n[Pedal Assist]\nWM=71\nSSM=7\n[Throttle Handle]\nSL=26\n");
    QTest::newRow("low battery below any list") << crlf("[Basic]\nLBP=5\n");
    QTest::newRow("low battery negative") << crlf("[Basic]\nLBP=-3\n");
    // A word, a blank between digits, a hexadecimal prefix and an empty value: text on which
    // number parsers tend to disagree.
    QTest::newRow("not numbers") << crlf("[Basic]\nLC=abc\nLBP=4 2\n[Pedal Assist]\nKC=0x10\n[Throttle Handle]\nSC=\n");
    // 2147483647 is the largest 32-bit signed number, 2147483648 is one too many for it, and
    // -2147483648 is the smallest.
    QTest::newRow("32-bit edges") << crlf("[Basic]\nLC=2147483647\nALC1=2147483648\nLBP=-2147483648\n");
}

// The same file loaded into a real window and into ProfileValues gives the
// same 42 values, and both save the same bytes.
void TestProfileValues::loadAndSaveAsTheWindow()
{
    QFETCH(QByteArray, file);
    TestWindow window(std::make_unique<RecordingComm>());
    const QString in = window.dir.filePath(QStringLiteral("in.el"));
    writeFile(in, file);

    EditorFields editor(*window.form);
    // The editor gets other contents before the load. Without this, a field that the load leaves
    // alone could agree merely because both sides began with the same value.
    scrambleFields(*window.form);
    LoadProfile(in, editor);
    ProfileValues values;
    values.load(in);

    // Values are compared before the files are, so a failure names the profile key at fault rather
    // than only reporting unequal bytes.
    for (const BlockSpec *block : allBlocks())
        for (std::size_t row = 0; row < block->fields.size(); ++row)
            QVERIFY2(values.profileValue(block->code, int(row)) == editor.profileValue(block->code, int(row)),
                     qPrintable(block->fields[row].profileKey));

    const QString fromWindow = window.dir.filePath(QStringLiteral("window.el"));
    const QString fromValues = window.dir.filePath(QStringLiteral("values.el"));
    SaveProfile(fromWindow, editor);
    SaveProfile(fromValues, values);
    QCOMPARE(readFile(fromValues), readFile(fromWindow));
}

void TestProfileValues::captions_data()
{
    // The block code travels as a plain int and is cast back in captions(), so the column needs no
    // meta type for the enum.
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("caption");
    QTest::newRow("own label") << int(bcBasic) << "speBasCurrLim" << "Current Limit [Amps]";
    QTest::newRow("label with a trailing blank") << int(bcBasic) << "cbbBasWheelDiam" << "Wheel Diameter [inch]";
    // This field and the next belong to the same assist level, so the caption has to combine the
    // level with the title of the column to tell them apart.
    QTest::newRow("assist current column") << int(bcBasic) << "speBasAssist3CurrLim" << "Assist 3 Current Limit [%]";
    QTest::newRow("assist speed column") << int(bcBasic) << "speBasAssist3SpdLim" << "Assist 3 Speed Limit [%]";
    QTest::newRow("speed meter below the columns") << int(bcBasic) << "speBasSpdMtrSig" << "Speed Meter Signals";
    QTest::newRow("label without a blank") << int(bcPedalAssist) << "spePASKeepCurr" << "Keep Current [%]";
    QTest::newRow("throttle") << int(bcThrottle) << "edThrSpeedLim" << "Speed Limit";
}

void TestProfileValues::captions()
{
    QFETCH(int, block);
    QFETCH(QString, field);
    QFETCH(QString, caption);
    const BlockSpec &table = blockSpec(BlockCode(block));
    // indexOf() turns the field's name into its row, the same index that fieldCaption() and
    // profileValue() work with.
    QCOMPARE(fieldCaption(table, table.indexOf(field)), caption);
}

// A comparison line must say which field it means.
void TestProfileValues::captionsAreDistinct()
{
    for (const BlockSpec *block : allBlocks()) {
        // The set starts afresh with each block: a caption may occur again in another block, but
        // not twice in one.
        QSet<QString> seen;
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            const QString caption = fieldCaption(*block, int(row));
            QVERIFY2(!caption.isEmpty() && !caption.endsWith(u':') && caption == caption.trimmed(),
                     qPrintable(caption));
            // Looked up before it is inserted, or each caption would find itself.
            QVERIFY2(!seen.contains(caption), qPrintable(caption));
            seen.insert(caption);
        }
    }
}

void TestProfileValues::backupNames_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("name");
    // The time comes first, with the year leading and zeros filled in (7:05:03 becomes 070503), so
    // sorting by name also sorts by time.
    QTest::newRow("plain") << "M350" << "V2.1.0.3" << "20261216-070503 M350 V2.1.0.3.el";
    QTest::newRow("blanks, slashes, stars") << "A/B " << "V2.*.0.?" << "20261216-070503 A_B_ V2._.0._.el";
    // Put together from single characters because one of them is zero, which would end a C string.
    // Each control character becomes its own underscore, hence two between M and 3.
    QTest::newRow("control characters") << QString(u'M') + QChar(1) + QChar(0) + u'3' << "V-_.0"
                                        << "20261216-070503 M__3 V-_.0.el";
    // Written as UTF-8 bytes, so the test does not depend on the encoding of the source. Such
    // letters pass into the name unchanged.
    QTest::newRow("letters beyond ASCII") << QString::fromUtf8("\xC3\x84\xC3\xA9r1") << "V1.0"
                                          << QString::fromUtf8("20261216-070503 \xC3\x84\xC3\xA9r1 V1.0.el");
}

void TestProfileValues::backupNames()
{
    QFETCH(QString, model);
    QFETCH(QString, firmware);
    QFETCH(QString, name);
    const QDateTime when(QDate(2026, 12, 16), QTime(7, 5, 3));
    QCOMPARE(Backups::fileName(when, model, firmware), name);
    QVERIFY(Backups::isBackupName(name));
    // The right extension alone does not make a backup, and with text after it, as in the next
    // check, a name no longer counts. The whole name has to fit.
    QVERIFY(!Backups::isBackupName(QStringLiteral("notes.el")));
    QVERIFY(!Backups::isBackupName(name + QStringLiteral(".bak")));
    // A name taken in the same second gets a number.
    const QString second = Backups::fileName(when, model, firmware, {}, 2);
    // chopped(3) takes off ".el", so the number goes between the firmware version and the
    // extension.
    QCOMPARE(second, name.chopped(3) + QStringLiteral(" 2.el"));
    QVERIFY(Backups::isBackupName(second));
    // Numbers start at 2; a label is one word and may stand before the number.
    QVERIFY(!Backups::isBackupName(name.chopped(3) + QStringLiteral(" label 0.el")));
    QVERIFY(Backups::isBackupName(name.chopped(3) + QStringLiteral(" label 2.el")));
}

// Backups of one model in the same second are each a new file, with its own
// values and the port and identity in comment lines that no controller text
// can turn into keys.
void TestProfileValues::backupsInTheSameSecond()
{
    // XDG_DATA_HOME points into this folder, so the backups do not land among the user's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    const QDateTime when(QDate(2026, 12, 16), QTime(7, 5, 3));
    // Written out as it is, this text would open a [Basic] section and set LC to 99. The checks
    // below prove that it does neither.
    ControllerInfo info{.manufacturer = QStringLiteral("Maker\n[Basic]\nLC=99"),
                        .model = QStringLiteral("M350"),
                        .hardwareVersion = QStringLiteral("V1.2"),
                        .firmwareVersion = QStringLiteral("V2.1.0.3"),
                        .nominalVoltage = QStringLiteral("48-52V"),
                        .maxCurrent = QStringLiteral("25Amps")};
    QStringList paths;
    // Each round has its own LC (20, 21, 22) and port, so a file that was overwritten or mixed up
    // with another shows in what is read back. The time stays the same, which forces save() to
    // find a free name.
    for (int i = 0; i < 3; ++i) {
        ProfileValues values;
        values.setProfileValue(bcBasic, 1, 20 + i); // LC
        const Backups::Saved saved = Backups::save(values, info, QStringLiteral("ttyUSB%1").arg(i), when);
        QCOMPARE(saved.removed, 0);
        paths << saved.path;
    }
    const QString base = Backups::folder() + QStringLiteral("/20261216-070503 M350 V2.1.0.3");
    QCOMPARE(paths, (QStringList{base + ".el", base + " 2.el", base + " 3.el"}));
    for (int i = 0; i < 3; ++i) {
        ProfileValues loaded;
        QVERIFY(loaded.load(paths[i]).empty());
        QCOMPARE(loaded.profileValue(bcBasic, 1), 20 + i);
        // Splitting at the line feed leaves the carriage return on each line, so the expected
        // texts end in \r.
        const QList<QByteArray> lines = readFile(paths[i]).split('\n');
        QCOMPARE(lines.at(0), QByteArray("; Backup of the controller on ttyUSB") + QByteArray::number(i) +
                                  ", 2026-12-16 07:05:03\r");
        // The line feed is stored as the four characters \x0a, which keeps the manufacturer on a
        // single comment line.
        QCOMPARE(lines.at(1), QByteArray("; Manufacturer: Maker\\x0a[Basic]\\x0aLC=99\r"));
        QCOMPARE(lines.at(2), QByteArray("; Model: M350\r"));
    }
    qunsetenv("XDG_DATA_HOME");
}

// Pruning goes by the files' times and never removes the backup just made,
// even when its time is the oldest (a clock that went back).
void TestProfileValues::pruningKeepsTheBackupJustMade()
{
    QTemporaryDir folder;
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        names << Backups::fileName(start.addDays(i), QStringLiteral("M350"), QStringLiteral("V2"));
        // A file must be open before its time can be set. Nothing is written to it, so closing
        // does not move the time again.
        QFile file(folder.filePath(names.last()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Times in the opposite order of the names.
        QVERIFY(file.setFileTime(start.addSecs(-60 * i), QFileDevice::FileModificationTime));
    }
    writeFile(folder.filePath(QStringLiteral("notes.el")), "mine");
    const QString made = folder.filePath(names[4]); // the oldest by its time
    // Three may stay, and the one just made takes one of those places. By time names[0] (8:00) and
    // names[1] (7:59) are the newest, so names[2] and names[3] go. names[4] (7:56) would be first
    // to go without its protection.
    QCOMPARE(Backups::prune(folder.path(), made, 3), 2);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
             (QStringList{names[0], names[1], names[4], QStringLiteral("notes.el")}));
}

void TestProfileValues::labelledBackupNames()
{
    const QDateTime when(QDate(2026, 12, 16), QTime(7, 5, 3));
    // Blanks around a label are dropped, and the blank and slash inside become underscores. That
    // keeps the label one word, which isBackupName() requires.
    const QString name = Backups::fileName(when, QStringLiteral("M350"), QStringLiteral("V2.1.0.3"),
                                           QStringLiteral(" FR 12/Ada "));
    QCOMPARE(name, QStringLiteral("20261216-070503 M350 V2.1.0.3 FR_12_Ada.el"));
    // Pruning counts labelled backups among the others.
    QVERIFY(Backups::isBackupName(name));
    // A label of nothing but blanks counts as none, and leaves no stray blank before the
    // extension.
    QCOMPARE(Backups::fileName(when, QStringLiteral("M350"), QStringLiteral("V2.1.0.3"), QStringLiteral("  ")),
             QStringLiteral("20261216-070503 M350 V2.1.0.3.el"));
}

// The real window needs a QApplication, which QTEST_MAIN creates when Qt Widgets is in use.
QTEST_MAIN(TestProfileValues)
#include "tst_profilevalues.moc"
