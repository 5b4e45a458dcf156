// Which manual Help File hands to the desktop for the program's language:
// the German one for German while it is a real file, otherwise English.
// Where the user's profiles live when the program runs from a build tree.

#include "AppPaths.h"
#include "FileKinds.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestAppPaths : public QObject {
    Q_OBJECT
private slots:
    void helpPdfFollowsLanguage_data();
    void helpPdfFollowsLanguage();
    void helpPdfIsEnglishByDefault();
    void buildTreeKeepsProfilesWithTheUser_data();
    void buildTreeKeepsProfilesWithTheUser();
};

void TestAppPaths::helpPdfFollowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("germanKind"); // of bin/help-de.pdf
    QTest::addColumn<QString>("expected");   // relative to the program's folder

    QTest::newRow("English") << "en" << "file" << "bin/help.pdf";
    QTest::newRow("English with territory") << "en_US" << "file" << "bin/help.pdf";
    QTest::newRow("C locale") << "C" << "file" << "bin/help.pdf";
    QTest::newRow("no language") << "" << "file" << "bin/help.pdf";
    QTest::newRow("untranslated language") << "bn_BD" << "file" << "bin/help.pdf";
    QTest::newRow("German") << "de" << "file" << "bin/help-de.pdf";
    QTest::newRow("German of Germany") << "de_DE" << "file" << "bin/help-de.pdf";
    // The tag may be split by a hyphen or an underscore and written in either case; the leading
    // language part decides.
    QTest::newRow("German of Austria, BCP 47") << "de-AT" << "file" << "bin/help-de.pdf";
    QTest::newRow("German in capitals") << "DE_ch" << "file" << "bin/help-de.pdf";
    QTest::newRow("German without its manual") << "de" << "none" << "bin/help.pdf";
    QTest::newRow("German manual is a folder") << "de" << "folder" << "bin/help.pdf";
#ifdef Q_OS_UNIX
    QTest::newRow("German manual is a link") << "de" << "link" << "bin/help-de.pdf";
    // A pipe or a device has the right name but is refused, while the link above is accepted under
    // its own path.
    QTest::newRow("German manual is a pipe") << "de" << "pipe" << "bin/help.pdf";
    QTest::newRow("German manual is a device") << "de" << "device" << "bin/help.pdf";
#endif
}

void TestAppPaths::helpPdfFollowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, germanKind);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    // Both entries are declared after the temporary folder, so they are destroyed before it
    // removes itself.
    const PlacedEntry english(dir.filePath(QStringLiteral("bin/help.pdf")), QStringLiteral("file"), "%PDF-1.4\n");
    const PlacedEntry german(dir.filePath(QStringLiteral("bin/help-de.pdf")), germanKind, "%PDF-1.4\n");
    QVERIFY(english.isValid() && german.isValid());

    const AppPaths paths(dir.path());
    QCOMPARE(paths.helpPdf(language), dir.filePath(expected));
    // Opening a pipe that has no writer can block, so the German entry has to be judged without
    // opening it.
    QVERIFY(!german.pipeWasOpened());
}

// Callers that name no language keep the English manual, even beside a
// German one.
void TestAppPaths::helpPdfIsEnglishByDefault()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    // No English manual is placed here, yet its path is still expected.
    const PlacedEntry german(dir.filePath(QStringLiteral("bin/help-de.pdf")), QStringLiteral("file"), "%PDF-1.4\n");
    QVERIFY(german.isValid());
    QCOMPARE(AppPaths(dir.path()).helpPdf(), dir.filePath(QStringLiteral("bin/help.pdf")));
}

void TestAppPaths::buildTreeKeepsProfilesWithTheUser_data()
{
    QTest::addColumn<QString>("marker"); // "self", "elsewhere" or none
    QTest::addColumn<bool>("own");
    QTest::newRow("a build's program folder") << "self" << true;
    QTest::newRow("a build's folder copied elsewhere") << "elsewhere" << false;
    QTest::newRow("a program folder") << "" << false;
}

// A build rewrites its shipped default profile and goes with its folder:
// the dialogs open in the user's own folder and a default profile saved
// there is loaded first. A copy of the folder is a program folder as any.
void TestAppPaths::buildTreeKeepsProfilesWithTheUser()
{
    QFETCH(QString, marker);
    QFETCH(bool, own);
    QTemporaryDir dir;
    QTemporaryDir other;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("profiles")));
    if (!marker.isEmpty()) {
        QFile file(dir.filePath(AppPaths::BuildTreeMarker));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((marker == "self" ? dir.path() : other.path()).toUtf8() + '\n');
    }
    const AppPaths paths(dir.path());
    const QString beside = dir.filePath(QStringLiteral("profiles"));
    QCOMPARE(paths.isBuildTree(), own);
    QCOMPARE(paths.profileDialogFolder(), own ? AppPaths::userProfilesFolder() : beside);
    QCOMPARE(paths.defaultProfiles().first(),
             (own ? AppPaths::userProfilesFolder() : beside) + QStringLiteral("/defaultprofile.el"));
    QCOMPARE(paths.defaultProfiles().last(), beside + QStringLiteral("/defaultprofile.el"));
}

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
