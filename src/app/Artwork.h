#pragma once

#include <QPixmap>

// Pictures the program carries with it, drawn rather than shipped as files.
// Drawn for the screen's pixel ratio, so they stay sharp when scaled, in
// colours that show on the application palette's background.
QPixmap builtInLogo();  // 254 by 113
QPixmap rescanPicture(); // 16 by 16
// The menu bar's arrow to the menus it has no room for: a double chevron
// pointing right, or down when vertical.
QPixmap overflowPicture(bool vertical); // 16 by 16
