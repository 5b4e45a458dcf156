/*
 * Writes small INI-style profiles into a temporary folder, loads them through IniFile, and checks
 * the values read and the exact bytes written back. The data tables hold whole file contents as
 * raw bytes, because encoding, line ends and untouched lines are part of what is tested. Reading
 * goes from the file through load to value; writing adds setValue calls and save, then compares
 * the file and loads it again. The failure tests compare a snapshot of the folder from before the
 * save with one from after it. Each test or row makes its own folder, so nothing carries over
 * between them.
 */
#include "Errors.h"
#include "FileTesting.h"
#include "IniFile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Byte strings with embedded NULs keep their full length.
template <qsizetype N>
QByteArray raw(const char (&text)[N])
{
    // N counts the literal's closing NUL, which is not part of the content. Without an explicit
    // length, QByteArray would stop at the first NUL inside the text.
    return QByteArray(text, N - 1);
}

// The text as UTF-16 code units after a byte-order mark, unit by unit so
// that lone surrogates can be written too.
QByteArray utf16(const QString &text, bool littleEndian)
{
    // The mark is U+FEFF in the chosen byte order, FF FE for little endian and FE FF for big
    // endian.
    QByteArray bytes = littleEndian ? raw("\xFF\xFE") : raw("\xFE\xFF");
    for (QChar c : text) {
        // U+20AC splits into low byte AC and high byte 20, written as AC 20 in little endian and
        // 20 AC in big endian.
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

using Edits = QList<QStringList>; // each {section, key, value}

} // namespace

// Lets addColumn and QFETCH carry the optional in a data table.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace QTest {
// Prints an absent value as none, so a failure shows the difference between a missing key and an
// empty value. Qt Test releases the result with delete[], which is why the word is copied with
// qstrdup and not returned as a literal.
template <>
char *toString(const std::optional<QString> &value)
{
    return value ? QTest::toString(*value) : qstrdup("none");
}
} // namespace QTest

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void unreadablePathsLoadAsEmpty();
    void writing_data();
    void writing();
    void saveFailureLeavesDiskUnchanged_data();
    void saveFailureLeavesDiskUnchanged();
    void saveRecreatesVanishedFile();
    void largeFile();
};

