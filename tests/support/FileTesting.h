#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Real files for tests.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path); // "<missing>" when it cannot be read
// Every entry below root (folders with a trailing slash, other non-files as
// "<special>") with its bytes.
QMap<QString, QByteArray> snapshot(const QString &root);
