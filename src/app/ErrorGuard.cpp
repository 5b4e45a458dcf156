/*
 * Turns an error thrown by a handler into a message box, so that it does not travel on into Qt's
 * event loop.
 */
#include "ErrorGuard.h"

#include "Errors.h"
#include "UserDialogs.h"

#include "AppPaths.h"

QString unhandledErrorText(const QString &text)
{
    // Compares character codes: "Failed" and "Sure?" gain a full stop, while "Failed." and
    // "Failed!" stay as they are.
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

void runGuarded(UserDialogs &dialogs, QWidget *parent, const std::function<void()> &handler)
{
    QString message;
    try {
        handler();
        return;
    } catch (const TorvikError &error) {
        message = error.text();
    } catch (const std::exception &error) {
        message = QString::fromLocal8Bit(error.what());
    }
    reportError(dialogs, parent, message);
}

void reportError(UserDialogs &dialogs, QWidget *parent, const QString &text)
{
    dialogs.messageBox(parent, AppTitle, unhandledErrorText(text), BoxIcon::Error, BoxButtons::Ok);
}