// Each row gives a file, the section and key to look up, and the value expected. An empty optional
// means the key is not found, while an optional holding an empty string means it is there without
// a value.
void TestIniFile::reading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QString>>("expected");

    const std::optional<QString> none;
    const QString basic = QStringLiteral("Basic");
    const QString lc = QStringLiteral("LC");

    QTest::newRow("plain") << raw("[Basic]\r\nLC=5\r\n") << basic << lc << std::optional<QString>("5");
    // Names match without regard to letter case, and blanks and tabs are trimmed inside the
    // brackets, around the key and around the value.
    QTest::newRow("letter case and blanks around names and value")
        << raw("[ bAsIc ]\r\n\t lc \t=  5 \t\r\n") << "BASIC" << "Lc" << std::optional<QString>("5");
    // Trimming comes first and leaves \"\"5\"\" with two quotes on each side; one pair goes, so
    // \"5\" remains.
    QTest::newRow("one pair of double quotes removed")
        << raw("[Basic]\r\nLC= \"\"5\"\" \r\n") << basic << lc << std::optional<QString>("\"5\"");
    // Blanks are trimmed before the quotes are removed and not again afterwards, so quotes protect
    // blanks at the ends of a value.
    QTest::newRow("single quotes removed, blanks inside kept")
        << raw("[Basic]\r\nLC=' 5 '\r\n") << basic << lc << std::optional<QString>(" 5 ");
    QTest::newRow("mismatched quotes kept")
        << raw("[Basic]\r\nLC=\"5'\r\n") << basic << lc << std::optional<QString>("\"5'");
    // The one character is both first and last, so a check of the two ends alone would take it for
    // a pair. Removing quotes needs at least two characters.
    QTest::newRow("lone quote kept") << raw("[Basic]\r\nLC=\"\r\n") << basic << lc << std::optional<QString>("\"");
    QTest::newRow("only the first = splits")
        << raw("[Basic]\r\nLC=a=b\r\n") << basic << lc << std::optional<QString>("a=b");
    QTest::newRow("empty value is present") << raw("[Basic]\r\nLC=\r\n") << basic << lc << std::optional<QString>("");
    QTest::newRow("first of duplicate keys wins")
        << raw("[Basic]\r\nLC=1\r\nlc=2\r\n") << basic << lc << std::optional<QString>("1");
    // The lookup stays in the first [Basic] even though the key is missing there. The second
    // section does not serve as a fallback.
    QTest::newRow("only the first of duplicate sections is read")
        << raw("[Basic]\r\nWD=1\r\n[basic]\r\nLC=2\r\n") << basic << lc << none;
    QTest::newRow("line without = is not a key") << raw("[Basic]\r\nLC 5\r\n") << basic << lc << none;
    // A line with the right name but no = is passed over and does not hide the real key after it.
    QTest::newRow("line without = before the key")
        << raw("[Basic]\r\nLC\r\nLC=3\r\n") << basic << lc << std::optional<QString>("3");
    // Both ; and # start a comment, also after leading blanks.
    QTest::newRow("comment lines ignored")
        << raw("[Basic]\r\n;LC=1\r\n  # LC=2\r\nLC=3\r\n") << basic << lc << std::optional<QString>("3");
    QTest::newRow("key before any section ignored") << raw("LC=1\r\n[Basic]\r\n") << basic << lc << none;
    QTest::newRow("missing section") << raw("[Throttle Handle]\r\nLC=1\r\n") << basic << lc << none;
    QTest::newRow("same key in another section: first")
        << raw("[Pedal Assist]\r\nDA=1\r\n[Throttle Handle]\r\nDA=2\r\n") << "Pedal Assist" << "DA"
        << std::optional<QString>("1");
    QTest::newRow("same key in another section: second")
        << raw("[Pedal Assist]\r\nDA=1\r\n[Throttle Handle]\r\nDA=2\r\n") << "Throttle Handle" << "DA"
        << std::optional<QString>("2");
    // The header ends in a lone CR, the next line in LF and the last in nothing. Were the CR not a
    // line end, LC=4 would be part of the header line.
    QTest::newRow("LF, lone CR and no final line end")
        << raw("[Basic]\rLC=4\nWD=3") << basic << "WD" << std::optional<QString>("3");
    // The missing bracket is tolerated and the rest of the line is the name.
    QTest::newRow("header without closing bracket")
        << raw("[Basic\r\nLC=5\r\n") << basic << lc << std::optional<QString>("5");
    // 0xA0 is a no-break space in Latin-1, which a Unicode-aware trim would remove. The bytes C3
    // A0 come back as two characters, since 8-bit text is read byte by byte even where it would be
    // valid UTF-8.
    QTest::newRow("non-ASCII bytes kept, only blank and tab trimmed")
        << raw("[Basic]\r\nName=\xA0voil\xC3\xA0 \r\n") << basic << "Name"
        << std::optional<QString>(QString::fromLatin1("\xA0voil\xC3\xA0"));
    // E9 and C9 are the small and capital form of one letter in Latin-1, yet they count as
    // different keys.
    QTest::newRow("non-ASCII letters do not fold")
        << raw("[Basic]\r\n\xE9=1\r\n") << basic << QString::fromLatin1("\xC9") << none;
    // If the mark stayed in the text, the first line would not begin with a bracket and the
    // section would be lost.
    QTest::newRow("UTF-8 byte-order mark skipped")
        << raw("\xEF\xBB\xBF[Basic]\r\nLC=5\r\n") << basic << lc << std::optional<QString>("5");
    // The euro sign does not fit in Latin-1, so this row fails if UTF-16 text is narrowed to
    // single bytes.
    QTest::newRow("UTF-16 LE") << utf16(QStringLiteral("[Basic]\r\nName = \u20AC\r\n"), true) << basic << "Name"
                               << std::optional<QString>(QStringLiteral("\u20AC"));
    QTest::newRow("UTF-16 BE") << utf16(QStringLiteral("[Basic]\r\nName = \u20AC\r\n"), false) << basic << "Name"
                               << std::optional<QString>(QStringLiteral("\u20AC"));
    // The extra byte is the character 5. Taken as a unit of its own it would turn the value into
    // 55; half a unit is left out of the text.
    QTest::newRow("UTF-16 with an odd trailing byte")
        << utf16(QStringLiteral("[Basic]\r\nLC=5"), true) + raw("\x35") << basic << lc << std::optional<QString>("5");
    QTest::newRow("UTF-16 mark only") << raw("\xFF\xFE") << basic << lc << none;
    // mid(2) cuts off the mark, so the encoding has to be recognised from the text itself.
    QTest::newRow("UTF-16 LE without a mark") << utf16(QStringLiteral("[Basic]\r\nLC=5\r\n"), true).mid(2) << basic
                                              << lc << std::optional<QString>("5");
    // The counterpart of the row above: a few zero bytes must not make 8-bit text pass for UTF-16.
    QTest::newRow("stray zero bytes in 8-bit text")
        << raw("[Basic]\r\nLC=5\r\n;\0\0\r\n") << basic << lc << std::optional<QString>("5");
    QTest::newRow("empty file") << QByteArray() << basic << lc << none;
    // The first line starts with control bytes and so is no header; if it were, the second [Basic]
    // would be a duplicate and LC would not be found. The NUL after the closing bracket does no
    // harm, and the value keeps both of its control characters.
    QTest::newRow("control bytes and NULs")
        << raw("\0\x01[Basic]\0\r\n[Basic]\0\r\nLC=\x01\0\r\n") << basic << lc
        << std::optional<QString>(QString(QChar(1)) + QChar(0));
}

