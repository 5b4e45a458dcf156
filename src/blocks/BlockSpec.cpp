/*
 * Derives payload lengths, the settings count and translated texts from the block tables. The
 * texts go through settingText(), which tries a known ending first, then the whole text, then a
 * pattern with the number taken out; captions and item lists are built on it. When no translation
 * applies, the English text comes back, so callers need no check of their own.
 */
#include "BlockSpec.h"

#include "Protocol.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

int BlockSpec::payloadLength() const
{
    // Starting at -1 makes a table without rows 0 bytes long; a highest payload byte of 23 gives
    // 24.
    int last = -1;
    for (const FieldSpec &field : fields)
        last = std::max(last, field.payloadByte);
    return last + 1;
}

int payloadLength(BlockCode code)
{
    if (code == bcInfo)
        return Protocol::InfoLength;
    // Filled once, on the first call. The order must follow the blocks' `page` numbers, which
    // index the array below.
    static const int lengths[] = {basicBlock().payloadLength(), pedalAssistBlock().payloadLength(),
                                  throttleBlock().payloadLength()};
    return lengths[blockSpec(code).page];
}

int settingsCount()
{
    int count = 0;
    for (const BlockSpec *block : allBlocks())
        count += static_cast<int>(block->fields.size());
    return count;
}

namespace {

QString translated(const QString &text)
{
    return QCoreApplication::translate("Settings", text.toUtf8().constData());
}

} // namespace

QString proseNumber(double value, int decimals)
{
    //: The decimal separator of numbers in running text: "," in German.
    const QString separator = QCoreApplication::translate("Settings", ".", "decimal separator");
    return QString::number(value, 'f', decimals).replace(u'.', separator);
}

QString settingText(const QString &english)
{
    if (english.isEmpty())
        return english;
    // Texts the rows put together: a message and ", please reset!", an
    // explanation and the note on "By Display's Command".
    static const QString Reset = QStringLiteral(QT_TRANSLATE_NOOP("Settings", ", please reset!"));
    // The size test keeps a text that is nothing but the suffix out of the recursion; it is
    // translated whole further down.
    for (const QString &suffix : {Reset, displayCommandNote()})
        if (english.endsWith(suffix) && english.size() > suffix.size())
            return settingText(english.chopped(suffix.size())) + translated(suffix);
    const QString direct = translated(english);
    if (direct != english)
        return direct;
    // "Assist 3:" through "Assist %1:"; "PAS3" through "PAS%1".
    static const QRegularExpression number(QStringLiteral("\\d+"));
    const QRegularExpressionMatch match = number.match(english);
    if (!match.hasMatch())
        return english;
    QString pattern = english;
    pattern.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("%1"));
    const QString viaPattern = translated(pattern);
    // "Assist 3:" is looked up as "Assist %1:" and gets its 3 back; an untranslated pattern
    // returns the English text untouched.
    return viaPattern == pattern ? english : viaPattern.arg(match.captured());
}

QString shownCaption(const FieldSpec &field)
{
    if (!field.listCaption.isEmpty())
        return settingText(field.listCaption);
    QString caption = settingText(field.caption).trimmed();
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption.trimmed();
}

QStringList settingItems(const QStringList &english)
{
    QStringList items;
    items.reserve(english.size());
    for (const QString &item : english)
        items << settingText(item);
    return items;
}
