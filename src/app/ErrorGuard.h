#pragma once

#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

class UserDialogs;

// The report text of an unhandled error: a full stop is added unless the
// text ends in a character whose code is at most that of the full stop.
QString unhandledErrorText(const QString &text);

// The box in which an error is reported: titled with the application title.
void reportError(UserDialogs &dialogs, QWidget *parent, const QString &text);

// Runs a handler; an error it raises ends it and is reported (reportError).
// Nothing is rolled back.
void runGuarded(UserDialogs &dialogs, QWidget *parent, const std::function<void()> &handler);

// Connects a signal to a handler that runs guarded (runGuarded) in the
// window's thread; the signal's arguments are not passed on.
template <typename Sender, typename Signal>
QMetaObject::Connection connectGuarded(UserDialogs &dialogs, QWidget *window, Sender *sender, Signal signal,
                                       std::function<void()> handler)
{
    return QObject::connect(sender, signal, window,
                            [&dialogs, window, handler = std::move(handler)](const auto &...) {
                                runGuarded(dialogs, window, handler);
                            });
}
