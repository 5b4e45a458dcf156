#pragma once

#include <QString>

// What the journal remembers between runs: the bike label and the operator
// for the window's next writes, the operator torvik-cli last named with
// --operator (each program remembers its own), and where the journal lives
// (empty: the SQLite file in the user's data folder). Never a password.
namespace JournalSettings {

QString label();
void setLabel(const QString &label);
QString operatorName();
void setOperatorName(const QString &name);
QString commandLineOperator();
void setCommandLineOperator(const QString &name);
QString location();
// The shop printed at the top of the setup sheet: name, address, phone, one
// a line.
QString shop();
void setShop(const QString &text);
void setLocation(const QString &url);

} // namespace JournalSettings
