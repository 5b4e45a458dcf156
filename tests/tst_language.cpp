// The program's language: which one the loader chooses (--lang, the Help
// menu's remembered choice, the system's languages), the window in German
// and in English, and both programs' --help in child processes under the
// locales a user may have.

#include "CliHarness.h"
#include "Language.h"
#include "ListField.h"
#include "RecordingComm.h"
#include "TestWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// TORVIK_APP_DIR has to expand to a string literal: it is joined to the file name at compile time,
// so a folder worked out at run time would not compile here.
const QString CliPath = QStringLiteral(TORVIK_APP_DIR "/torvik-cli");
const QString ProgramPath = QStringLiteral(TORVIK_APP_DIR "/torvik-programmer");

// Every visible text of the window and its children, by object name.
QMap<QString, QString> windowTexts(const QWidget &window)
{
    QMap<QString, QString> texts;
    // The search goes through all levels of children but does not return the window itself, so the
    // window's title is not in the map.
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QString name = w->objectName();
        // The name is the key. Unnamed widgets would share the empty key and overwrite one
        // another.
        if (name.isEmpty())
            continue;
        // QAbstractButton also covers check boxes and radio buttons. Texts of other widgets, such
        // as list entries, are not collected.
        if (auto *label = qobject_cast<QLabel *>(w))
            texts.insert(name, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts.insert(name, button->text());
        // The suffix gives the tool tip its own entry beside the widget's text: btnBasRead and
        // btnBasRead.toolTip.
        if (!w->toolTip().isEmpty())
            texts.insert(name + QStringLiteral(".toolTip"), w->toolTip());
    }
    // A tab's title belongs to the tab widget and not to the page, so the loop above misses it.
    // The keys count from zero: tab0, tab1.
    if (auto *tabs = window.findChild<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            texts.insert(QStringLiteral("tab%1").arg(i), tabs->tabText(i));
    return texts;
}

// Runs a program with LANG set to `locale` (nothing else choosing a
// language) and the private `home`, where no choice is remembered.
CliRun runIn(const QTemporaryDir &home, const QString &program, const QString &locale, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These variables take precedence over LANG. If the machine running the tests had one set, the
    // locale under test would have no effect.
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), locale);
    env.insert(QStringLiteral("HOME"), home.path());
    // initTestCase() changes XDG_CONFIG_HOME in this process and the child would inherit it.
    // Without this line the child would see the test's own remembered choice.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    // The window program needs a platform plugin even for --help; offscreen lets it run on
    // machines without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    return finishCli(process);
}

} // namespace

// Qt Test runs the slots in the order declared, feeds each test from the slot of the same name
// ending in _data, and calls cleanup() after each row. The tests share two things that outlive a
// window: the language installed in this process and the choice remembered in the settings. A test
// that needs another state sets it itself, before it builds a window or asks for a choice.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pick_data();
    void pick();
    void choose_data();
    void choose();
    void withoutLangOption();
    void helpMenuRemembersForNextStart();
    void windowInGerman();
    void unknownLanguageKeepsEnglish();
    void helpInLocale_data();
    void helpInLocale();
    void cliMessages_data();
    void cliMessages();

private:
    // Holds the settings for the whole run; the folder is deleted along with the test object.
    QTemporaryDir m_config;
};

void TestLanguage::initTestCase()
{
    QVERIFY(m_config.isValid());
    // The remembered choice lives in the user's settings: a private folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    QVERIFY(Language::remembered().isEmpty());
    // English is not listed, since it needs no translation. Adding a language fails here first,
    // and then the rows of pick_data() that count on a language being untranslated need a look.
    QCOMPARE(Language::available(), QStringList{QStringLiteral("de")});
}

// A failed check returns from its test at once, so the reset is done here and not at the end of
// the tests. The result of install() is ignored because it is false for English, as
// unknownLanguageKeepsEnglish() shows.
void TestLanguage::cleanup()
{
    Language::install(QStringLiteral("en"));
    Language::remember(QString());
}

