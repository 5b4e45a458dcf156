/*
 * Switches the whole application between two built-in looks, each made of a colour table turned
 * into a palette and a style sheet from the resources. applyVisualStyle does the switching and
 * keeps three globals: the name applied, the palette it set and whether the desktop's palette was
 * dark. The start choice, the one-time dark offer and the menu build on it and share the name
 * stored in WindowSettings. The menu and the offer store a choice before applying it.
 */
#include "Style.h"

#include "Artwork.h"
#include "UserDialogs.h"
#include "WindowSettings.h"

#include <optional>
#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QFont>
#include <QMenu>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// A style's colours; the style sheet of the same name paints the surfaces
// it styles, the palette everything else.
struct StyleColours {
    const char *window, *windowText, *base, *alternateBase, *text, *button, *buttonText, *highlight, *highlightedText,
        *toolTipBase, *toolTipText, *placeholder, *link, *disabledText;
};

// Returns a pointer to a static table, or null for an unknown name, which applyVisualStyle turns
// into false. The initialisers go by position, so their order must stay that of the members of
// StyleColours.
const StyleColours *coloursOf(const QString &name)
{
    static const StyleColours light{"#f4f6f8", "#23303d", "#ffffff", "#eef2f5", "#23303d", "#e8f5f0", "#16533f",
                                    "#1f9e74", "#ffffff", "#23303d", "#f4f6f8", "#5f6d7a", "#157a59", "#8a96a3"};
    static const StyleColours dark{"#1b2229", "#dbe3ea", "#12181d", "#20292f", "#dbe3ea", "#1d3a31", "#cdeee1",
                                   "#2fbf8f", "#0b1712", "#dbe3ea", "#1b2229", "#93a1ad", "#5fd6ad", "#6b7884"};
    if (name == LightStyle)
        return &light;
    if (name == DarkStyle)
        return &dark;
    return nullptr;
}

QPalette paletteOf(const StyleColours &c)
{
    // This constructor works out a full palette from the button and window colours, so roles not
    // set below, such as the bevel shades, still suit the style.
    QPalette p(QColor(QLatin1String(c.button)), QColor(QLatin1String(c.window)));
    auto set = [&p](QPalette::ColorRole role, const char *colour) { p.setColor(role, QColor(QLatin1String(colour))); };
    set(QPalette::Window, c.window);
    set(QPalette::WindowText, c.windowText);
    set(QPalette::Base, c.base);
    set(QPalette::AlternateBase, c.alternateBase);
    set(QPalette::Text, c.text);
    set(QPalette::Button, c.button);
    set(QPalette::ButtonText, c.buttonText);
    set(QPalette::Highlight, c.highlight);
    set(QPalette::HighlightedText, c.highlightedText);
    set(QPalette::ToolTipBase, c.toolTipBase);
    set(QPalette::ToolTipText, c.toolTipText);
    set(QPalette::PlaceholderText, c.placeholder);
    set(QPalette::Link, c.link);
    set(QPalette::LinkVisited, c.link);
    set(QPalette::BrightText, c.highlightedText);
    // Setting a role without a group writes it for the active, inactive and disabled groups alike,
    // so the disabled text colours must come after the calls above or they would be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(QLatin1String(c.disabledText)));
    return p;
}

// Fusion, with the menu bar's overflow arrow drawn here: Fusion's is a
// picture whose loading brings in every image-format plugin while the window
// is being built.
class ControlsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton)
            return QIcon(overflowPicture(icon == SP_ToolBarVerticalExtensionButton));
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

QString g_applied;
// Stays empty until a style has been applied. applyVisualStyle compares the current palette with
// it to tell whether the desktop's own is showing.
std::optional<QPalette> g_ours;
std::optional<bool> g_desktopDark;

} // namespace

QStringList visualStyles()
{
    return {LightStyle, DarkStyle};
}

