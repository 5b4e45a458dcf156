#pragma once

#include <QString>

// The text with every control character (C0, DEL, C1) written as an escape,
// "\x1b", so that a text from a file or a controller can be shown on a
// terminal or put on one line of a file without acting on either. A tab is
// kept when `keepTabs`; a backslash stays as it is.
inline QString printable(const QString &text, bool keepTabs = false)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool control = u < 0x20 || (u >= 0x7f && u <= 0x9f);
        if (!control || (keepTabs && u == u'\t')) {
            out += c;
            continue;
        }
        out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
    }
    return out;
}
