#pragma once

#include <QString>

class QApplication;

// Applies a visual style the program carries with it. False when there is
// no such style; the program then keeps the default look.
bool applyVisualStyle(QApplication &app, const QString &name);
