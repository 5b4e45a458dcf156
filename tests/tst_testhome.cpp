// The tests never depend on the user: a test program started from a home in
// which the user chose a battery pack and a region, German, a file dialog's
// history and a remembered journal passes all the same, and leaves every file
// of that home as it was.

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>

namespace {

void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(contents), contents.size());
}

// Every file under a folder with a hash of its contents.
QStringList contents(const QString &folder)
{
    QStringList result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        result << QDir(folder).relativeFilePath(path) + u' '
                      + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    result.sort();
    return result;
}

} // namespace

class TestTestHome : public QObject {
    Q_OBJECT

private slots:
    void testsIgnoreTheUsersChoices_data();
    void testsIgnoreTheUsersChoices();
};

void TestTestHome::testsIgnoreTheUsersChoices_data()
{
    QTest::addColumn<QString>("test");
    // Reads the pack and region the checks take.
    QTest::newRow("tst_diagnosis") << "tst_diagnosis";
    // Writes the file dialogs' history.
    QTest::newRow("tst_filedialogs") << "tst_filedialogs";
}

void TestTestHome::testsIgnoreTheUsersChoices()
{
    QFETCH(QString, test);
    QTemporaryDir user;
    QVERIFY(user.isValid());
    const QByteArray choices = "[checks]\npack=14S-li-ion\nregion=eu\n[ui]\nlanguage=de\n";
    const QByteArray journal = "[journal]\noperator=Earlier Script\nlocation=postgresql://nowhere.invalid/journal\n";
    const QByteArray dialogs = "[FileDialog]\nhistory=file:///nowhere\nlastVisited=file:///nowhere\n";
    for (const QString &config : {QStringLiteral(".config"), QStringLiteral(".qttest/config")}) {
        writeFile(user.filePath(config + "/torvik-programmer/torvik-programmer.conf"), choices);
        writeFile(user.filePath(config + "/Unknown Organization/torvik-programmer.conf"), journal);
        writeFile(user.filePath(config + "/QtProject.conf"), dialogs);
    }
    const QStringList before = contents(user.path());

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", user.path());
    env.insert("XDG_CONFIG_HOME", user.filePath(".config"));
    env.insert("XDG_DATA_HOME", user.filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", user.filePath(".cache"));
    env.insert("LANG", "de_DE.UTF-8");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationDirPath() + u'/' + test, QStringList{});
    QVERIFY2(child.waitForFinished(280000), qPrintable(test + " did not end"));
    const QByteArray output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.right(4000).constData());
    QCOMPARE(contents(user.path()), before);
}

QTEST_GUILESS_MAIN(TestTestHome)
#include "tst_testhome.moc"
