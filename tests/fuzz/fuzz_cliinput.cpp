// What torvik-cli reads from its caller: the first byte chooses the reader,
// the rest is its text.
//  - set's KEY=VALUE arguments (one a line) on a small profile: each is
//    taken or the whole call is refused with the file left byte for byte;
//    when taken, the file loads without a change and every key set holds a
//    value within its range.
//  - --pack and --region: taken or refused with a message, never anything
//    else; a pack that is taken reads back the same from its own text.
//  - --journal: taken or refused before anything else; a URL that carries a
//    password is always refused, and the message never shows the URL.

#include "BlockSpec.h"
#include "CheckCommands.h"
#include "CommandLine.h"
#include "Console.h"
#include "Errors.h"
#include "FuzzSupport.h"
#include "Invocation.h"
#include "ProfileValues.h"
#include "SetCommand.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void fuzzSet(const QString &text)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.el"));
    const QByteArray before = "; shop\r\n[Basic]\r\nLC=20\r\nWD=10\r\n[Pedal Assist]\r\nSL=0\r\n[Throttle Handle]\r\nSL=11\r\n";
    {
        QFile file(path);
        fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(before) == before.size(),
                  "the profile cannot be written");
    }
    const QStringList assignments = text.split(u'\n');
    QStringList printed;
    try {
        printed = CommandLine::setKeys(path, assignments);
    } catch (const TorvikError &) {
        fuzzCheck(readAll(path) == before, "a refused set changed the file", text);
        return;
    }
    fuzzCheck(printed.size() == assignments.size(), "not one line per key set", text);
    ProfileValues loaded;
    std::vector<LoadNote> notes;
    try {
        notes = loaded.load(path);
    } catch (const TorvikError &error) {
        fuzzFailure("the file set wrote is no profile", text + u'\n' + error.text());
    }
    for (const QString &assignment : assignments) {
        const CommandLine::KeyPlace place = CommandLine::findKey(assignment.section(u'=', 0, 0).trimmed());
        for (const LoadNote &note : notes)
            fuzzCheck(!(note.block == place.block->code && note.row == place.row), "a key set does not load as set",
                      assignment + u'\n' + note.message);
    }
}

void fuzzPackAndRegion(const QString &text)
{
    const QString pack = text.section(u'\n', 0, 0);
    const QString region = text.section(u'\n', 1);
    ProfileValues values;
    try {
        const CheckInput input = CheckCommands::input(values, pack, region);
        if (input.pack && !pack.isEmpty()) {
            const std::optional<Pack> again = Pack::parse(input.pack->text());
            fuzzCheck(again && again->text() == input.pack->text(), "a pack does not read back from its text", pack);
        }
    } catch (const TorvikError &error) {
        fuzzCheck(!error.text().isEmpty(), "a refusal without a message", text);
    }
}

void fuzzJournal(const QString &url)
{
    QByteArray out, err;
    Console console(&out, &err);
    CommandLine::Result result;
    static const QRegularExpression password(QStringLiteral("(^[A-Za-z][A-Za-z0-9+.-]*://[^/@]*:[^/@]*@)|"
                                                            "([?&;]password=)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const bool secret = password.match(url).hasMatch();
    try {
        CommandLine::parse({QStringLiteral("history"), QStringLiteral("--journal"), url}, console, result);
        fuzzCheck(!secret, "a journal URL with a password is taken", url);
    } catch (const CommandLine::Failure &failure) {
        fuzzCheck(failure.code == CommandLine::ExitUsage, "a journal URL refused with another exit code", url);
        if (secret)
            fuzzCheck(!failure.text.contains(url), "the message shows a URL with its password", failure.text);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The remembered pack and region are never the user's.
    static const QTemporaryDir config;
    static const bool isolated = qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    Q_UNUSED(isolated);
    const QString text = QString::fromUtf8(fuzzBytes(data + 1, size - 1));
    switch (data[0] % 3) {
    case 0: fuzzSet(text); break;
    case 1: fuzzPackAndRegion(text); break;
    default: fuzzJournal(text); break;
    }
    return 0;
}