void TestLanguage::pick_data()
{
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("Austrian German") << QStringList{"de-AT"} << "de";
    // The form found in environment variables, with an underscore and an encoding, is accepted as
    // well as the form with a hyphen.
    QTest::newRow("locale name") << QStringList{"de_CH.UTF-8"} << "de";
    // The order of the list decides: English comes first and wins, although a translation exists
    // for the second entry.
    QTest::newRow("English first") << QStringList{"en-US", "de-DE"} << "en";
    // An untranslated language is skipped and does not end the search: fr-FR and fr match nothing,
    // then de-DE gives de.
    QTest::newRow("untranslated, then German") << QStringList{"fr-FR", "fr", "de-DE"} << "de";
    QTest::newRow("untranslated only") << QStringList{"bn-BD", "bn"} << "en";
    QTest::newRow("C") << QStringList{"C"} << "en";
    QTest::newRow("none") << QStringList{} << "en";
}

void TestLanguage::pick()
{
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(Language::pick(uiLanguages), expected);
}

void TestLanguage::choose_data()
{
    // Each row has a --lang option or a remembered choice, so the expected result does not depend
    // on the languages of the machine running the test.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--lang") << QStringList{"prog", "--lang", "de"} << "" << "de";
    QTest::newRow("--lang=") << QStringList{"prog", "--demo", "--lang=de"} << "" << "de";
    QTest::newRow("--lang beats the menu") << QStringList{"prog", "--lang", "en"} << "de" << "en";
    QTest::newRow("the menu") << QStringList{"prog", "--demo"} << "de" << "de";
    // Whatever follows -- is a plain argument. The xx is therefore not taken as a language, and
    // the remembered de decides.
    QTest::newRow("after --") << QStringList{"prog", "--", "--lang", "xx"} << "de" << "de";
}

void TestLanguage::choose()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, remembered);
    QFETCH(QString, expected);
    // Has to come before choose(), which reads the stored choice.
    Language::remember(remembered);
    QCOMPARE(Language::choose(arguments), expected);
}

void TestLanguage::withoutLangOption()
{
    // Both spellings are removed, "--lang de" as two arguments and "--lang=en" as one, so nine
    // arguments become six. The pair after -- stays. The parentheses around the expected list keep
    // the macro from splitting it at its commas.
    QCOMPARE(Language::withoutLangOption({"cli", "--lang", "de", "read", "--lang=en", "--demo", "--", "--lang", "x"}),
             (QStringList{"cli", "read", "--demo", "--", "--lang", "x"}));
}

void TestLanguage::helpMenuRemembersForNextStart()
{
    TestWindow window(std::make_unique<RecordingComm>());
    auto *menu = window.find<QMenu>(QStringLiteral("mnLanguage"));
    QVERIFY(menu);
    QVERIFY(!window.find<QAction>(QStringLiteral("mnLanguageNote"))->isEnabled());
    QCOMPARE(window.find<QAction>(QStringLiteral("mnLanguageNote"))->text(), QStringLiteral("Takes effect at the next start"));
    // With nothing remembered, the entry for the system's language is the checked one.
    QVERIFY(window.find<QAction>(QStringLiteral("mnLanguageSystem"))->isChecked());
    // Taken before the menu is used, to show later that the open window kept its text.
    const QString english = window.find<QPushButton>(QStringLiteral("btnBasRead"))->text();

    QAction *german = window.find<QAction>(QStringLiteral("mnLanguageDe"));
    QCOMPARE(german->text(), QStringLiteral("&Deutsch"));
    german->trigger();
    QCOMPARE(Language::remembered(), QStringLiteral("de"));
    // The arguments hold no --lang, so the answer comes from what the menu stored.
    QCOMPARE(Language::choose({"torvik-programmer"}), QStringLiteral("de"));
    // Nothing changes before the next start.
    QCOMPARE(window.find<QPushButton>(QStringLiteral("btnBasRead"))->text(), english);

    // The next start shows the choice as checked.
    TestWindow next(std::make_unique<RecordingComm>());
    // The second window is built after the choice was stored, as at a real start; the first is
    // still open and plays no part in this.
    QVERIFY(next.find<QAction>(QStringLiteral("mnLanguageDe"))->isChecked());
    next.find<QAction>(QStringLiteral("mnLanguageSystem"))->trigger();
    QVERIFY(Language::remembered().isEmpty());
    // English is a stored choice of its own, unlike the empty one for the system: it has to win
    // even where the system's language is German.
    next.find<QAction>(QStringLiteral("mnLanguageEn"))->trigger();
    QCOMPARE(Language::choose({"torvik-programmer"}), QStringLiteral("en"));
}

