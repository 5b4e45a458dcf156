#pragma once

#include <QPixmap>

// Pictures the program carries with it, drawn rather than shipped as files.
QPixmap builtInLogo();  // 254 by 113
QPixmap rescanPicture(); // 16 by 16