void TestIniFile::reading()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(std::optional<QString>, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("profile.el"));
    writeFile(path, content);

    QCOMPARE(IniFile::load(path).value(section, key), expected);
}

// Loading does not report a failure. A path that cannot be read gives the same object as an empty
// file, and that object can still be edited.
void TestIniFile::unreadablePathsLoadAsEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The second path is the temporary folder itself, which exists but is not a file.
    QStringList paths { dir.filePath(QStringLiteral("missing.el")), dir.path() };
#ifdef Q_OS_UNIX
    // Opening a pipe with no writer would block for ever.
    paths << dir.filePath(QStringLiteral("pipe.el"));
    QCOMPARE(mkfifo(QFile::encodeName(paths.last()).constData(), 0600), 0);
#endif
    for (const QString &path : std::as_const(paths)) {
        IniFile ini = IniFile::load(path);
        QCOMPARE(ini.value(QStringLiteral("Basic"), QStringLiteral("LC")), std::nullopt);
        QCOMPARE(ini.serialize(), QByteArray());
        ini.setValue(QStringLiteral("Basic"), QStringLiteral("LC"), QStringLiteral("7"));
        // The new section gets no blank line before it because nothing precedes it.
        QCOMPARE(ini.serialize(), raw("[Basic]\r\nLC=7\r\n"));
    }
}

