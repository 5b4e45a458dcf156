#pragma once

#include <QString>
#include <functional>

class QWidget;
class UserDialogs;

// The report text of an unhandled error: a full stop is added unless the
// text ends in a character whose code is at most that of the full stop.
QString unhandledErrorText(const QString &text);

// Runs a handler; an error it raises ends it and is shown in the report box
// titled with the application title. Nothing is rolled back.
void runGuarded(UserDialogs &dialogs, QWidget *parent, const std::function<void()> &handler);
