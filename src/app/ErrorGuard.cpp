#include "ErrorGuard.h"

#include "Errors.h"
#include "UserDialogs.h"

#include "AppPaths.h"

QString unhandledErrorText(const QString &text)
{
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
    dialogs.messageBox(parent, AppTitle, unhandledErrorText(message), BoxIcon::Error,
                       BoxButtons::Ok);
}
