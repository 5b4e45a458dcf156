#pragma once

#include <QString>
#include <QStringList>

// The language of the program's texts, for the window and torvik-cli alike.
// English is the source: an English or unknown language reads only the
// English plural forms ("%n job(s)" as "1 job", "2 jobs"); every other text
// is the one written in the code.
namespace Language {

// The languages a translation is compiled in for, by code ("de").
QStringList available();

// The language to show: `--lang CODE` (or `--lang=CODE`) among the
// arguments, else the one chosen in the window's Help menu, else the first
// of the system's languages that has a translation; "en" otherwise.
QString choose(const QStringList &arguments);

// The first of these languages ("de-AT", "de", "en-US") that has a
// translation, "en" for an English one or none.
QString pick(const QStringList &uiLanguages);

// Installs the program's translation for `code`, and Qt's own for its
// standard dialogs, into the running application; for English or a
// language without a translation, only the English plural forms. Called again for a new application
// object, it installs the same translators without reading them again;
// called with another code, it first removes the ones it installed.
// Whether a translation is installed.
bool install(const QString &code);

// The language whose translation is installed ("de"); "en" when none is.
QString installed();

// The arguments without `--lang CODE` / `--lang=CODE`.
QStringList withoutLangOption(const QStringList &arguments);

// The choice from the window's Help menu: a code, or empty for the system's
// language. It takes effect at the next start.
QString remembered();
void remember(const QString &code);

} // namespace Language
