/*
 * Chooses the language of the program's texts and keeps the Qt translators for it. A code from the
 * command line, the settings or the system comes out of choose(); install() then looks for a
 * compiled file for that code and after it for its bare language. The loaded translators sit in
 * one holder shared by the whole process, so a repeated install() with the same code reads no file
 * again. choose() and withoutLangOption() both leave the program name and whatever follows "--"
 * alone.
 */
#include "Language.h"

#include "UserSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <memory>

namespace {

// The compiled translations live among the program's resources (see
// src/CMakeLists.txt): :/i18n/torvik_de.qm.
const QString ResourceFolder = QStringLiteral(":/i18n");
const QString English = QStringLiteral("en");
const QString LangOption = QStringLiteral("--lang");

const QString SettingKey = QStringLiteral("ui/language");

// English needs no translation, only its plural forms ("1 job", "2 jobs"
// for "%n job(s)"): translations/torvik_en.ts, kept by lupdate -pluralonly.
const QString EnglishPlurals = ResourceFolder + QStringLiteral("/plurals_en.qm");

QString resourceFile(const QString &code)
{
    return ResourceFolder + QStringLiteral("/torvik_") + code + QStringLiteral(".qm");
}

// "de-AT" -> "de_AT"; "de_DE.UTF-8" -> "de_DE".
QString normalized(QString code)
{
    code.replace(QLatin1Char('-'), QLatin1Char('_'));
    // Everything from the first dot on is dropped: in "de_DE.UTF-8" the dot is at position 5, so
    // five characters stay.
    const qsizetype dot = code.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        code.truncate(dot);
    return code.trimmed();
}

// The translation for a code or its language ("de_AT" -> "de"); empty when
// none is compiled in or the language is English.
QString translationFor(const QString &wanted)
{
    const QString code = normalized(wanted);
    // Only the language part is lowered; the full code is looked up in the case it came in.
    const QString language = code.section(QLatin1Char('_'), 0, 0).toLower();
    if (language.isEmpty() || language == English)
        return {};
    // The full code goes first, so a regional translation wins over the general one.
    for (const QString &candidate : {code, language})
        if (QFileInfo::exists(resourceFile(candidate)))
            return candidate;
    return {};
}

struct Translators {
    // The code install() was last given, not the one found: "de_AT" stays here even when
    // torvik_de.qm was loaded.
    QString code;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    std::unique_ptr<QTranslator> plurals; // English texts' plural forms
};

// Made on first use and kept until the process ends, so it outlasts an application object and can
// serve the next one.
Translators &loaded()
{
    static Translators translators;
    return translators;
}

} // namespace

namespace Language {

QStringList available()
{
    QStringList codes;
    const QStringList files = QDir(ResourceFolder).entryList({QStringLiteral("torvik_*.qm")}, QDir::Files, QDir::Name);
    // Cuts the 7 characters of "torvik_" and the 3 of ".qm": "torvik_de.qm" has 12, which leaves
    // the 2 of "de".
    for (const QString &file : files)
        codes << file.mid(7, file.size() - 10);
    return codes;
}

// An English entry ends the search even when a later one has a translation: "en-US", "de" gives
// "en".
QString pick(const QStringList &uiLanguages)
{
    for (const QString &language : uiLanguages) {
        const QString code = normalized(language);
        if (code.section(QLatin1Char('_'), 0, 0).toLower() == English)
            return English;
        const QString found = translationFor(code);
        if (!found.isEmpty())
            return found;
    }
    return English;
}

QString choose(const QStringList &arguments)
{
    // The first language option wins. A "--lang" in last place has no value and matches neither
    // test, so the remembered choice decides.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == LangOption && i + 1 < arguments.size())
            return normalized(arguments.at(i + 1));
        if (argument.startsWith(LangOption + QLatin1Char('=')))
            return normalized(argument.mid(LangOption.size() + 1));
        if (argument == QLatin1String("--"))
            break;
    }
    const QString chosen = remembered();
    if (!chosen.isEmpty())
        return chosen;
    return pick(QLocale::system().uiLanguages());
}

bool install(const QString &code)
{
    Translators &t = loaded();
    if (t.code != code) {
        // Another language before (a test switching): its texts go.
        if (QCoreApplication::instance()) {
            if (t.program)
                QCoreApplication::removeTranslator(t.program.get());
            if (t.qt)
                QCoreApplication::removeTranslator(t.qt.get());
            if (t.plurals)
                QCoreApplication::removeTranslator(t.plurals.get());
        }
        // Destroys the old translators, which is why they were taken out of the application just
        // before.
        t = Translators{};
        t.code = code;
        const QString found = translationFor(code);
        if (!found.isEmpty()) {
            t.program = std::make_unique<QTranslator>();
            if (!t.program->load(resourceFile(found)))
                t.program.reset();
            // Qt's own texts: the standard buttons, the file dialog, --help's options.
            t.qt = std::make_unique<QTranslator>();
            // Without a file for Qt's texts only this translator is dropped; the program's own
            // translation still counts.
            if (!t.qt->load(QStringLiteral("qtbase_") + found, QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                && !t.qt->load(QStringLiteral("qtbase_") + found.section(QLatin1Char('_'), 0, 0),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
                t.qt.reset();
        } else {
            // The English texts, in English or a language without a translation.
            t.plurals = std::make_unique<QTranslator>();
            if (!t.plurals->load(EnglishPlurals))
                t.plurals.reset();
        }
    }
    // What was loaded stays in the holder, so a later call with the same code, once an application
    // exists, only has to install it.
    if (!QCoreApplication::instance())
        return false;
    if (t.plurals)
        QCoreApplication::installTranslator(t.plurals.get());
    if (!t.program)
        return false;
    // Qt asks the translator installed last first, so the program's texts, installed after these,
    // win where both know one.
    if (t.qt)
        QCoreApplication::installTranslator(t.qt.get());
    QCoreApplication::installTranslator(t.program.get());
    return true;
}

QString installed()
{
    const Translators &t = loaded();
    return t.program ? t.code : QStringLiteral("en");
}

QStringList withoutLangOption(const QStringList &arguments)
{
    QStringList kept;
    bool afterDashes = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (!afterDashes && i > 0) {
            if (argument == QLatin1String("--"))
                afterDashes = true;
            else if (argument == LangOption) {
                // Skips the option's value as well: "--lang", "de", "read" leaves "read".
                ++i;
                continue;
            } else if (argument.startsWith(LangOption + QLatin1Char('='))) {
                continue;
            }
        }
        kept << argument;
    }
    return kept;
}

QString remembered()
{
    return userSettings()->value(SettingKey).toString();
}

void remember(const QString &code)
{
    const std::unique_ptr<QSettings> settings = userSettings();
    // Without the key remembered() returns an empty text, and choose() turns to the system's
    // languages.
    if (code.isEmpty())
        settings->remove(SettingKey);
    else
        settings->setValue(SettingKey, code);
}

} // namespace Language
