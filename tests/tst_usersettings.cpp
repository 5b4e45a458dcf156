// One settings file for both programs: what an earlier version kept in a file
// of its own (the journal's label, operator and place) comes over once, beside
// what the shared file already holds.

#include "JournalSettings.h"
#include "Language.h"
#include "UserSettings.h"

#include <QtTest>

class TestUserSettings : public QObject {
    Q_OBJECT

private slots:
    void earlierFileIsBroughtOverOnce();
};

void TestUserSettings::earlierFileIsBroughtOverOnce()
{
    {
        QSettings earlier(QSettings::UserScope, QStringLiteral("Unknown Organization"),
                          QStringLiteral("torvik-programmer"));
        earlier.setValue("journal/operator", "Ada");
        earlier.setValue("journal/label", "FR 77");
        // Chosen in the shared file since: that one holds.
        earlier.setValue("ui/language", "fr");
        QSettings shared(QSettings::UserScope, QStringLiteral("torvik-programmer"), QStringLiteral("torvik-programmer"));
        shared.setValue("ui/language", "de");
    }
    QCOMPARE(JournalSettings::operatorName(), QStringLiteral("Ada"));
    QCOMPARE(JournalSettings::label(), QStringLiteral("FR 77"));
    QCOMPARE(Language::remembered(), QStringLiteral("de"));

    // The shared file is where they live now, for both programs.
    QSettings shared(QSettings::UserScope, QStringLiteral("torvik-programmer"), QStringLiteral("torvik-programmer"));
    QVERIFY2(shared.fileName().endsWith("torvik-programmer/torvik-programmer.conf"), qPrintable(shared.fileName()));
    QCOMPARE(shared.value("journal/operator").toString(), QStringLiteral("Ada"));
    // A change is made there and not undone by the earlier file.
    JournalSettings::setOperatorName("Bo");
    QCOMPARE(UserSettings::open()->value("journal/operator").toString(), QStringLiteral("Bo"));
    QCOMPARE(JournalSettings::operatorName(), QStringLiteral("Bo"));
}

QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