void TestLanguage::windowInGerman()
{
    // The translation has to be in place before the window is built, because the window's texts
    // are set while it is being built.
    QVERIFY(Language::install(QStringLiteral("de")));
    TestWindow window(std::make_unique<RecordingComm>());
    auto *tabs = window.form->findChild<QTabWidget *>();
    QCOMPARE(tabs->tabText(0), QStringLiteral("Basis"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Gasgriff"));
    QCOMPARE(window.find<QPushButton>(QStringLiteral("btnBasRead"))->text(), QStringLiteral("LESEN"));
    QCOMPARE(window.find<QLabel>(QStringLiteral("lbBasLowBatProt"))->text(), QStringLiteral("Abschaltspannung [V]:"));
    QCOMPARE(window.find<QLabel>(QStringLiteral("lbBasAssist3"))->text(), QStringLiteral("Stufe 3:"));
    QCOMPARE(window.list(QStringLiteral("cbbPASDesigAssist"))->itemText(0), QStringLiteral("Vom Display"));
    QCOMPARE(window.list(QStringLiteral("cbbPASDesigAssist"))->itemText(4), QStringLiteral("3")); // numbers stay
    // Looks for two parts and not the whole tip, so its other wording can change. The second part
    // also shows that the range and its unit are translated.
    const QString tip = window.find<QWidget>(QStringLiteral("speBasCurrLim"))->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("Stromgrenze")) && tip.contains(QStringLiteral("Bereich: 1 bis 100 Ampere")),
             qPrintable(tip));
    QCOMPARE(window.find<QMenu>(QStringLiteral("mnLanguage"))->title(), QStringLiteral("&Sprache"));

    // Help File opens the German manual beside the program.
    QVERIFY(QDir(window.dir.path()).mkpath(QStringLiteral("bin")));
    // Both manuals exist, so the German one has to be preferred and is not just the one file
    // found. Each file is closed at the end of its turn, before the menu entry is triggered.
    for (const char *name : {"bin/help.pdf", "bin/help-de.pdf"}) {
        QFile pdf(window.dir.filePath(QLatin1String(name)));
        QVERIFY(pdf.open(QIODevice::WriteOnly) && pdf.write("%PDF-1.4\n") > 0);
    }
    window.find<QAction>(QStringLiteral("mnHelpFile"))->trigger();
    // Comparing the whole list also proves that exactly one document was opened.
    QCOMPARE(window.dialogs.openedUrls,
             QList<QUrl>{QUrl::fromLocalFile(window.dir.filePath(QStringLiteral("bin/help-de.pdf")))});

    // English again: no German text is left.
    const QMap<QString, QString> german = windowTexts(*window.form);
    Language::install(QStringLiteral("en"));
    TestWindow after(std::make_unique<RecordingComm>());
    QCOMPARE(after.find<QPushButton>(QStringLiteral("btnBasRead"))->text(), QStringLiteral("READ"));
    QVERIFY(windowTexts(*after.form) != german);
}

void TestLanguage::unknownLanguageKeepsEnglish()
{
    TestWindow plain(std::make_unique<RecordingComm>());
    const QMap<QString, QString> english = windowTexts(*plain.form);
    // Guards the comparisons below: if no texts were collected, two empty maps would be equal and
    // the test would prove nothing.
    QVERIFY(english.size() > 100);
    for (const QString code : {"bn", "bn_BD", "en", "en_GB", "xx"}) {
        // False means that no translation was installed. That is the normal answer for en and
        // en_GB too, not a sign of an error.
        QVERIFY2(!Language::install(code), qPrintable(code));
        TestWindow window(std::make_unique<RecordingComm>());
        QCOMPARE(windowTexts(*window.form), english);
    }
}

