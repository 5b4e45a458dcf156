/*
 * Builds the Language submenu, in which one checked entry marks the remembered language. Picking
 * an entry hands its code to Language::remember; the running window keeps its texts.
 */
#include "LanguageMenu.h"

#include "Language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>

namespace {

class LanguageMenu {
    Q_DECLARE_TR_FUNCTIONS(LanguageMenu)

public:
    static QMenu *build(QMenu &help)
    {
        QMenu *menu = help.addMenu(tr("&Language"));
        menu->setObjectName(QStringLiteral("mnLanguage"));
        QAction *note = menu->addAction(tr("Takes effect at the next start"));
        note->setObjectName(QStringLiteral("mnLanguageNote"));
        // Disabled, because the line is a notice and not a choice.
        note->setEnabled(false);
        menu->addSeparator();
        // An action group is exclusive by default, so checking one language unchecks the others.
        auto *group = new QActionGroup(menu);
        const QString chosen = Language::remembered();
        auto add = [&](const QString &code, const QString &text) {
            QAction *action = menu->addAction(text);
            // mnLanguageSystem, mnLanguageEn, mnLanguageDe
            QString suffix = code.isEmpty() ? QStringLiteral("System") : code.left(1).toUpper() + code.mid(1);
            action->setObjectName(QStringLiteral("mnLanguage") + suffix);
            action->setCheckable(true);
            action->setChecked(code == chosen);
            group->addAction(action);
            // The code is captured by value, since the action lives on after build has returned.
            QObject::connect(action, &QAction::triggered, menu, [code] { Language::remember(code); });
        };
        // The empty code stands for the system's language.
        add(QString(), tr("&System Language"));
        // Each language by its own name, as its speakers look for it.
        add(QStringLiteral("en"), QStringLiteral("&English"));
        for (const QString &code : Language::available()) {
            // Some languages write their own name in lower case, so the first letter is raised:
            // "français" becomes "Français". A code without a known name is shown itself.
            const QString name = QLocale(code).nativeLanguageName();
            add(code, QStringLiteral("&") + (name.isEmpty() ? code : name.left(1).toUpper() + name.mid(1)));
        }
        return menu;
    }
};

} // namespace

QMenu *addLanguageMenu(QMenu &help)
{
    return LanguageMenu::build(help);
}
