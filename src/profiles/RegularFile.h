#pragma once

#include <QFileInfo>
#include <QString>

// Whether a regular file, or a symbolic link to one, is at path. A folder,
// named pipe, socket or device there counts as no file: none of them is what
// the program looks for, and opening or reading one could block or never
// end. Asking never opens the path, so it cannot block either.
inline bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}
