/*
 * Parses whole numbers more strictly than QString::toInt, which would skip surrounding whitespace.
 */
#include "Errors.h"

int StrToInt(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        throw ConversionError(text);
    return value;
}