// Each row applies its edits in order and gives the complete file expected afterwards. Lines that
// are not edited must keep their text byte for byte; only their line ends may change.
void TestIniFile::writing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Edits>("edits");
    QTest::addColumn<QByteArray>("expected");

    // The blanks around = and at the end of the foreign line stay, which shows that untouched
    // lines are not reformatted.
    QTest::newRow("value replaced, comment and foreign section kept")
        << raw("; my bike\r\n[Basic]\r\nLC=5\r\nWD=10\r\n\r\n[Mine]\r\nX = keep me \r\n")
        << Edits { { "Basic", "LC", "7" } }
        << raw("; my bike\r\n[Basic]\r\nLC=7\r\nWD=10\r\n\r\n[Mine]\r\nX = keep me \r\n");
    // A new key goes after the comment that closes the section but before the blank line, so the
    // gap between the sections remains.
    QTest::newRow("key added after last non-blank line, before next section")
        << raw("[Basic]\r\nLC=5\r\n; about PAS\r\n\r\n[Pedal Assist]\r\nPT=1\r\n")
        << Edits { { "Basic", "SMS", "10" }, { "Pedal Assist", "DA", "3" } }
        << raw("[Basic]\r\nLC=5\r\n; about PAS\r\nSMS=10\r\n\r\n[Pedal Assist]\r\nPT=1\r\nDA=3\r\n");
    // The second key has to go after the first new one, not straight after LC, for the order of
    // the calls to show in the file.
    QTest::newRow("keys added in order before trailing blank lines")
        << raw("[Basic]\r\nLC=5\r\n\r\n\r\n") << Edits { { "Basic", "SMS", "10" }, { "Basic", "WD", "3" } }
        << raw("[Basic]\r\nLC=5\r\nSMS=10\r\nWD=3\r\n\r\n\r\n");
    QTest::newRow("key added to a section with only its header")
        << raw("[Basic]\r\n[Throttle Handle]\r\n") << Edits { { "Basic", "LC", "1" } }
        << raw("[Basic]\r\nLC=1\r\n[Throttle Handle]\r\n");
    // The first edit creates the section with a blank line before it, and the second must find
    // that section and not create another.
    QTest::newRow("missing section added at the end")
        << raw("[Basic]\r\nLC=5\r\n") << Edits { { "Throttle Handle", "SV", "11" }, { "Throttle Handle", "EV", "25" } }
        << raw("[Basic]\r\nLC=5\r\n\r\n[Throttle Handle]\r\nSV=11\r\nEV=25\r\n");
    // The third edit returns to a section created earlier. WD goes after LC=1 and before the blank
    // line that was added for [Pedal Assist].
    QTest::newRow("sections created in an empty file keep their keys together")
        << QByteArray() << Edits { { "Basic", "LC", "1" }, { "Pedal Assist", "PT", "0" }, { "Basic", "WD", "10" } }
        << raw("[Basic]\r\nLC=1\r\nWD=10\r\n\r\n[Pedal Assist]\r\nPT=0\r\n");
    // The file already ends in a blank line, which serves as the separator.
    QTest::newRow("no second blank line before an added section")
        << raw("[Basic]\r\nLC=5\r\n\r\n") << Edits { { "Pedal Assist", "PT", "2" } }
        << raw("[Basic]\r\nLC=5\r\n\r\n[Pedal Assist]\r\nPT=2\r\n");
    // The line is rebuilt as key=value. The file's spelling lc wins over the caller's LC, the
    // blanks and quotes go, and the header stays as it was.
    QTest::newRow("letter case ignored, key spelling kept, blanks and quotes replaced")
        << raw("[ basic ]\r\n  lc = \"5\" \r\n") << Edits { { "Basic", "LC", "7" } }
        << raw("[ basic ]\r\nlc=7\r\n");
    // Writing chooses the same entries as reading does. The first k changes and k=2 stays; j is
    // added to the first section although the second already has one.
    QTest::newRow("first of duplicate sections and keys written")
        << raw("[A]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\nj=4\r\n") << Edits { { "A", "k", "9" }, { "A", "j", "5" } }
        << raw("[A]\r\nk=9\r\nk=2\r\nj=5\r\n[a]\r\nk=3\r\nj=4\r\n");
    // Keys added in memory are found again like those from the file, without regard to letter
    // case. X replaces the value of x, and the spelling of the first call stays.
    QTest::newRow("added key set again is replaced, not repeated")
        << raw("[A]\r\n") << Edits { { "A", "k", "1" }, { "A", "k", "2" }, { "A", "x", "0" }, { "a", "X", "3" } }
        << raw("[A]\r\nk=2\r\nx=3\r\n");
    // Line ends are made uniform on untouched lines too, and an unterminated last line gets one.
    // The empty line stays a single empty line.
    QTest::newRow("LF, lone CR and missing final line end become CR LF")
        << raw("[A]\nk=1\rj=2\r\n\nz=3") << Edits { { "A", "k", "5" } } << raw("[A]\r\nk=5\r\nj=2\r\n\r\nz=3\r\n");
    QTest::newRow("key added after an unterminated last line")
        << raw("[A]\r\nk=1") << Edits { { "A", "j", "2" } } << raw("[A]\r\nk=1\r\nj=2\r\n");
    // The file mixes UTF-8 sequences with single bytes such as FF, which is never valid in UTF-8.
    // Decoding and encoding it again as UTF-8 would damage them.
    QTest::newRow("Latin-1 and UTF-8 bytes untouched")
        << raw("[Basic]\r\n; caf\xC3\xA9\r\nName=voil\xC3\xA0\xA0\r\n\xE9t\xE9=\xFF\r\nLC=5\r\n")
        << Edits { { "Basic", "LC", "6" }, { "Basic", "SMS", "1" } }
        << raw("[Basic]\r\n; caf\xC3\xA9\r\nName=voil\xC3\xA0\xA0\r\n\xE9t\xE9=\xFF\r\nLC=6\r\nSMS=1\r\n");
    QTest::newRow("UTF-8 byte-order mark kept") << raw("\xEF\xBB\xBF[Basic]\r\nLC=5\r\n")
                                                << Edits { { "Basic", "LC", "6" } }
                                                << raw("\xEF\xBB\xBF[Basic]\r\nLC=6\r\n");
    // The whole value goes, including the NUL and the x after it. The line of NULs stays and does
    // not end the reading, since WD behind it is still found and changed.
    QTest::newRow("NUL bytes kept") << raw("[Basic]\r\nLC=5\0x\r\n\0\0\r\nWD=1\r\n")
                                    << Edits { { "Basic", "LC", "7" }, { "Basic", "WD", "2" } }
                                    << raw("[Basic]\r\nLC=7\r\n\0\0\r\nWD=2\r\n");
    for (const bool le : { true, false }) {
        QTest::newRow(le ? "UTF-16 LE stays UTF-16 LE" : "UTF-16 BE stays UTF-16 BE")
            << utf16(QStringLiteral("[Basic]\r\n; \u00E9\u20AC\nLC=5\r\n"), le)
            << Edits { { "Basic", "LC", "7" }, { "Throttle Handle", "SV", "11" } }
            << utf16(QStringLiteral("[Basic]\r\n; \u00E9\u20AC\r\nLC=7\r\n\r\n[Throttle Handle]\r\nSV=11\r\n"), le);
    }
    // A surrogate without its partner is not a valid character, so a detour through UTF-8 would
    // lose it. The odd last byte is half a unit and has to come back at the very end of the file.
    const QString loneSurrogate(QChar(0xD800));
    QTest::newRow("UTF-16 lone surrogate and odd trailing byte kept")
        << utf16(QStringLiteral("[A]\r\nk=1\r\n; ") + loneSurrogate + QStringLiteral("\r\n"), true) + raw("\x41")
        << Edits { { "A", "k", "2" } }
        << utf16(QStringLiteral("[A]\r\nk=2\r\n; ") + loneSurrogate + QStringLiteral("\r\n"), true) + raw("\x41");
}