bool isDarkPalette(const QPalette &palette)
{
    // Dark means the background is less light than the text. The dark table's window #1b2229 has a
    // lightness of about 34 and its text #dbe3ea about 226, so it counts as dark; equal values
    // count as light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

bool desktopPaletteIsDark()
{
    // Before the first style is applied nothing is recorded, and the current palette is still the
    // desktop's, so it is judged directly.
    return g_desktopDark.value_or(isDarkPalette(QGuiApplication::palette()));
}

void useDesignFonts()
{
    // The layout is drawn for these faces; use look-alikes where missing.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
}

bool applyVisualStyle(QApplication &app, const QString &name)
{
    // The style sheets live in this static library's resources; referencing
    // them keeps the linker from dropping them.
    Q_INIT_RESOURCE(resources);
    // The style name is also the file name, spaces included, as in ":/styles/Emerald Dark
    // Slate.qss". Renaming a style means renaming its sheet.
    QFile sheet(QStringLiteral(":/styles/%1.qss").arg(name));
    const StyleColours *colours = coloursOf(name);
    // Both checks come before the first change, so a failed call leaves the look, the recorded
    // palette and the applied name as they were.
    if (!colours || !sheet.open(QIODevice::ReadOnly))
        return false;
    // A palette not ours is the desktop's.
    if (!g_ours || QGuiApplication::palette() != *g_ours)
        g_desktopDark = isDarkPalette(QGuiApplication::palette());
    // The proxy takes ownership of the Fusion style and the application takes ownership of the
    // proxy, so neither is deleted here.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(new ControlsStyle(fusion));
    g_ours = paletteOf(*colours);
    QApplication::setPalette(*g_ours);
    // Style sheets stop fonts flowing from parents to styled children; the
    // controls' face and size must hold everywhere.
    QFont controls(QStringLiteral("Tahoma"));
    controls.setPointSize(8);
    QApplication::setFont(controls);
    app.setStyleSheet(QString::fromUtf8(sheet.readAll()));
    g_applied = name;
    return true;
}

QString appliedVisualStyle()
{
    return g_applied;
}

QString startStyle()
{
    // A stored name that is not in the list, an empty one included, gives the light style. The
    // setting itself is not rewritten, so offerDarkStyle can still see that nothing was chosen.
    const QString chosen = WindowSettings::style();
    return visualStyles().contains(chosen) ? chosen : LightStyle;
}

void offerDarkStyle(UserDialogs &dialogs, QWidget *window)
{
    // An empty stored name means no choice has been made yet. Either answer below stores a name,
    // which ends the asking; "No" stores the light style but applies nothing.
    if (!WindowSettings::style().isEmpty() || !desktopPaletteIsDark() || appliedVisualStyle() == DarkStyle)
        return;
    const bool dark = dialogs.messageBox(window, QCoreApplication::translate("Style", "Style"),
                                         QCoreApplication::translate(
                                             "Style", "Your desktop is dark. Use the dark style \"%1\"? (Help > "
                                                      "Style changes it at any time.)")
                                             .arg(DarkStyle),
                                         BoxIcon::Question, BoxButtons::YesNo) == BoxAnswer::Yes;
    const QString chosen = dark ? DarkStyle : LightStyle;
    WindowSettings::setStyle(chosen);
    if (dark)
        applyVisualStyle(*qApp, chosen);
}

QMenu *addStyleMenu(QMenu &help)
{
    QMenu *menu = help.addMenu(QCoreApplication::translate("Style", "St&yle"));
    menu->setObjectName(QStringLiteral("mnStyle"));
    // An action group is exclusive by default, so checking one style unchecks the other.
    auto *group = new QActionGroup(menu);
    for (const QString &name : visualStyles()) {
        // mnStyleLight, mnStyleDark
        QAction *action = menu->addAction(name);
        action->setObjectName(name == DarkStyle ? QStringLiteral("mnStyleDark") : QStringLiteral("mnStyleLight"));
        action->setCheckable(true);
        group->addAction(action);
        // The name is captured by value because the loop's reference is gone by the time the
        // action is triggered.
        QObject::connect(action, &QAction::triggered, menu, [name] {
            WindowSettings::setStyle(name);
            applyVisualStyle(*qApp, name);
        });
    }
    // The check follows the style however it was chosen.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        for (QAction *action : menu->actions())
            action->setChecked(action->text() == appliedVisualStyle());
    });
    return menu;
}
