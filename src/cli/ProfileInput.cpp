/*
 * Turns a profile file into the payloads to be sent, and ends with a usage Failure if that cannot
 * be done as asked. loadProfile() reads the file and reports each value that loading changed, and
 * loadIntent() goes on with such values only under --force. encodeAll() then encodes every block;
 * when one fails, unsendableField() finds out which field to name.
 */
#include "ProfileInput.h"

#include "BlockCodec.h"
#include "Console.h"
#include "Errors.h"
#include "Invocation.h"
#include "ProfileDiff.h"
#include "Result.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace CommandLine {
namespace {

// The field the encoder stopped at, met in payload-byte order as the
// encoder meets them: "Wheel Diameter [inch], [Basic] WD = (nothing
// selected): '' is not a valid integer value".
QString unsendableField(const BlockSpec &block, const ProfileValues &values, const ConversionError &error)
{
    const std::vector<FieldState> states = values.states(block.code);
    // Row numbers are sorted instead of the fields, because a row is also the index into `states`
    // and the key for the caption. Fields at payload bytes 2, 0, 1 give the order 1, 2, 0; rows
    // that share a byte keep their table order.
    std::vector<std::size_t> order(block.fields.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&block](std::size_t a, std::size_t b) {
        return block.fields[a].payloadByte < block.fields[b].payloadByte;
    });
    for (const std::size_t row : order) {
        try {
            // The encoded value is dropped: the call is repeated only to see which field throws.
            // The message still uses the text of the error that was passed in.
            encodeField(block.fields[row], states[row]);
        } catch (const ConversionError &) {
            const int r = int(row);
            return QStringLiteral("%1, %2 = %3: %4")
                .arg(fieldCaption(block, r), keyName(block.code, r),
                     fieldValueText(block.fields[row], values.profileValue(block.code, r)), error.text());
        }
    }
    // No field fails when encoded by itself, so the encoder's own text has to do.
    return error.text();
}

} // namespace

QString keyName(BlockCode block, int row)
{
    const BlockSpec &table = blockSpec(block);
    // at() throws std::out_of_range for a row the table does not have; a negative one becomes a
    // huge index and is caught the same way.
    return QStringLiteral("[%1] %2").arg(table.profileSection, table.fields.at(std::size_t(row)).profileKey);
}

ProfileValues loadProfile(const QString &path, bool strict, Console &console, std::size_t *changed)
{
    QFile file(path);
    // isFile() turns down directories and devices before open() is tried. Opening only tests that
    // the file can be read; its content is read by values.load(), which takes the path.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: cannot be read").arg(path)};
    file.close();

    ProfileValues values;
    std::vector<LoadNote> notes;
    try {
        notes = values.load(path);
    } catch (const FileError &error) {
        // Unreadable to its end, no profile in it, or too large.
        throw Failure{ExitUsage, error.withReason()};
    }
    // Printed before the strict test, so a refused file still shows which values were changed and
    // why.
    for (const LoadNote &note : notes)
        console.error(QStringLiteral("%1: %2: %3").arg(path, keyName(note.block, note.row), note.message));
    // Optional for the caller, and filled in before the strict test can throw.
    if (changed)
        *changed = notes.size();
    if (strict && !notes.empty())
        throw Failure{ExitUsage,
                      QCoreApplication::translate("Cli", "%1: loading changed %2 value(s); nothing was sent (--strict)")
                          .arg(path)
                          .arg(notes.size())};
    return values;
}

ProfileValues loadIntent(const Invocation &o, const QString &path, const QString &nothingDone, Console &console)
{
    std::size_t changed = 0;
    // --strict wins over --force: with both set, a changed value makes this call throw before
    // `force` is looked at.
    ProfileValues values = loadProfile(path, o.strict, console, &changed);
    if (changed == 0)
        return values;
    // `nothingDone` is the caller's own wording for what was left undone, put into the middle of
    // the message.
    if (!o.force)
        throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: loading changed %2 value(s); %3 (--force uses "
                                                                    "the values as loaded)")
                                     .arg(path)
                                     .arg(changed)
                                     .arg(nothingDone)};
    console.error(QCoreApplication::translate("Cli", "%1: --force: the %2 changed value(s) are used as loaded")
                      .arg(path)
                      .arg(changed));
    return values;
}

std::map<BlockCode, QByteArray> encodeAll(const QString &path, const ProfileValues &values)
{
    std::map<BlockCode, QByteArray> payloads;
    // All blocks are encoded before anything is returned, so the caller gets either the complete
    // set or a Failure and cannot start sending a profile of which a later block does not encode.
    for (const BlockSpec *block : allBlocks()) {
        try {
            payloads[block->code] = encodePayload(*block, values.states(block->code));
        } catch (const ConversionError &e) {
            throw Failure{ExitUsage, QCoreApplication::translate("Cli", "%1: %2 block cannot be sent: %3")
                                         .arg(path, block->tabCaption, unsendableField(*block, values, e))};
        }
    }
    return payloads;
}

} // namespace CommandLine