void TestIniFile::writing()
{
    QFETCH(QByteArray, content);
    QFETCH(Edits, edits);
    QFETCH(QByteArray, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("profile.el"));
    writeFile(path, content);

    IniFile ini = IniFile::load(path);
    for (const QStringList &edit : edits)
        ini.setValue(edit[0], edit[1], edit[2]);
    ini.save(path);

    QCOMPARE(readFile(path), expected);
    // A temporary file left behind by save would show up here as a second name.
    QCOMPARE(snapshot(dir.path()).keys(), QStringList { QStringLiteral("profile.el") });
    // What was written reads back as the last value set for each key.
    const IniFile reread = IniFile::load(path);
    // A key can be set more than once in a row's edits, so the file is compared with what the
    // object now holds and not with the edit's own value.
    for (const QStringList &edit : edits)
        QCOMPARE(reread.value(edit[0], edit[1]), ini.value(edit[0], edit[1]));
    // Nothing follows the last edit, so its value can be checked literally. This needs each row to
    // have at least one edit.
    QCOMPARE(reread.value(edits.last()[0], edits.last()[1]), std::optional<QString>(edits.last()[2]));
}

void TestIniFile::saveFailureLeavesDiskUnchanged_data()
{
    // Tests usually run as root, who writes read-only files and folders
    // anyway; the other cases fail for every user.
    QTest::addColumn<QString>("target");
    // Tells the test to take away write permission before saving.
    QTest::addColumn<bool>("readOnlyFile");

    QTest::newRow("folder does not exist") << QStringLiteral("missing/profile.el") << false;
    QTest::newRow("target is a folder") << QStringLiteral("folder") << false;
    QTest::newRow("path goes through a file") << QStringLiteral("old.el/profile.el") << false;
    // A name at the file system's limit exists, yet no temporary file can be
    // made beside it under a longer name.
    QTest::newRow("no room for a temporary name") << QString(252, QLatin1Char('n')) + QStringLiteral(".el") << false;
    QTest::newRow("read-only file") << QStringLiteral("readonly.el") << true;
}

