// Where the Windows build keeps the user's files, and that the names it makes
// are names Windows takes. Runs in a Wine prefix of its own, whose user
// folders are this test's alone.
#include "Backups.h"
#include "Journal.h"
#include "ProfileValues.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

class TestWinFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dataUnderAppData();
    void backupNamesWindowsTakes_data();
    void backupNamesWindowsTakes();
    void noPostgreSqlJournal();
};

void TestWinFiles::initTestCase()
{
    // As both programs name themselves.
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
}

void TestWinFiles::dataUnderAppData()
{
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY(!appData.isEmpty());
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), appData + "/torvik-programmer");
    QCOMPARE(Backups::folder(), appData + "/torvik-programmer/backups");
    QCOMPARE(JournalLocation::standard().file, appData + "/torvik-programmer/journal.sqlite");
}

// A controller's texts and a label may hold anything; the backup's name
// holds none of the characters Windows refuses, no ':' in its time, and
// never starts with a device name such as CON.
void TestWinFiles::backupNamesWindowsTakes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("label");

    QTest::newRow("plain") << "M350"
                           << "V2.1.0.3"
                           << "";
    QTest::newRow("device names") << "CON"
                                  << "NUL"
                                  << "COM1";
    QTest::newRow("refused characters") << "<>:\""
                                        << "/\\|?*"
                                        << "a:b<c>d";
    QTest::newRow("control characters and dots") << QString("\t\x01.") << ".."
                                                 << " . ";
}

void TestWinFiles::backupNamesWindowsTakes()
{
    QFETCH(QString, model);
    QFETCH(QString, firmware);
    QFETCH(QString, label);

    ControllerInfo info{.manufacturer = "TRVK",
                        .model = model,
                        .hardwareVersion = "V1.0",
                        .firmwareVersion = firmware,
                        .nominalVoltage = "48-52V",
                        .maxCurrent = "25Amps"};
    ProfileValues values;
    values.setProfileValue(bcBasic, 1, 30); // LC
    const QDateTime when(QDate(2026, 12, 16), QTime(7, 5, 3));
    const Backups::Saved saved = Backups::save(values, info, "COM5", when, label);

    const QString name = QFileInfo(saved.path).fileName();
    QVERIFY2(name.startsWith("20261216-070503 "), qPrintable(name));
    for (const QChar c : name)
        QVERIFY2(c >= u' ' && !QStringLiteral("<>:\"/\\|?*").contains(c), qPrintable(name));
    QCOMPARE(QFileInfo(saved.path).absolutePath(), Backups::folder());
    QVERIFY(QFileInfo(saved.path).isFile());
    QVERIFY(QDir(Backups::folder()).entryList(QDir::Files).contains(name));

    // Read back, with CR LF line ends as on every system.
    ProfileValues loaded;
    QVERIFY(loaded.load(saved.path).empty());
    QCOMPARE(loaded.profileValue(bcBasic, 1), 30);
    QFile file(saved.path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
}

void TestWinFiles::noPostgreSqlJournal()
{
    const JournalLocation location = JournalLocation::parse("postgresql://shop@localhost/torvik");
    Journal journal(location);
    try {
        journal.jobs();
        QFAIL("a PostgreSQL journal opened");
    } catch (const JournalError &error) {
        QVERIFY2(error.text().contains("this Windows build has no PostgreSQL driver; give a SQLite file instead"),
                 qPrintable(error.text()));
    }
}

QTEST_GUILESS_MAIN(TestWinFiles)
#include "tst_winfiles.moc"
