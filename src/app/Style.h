#pragma once

#include <QString>
#include <QStringList>

class QApplication;
class QMenu;
class QPalette;
class QWidget;
class UserDialogs;

// The visual styles the program carries: a style sheet and a whole palette
// of its own each, so that every text, menu, tooltip and window reads the
// same whatever palette the desktop gives.
inline const QString LightStyle = QStringLiteral("Emerald Light Slate");
inline const QString DarkStyle = QStringLiteral("Emerald Dark Slate");
QStringList visualStyles();

// The faces the layout is drawn for (Tahoma, MS Sans Serif) fall back to
// look-alikes (Liberation Sans, DejaVu Sans) where the system lacks them.
void useDesignFonts();

// Applies a visual style the program carries with it. False when there is
// no such style; the program then keeps the default look.
bool applyVisualStyle(QApplication &app, const QString &name);
// The style applied last; empty before the first.
QString appliedVisualStyle();

// Whether the desktop's own palette is dark (dark text background, light
// text), as it was before the program's first style replaced it.
bool desktopPaletteIsDark();
bool isDarkPalette(const QPalette &palette);

// The style chosen under Help > Style, else the light one.
QString startStyle();
// At the first start on a dark desktop, asks whether to use the dark style;
// the answer is remembered either way, so it is asked once.
void offerDarkStyle(UserDialogs &dialogs, QWidget *window);
// Help > Style: the styles, the applied one checked; a choice applies at once and is remembered.
QMenu *addStyleMenu(QMenu &help);