void TestIniFile::saveFailureLeavesDiskUnchanged()
{
    QFETCH(QString, target);
    QFETCH(bool, readOnlyFile);
    // Root passes permission checks, so the row would prove nothing here. It is handed to
    // rerunUnprivileged, and the rest of this function does not run in this process.
    if (readOnlyFile && runsAsRoot()) {
        rerunUnprivileged();
        return;
    }

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    writeFile(dir.filePath(QStringLiteral("folder/inside.el")), raw("[Basic]\r\nLC=1\r\n"));
    writeFile(dir.filePath(QStringLiteral("old.el")), raw("[Basic]\r\nLC=2\r\n"));
    const QString path = dir.filePath(target);
    // Creates the target where that is possible, which covers the long name and the read-only
    // file. The other rows name an existing folder or have no folder as parent. The long name is
    // 252 + 3 = 255 characters, the usual limit for a file name on Linux.
    if (!QFileInfo::exists(path) && QFileInfo(QFileInfo(path).path()).isDir())
        writeFile(path, raw("[Basic]\r\nLC=3\r\n"));
    if (readOnlyFile) {
        // Renaming a new file over this one would need write access to the folder only, so save
        // has to refuse a read-only target explicitly.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        // Some accounts can write in spite of the permission bits, and for them the save would
        // rightly succeed.
        if (QFileInfo(path).isWritable())
            QSKIP("this user may write read-only files");
    }
    // Taken after the whole setup and before load, so that a difference can only come from
    // IniFile.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    IniFile ini = IniFile::load(path);
    ini.setValue(QStringLiteral("Basic"), QStringLiteral("LC"), QStringLiteral("9"));
    // Stays empty if save does not throw, and the comparison below then fails.
    QString error;
    try {
        ini.save(path);
    } catch (const FileError &e) {
        error = e.text();
    }
    // Whatever the cause, the message is the same and names the full path.
    QCOMPARE(error, QStringLiteral("Unable to write to ") + path);
    QCOMPARE(snapshot(dir.path()), before);
}

// The object holds the whole file in memory, comments included, so save can write it all again
// without the original.
void TestIniFile::saveRecreatesVanishedFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("profile.el"));
    writeFile(path, raw("[Basic]\r\nLC=5\r\n; mine\r\n"));

    IniFile ini = IniFile::load(path);
    QVERIFY(QFile::remove(path));
    ini.setValue(QStringLiteral("Basic"), QStringLiteral("LC"), QStringLiteral("6"));
    ini.save(path);

    QCOMPARE(readFile(path), raw("[Basic]\r\nLC=6\r\n; mine\r\n"));
}

void TestIniFile::largeFile()
{
    // About 5 MB: a long run of short lines, a very long line, then the
    // section that is edited.
    QByteArray head = "[Basic]\r\nLC=5\r\n";
    // These lines come to a little over 3 MB and the long line below adds 2 MiB; neither part
    // alone would pass the size check.
    for (int i = 0; i < 150000; ++i)
        head += "; padding line " + QByteArray::number(i) + "\r\n";
    // Reading lines through a buffer of fixed size would cut this one.
    head += "Long=" + QByteArray(2 * 1024 * 1024, 'x') + "\r\n";
    const QByteArray tail = "[Throttle Handle]\r\nSV=11\r\n";

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.el"));
    writeFile(path, head + tail);
    // Makes sure the file is still large if someone changes the numbers above.
    QVERIFY(QFileInfo(path).size() > 4 * 1024 * 1024);

    IniFile ini = IniFile::load(path);
    QCOMPARE(ini.value(QStringLiteral("Throttle Handle"), QStringLiteral("SV")), std::optional<QString>("11"));
    ini.setValue(QStringLiteral("Throttle Handle"), QStringLiteral("SV"), QStringLiteral("12"));
    // The later section is edited first, so this insertion moves lines that have already been
    // changed.
    ini.setValue(QStringLiteral("Basic"), QStringLiteral("SMS"), QStringLiteral("10"));

    // SMS belongs after the long line, the last one of [Basic], and no blank line is added because
    // the section had none.
    QCOMPARE(ini.serialize(), head + "SMS=10\r\n[Throttle Handle]\r\nSV=12\r\n");
}

// The tests need files but no window, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