void TestLanguage::helpInLocale_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("german"); // empty: English, as with --lang en
    // Two programs under five locales give ten rows.
    for (const QString &program : {CliPath, ProgramPath}) {
        const QString name = QFileInfo(program).fileName();
        // A word to look for in the German help; the two programs have different help texts, so
        // each has its own.
        const QString german = program == CliPath ? QStringLiteral("Befehle") : QStringLiteral("Sprache");
        QTest::addRow("%s de_DE", qPrintable(name)) << program << "de_DE.UTF-8" << german;
        QTest::addRow("%s de_AT", qPrintable(name)) << program << "de_AT.UTF-8" << german;
        QTest::addRow("%s C", qPrintable(name)) << program << "C" << "";
        QTest::addRow("%s en_US", qPrintable(name)) << program << "en_US.UTF-8" << "";
        QTest::addRow("%s bn_BD", qPrintable(name)) << program << "bn_BD.UTF-8" << "";
    }
}

void TestLanguage::helpInLocale()
{
    QFETCH(QString, program);
    QFETCH(QString, lang);
    QFETCH(QString, german);
    // One folder serves all runs of a row. With a folder for each run, the path printed in the
    // help would differ and the comparisons would fail.
    const QTemporaryDir home; // --help names the backup folder in it
    auto run = [&](const QString &locale, const QStringList &arguments) {
        return runIn(home, program, locale, arguments);
    };
    const CliRun shown = run(lang, {"--help"});
    QCOMPARE(shown.exitCode, 0);
    // The reference text: --lang en settles the language whatever the locale is.
    const CliRun english = run(QStringLiteral("C"), {"--help", "--lang", "en"});
    QCOMPARE(english.exitCode, 0);
    if (german.isEmpty()) {
        // Both streams have to match byte for byte, so a stray warning under one locale fails the
        // row as well.
        QCOMPARE(shown.out, english.out);
        QCOMPARE(shown.err, english.err);
    } else {
        QVERIFY2(QString::fromUtf8(shown.out).contains(german), shown.out.constData());
        QVERIFY(shown.out != english.out);
        // --lang de gives the same under any locale.
        QCOMPARE(run(QStringLiteral("C"), {"--help", "--lang", "de"}).out, shown.out);
    }
}

// torvik-cli's messages in German; exit codes, profile keys and the lines
// scripts read (info's, the profile) stay as they are.
void TestLanguage::cliMessages_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("germanErr");
    QTest::addColumn<QString>("germanOut"); // in standard output under German
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unbekannter Befehl 'frobnicate'" << "";
    QTest::newRow("port and demo") << QStringList{"info", "--demo", "--port", "ttyX"} << 2
                                   << "geben Sie entweder --port oder --demo an" << "";
    QTest::newRow("info") << QStringList{"info", "--demo"} << 0 << "" << "Manufacturer: "; // info's lines stay
    QTest::newRow("read") << QStringList{"read", "--demo"} << 0 << "" << "[Pedal Assist]\r\nPT="; // the profile stays
    // 500 lies outside 1 to 100. The file does not exist, yet the message expected is the one
    // about the value, so the value has to be reported ahead of the missing file.
    QTest::newRow("set out of range") << QStringList{"set", "/nonexistent/bike.el", "LC=500"} << 2
                                      << "[Basic] LC (Stromgrenze [A]) nimmt eine ganze Zahl von 1 bis 100, nicht 500"
                                      << "";
    QTest::newRow("explain") << QStringList{"explain", "LC"} << 0 << "" << "[Basic] LC\tStromgrenze";
}

void TestLanguage::cliMessages()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, germanErr);
    QFETCH(QString, germanOut);
    const QTemporaryDir home;
    // The same arguments run under both locales, so the exit code is shown not to depend on the
    // language.
    const CliRun english = runIn(home, CliPath, QStringLiteral("en_US.UTF-8"), arguments);
    const CliRun german = runIn(home, CliPath, QStringLiteral("de_DE.UTF-8"), arguments);
    QCOMPARE(english.exitCode, exitCode);
    QCOMPARE(german.exitCode, exitCode);
    // Any text contains an empty one, so a row that expects no message passes here whatever was
    // printed.
    QVERIFY2(german.err.contains(germanErr), qPrintable(german.err));
    // For the same reason the opposite check has to be skipped when no message is expected: it
    // could never hold.
    if (!germanErr.isEmpty())
        QVERIFY2(!english.err.contains(germanErr), qPrintable(english.err));
    QVERIFY2(QString::fromUtf8(german.out).contains(germanOut), german.out.constData());
}

// Creates the application object that the windows need and then runs the slots. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
