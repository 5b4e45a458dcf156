#pragma once

#include <QString>

class QApplication;

// The faces the layout is drawn for (Tahoma, MS Sans Serif) fall back to
// look-alikes (Liberation Sans, DejaVu Sans) where the system lacks them.
void useDesignFonts();

// Applies a visual style the program carries with it. False when there is
// no such style; the program then keeps the default look.
bool applyVisualStyle(QApplication &app, const QString &name);
