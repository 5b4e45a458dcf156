// torvik-sim: the simulated controller on a pseudo-terminal. It prints the
// device to open on its first line of output and serves until SIGINT or
// SIGTERM.

#include "BlockSpec.h"
#include "PtyServer.h"
#include "SimController.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

// Read end first, write end second. It is global because a signal handler receives no pointer to
// any object of the program.
int signalPipe[2] = {-1, -1};

// May interrupt the program at any point, even inside an allocation, so it does nothing beyond
// write(), which is allowed in a signal handler. The byte's value has no meaning; its arrival is
// the message.
extern "C" void onStopSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &c, 1);
}

// The signal handler only wakes the event loop; quitting happens there.
bool installStopSignals()
{
    // The pipe comes before the handlers, so that the first signal already finds a descriptor to
    // write to.
    if (::pipe(signalPipe) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls resume where the system supports it, instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGINT, &action, nullptr) == 0 && ::sigaction(SIGTERM, &action, nullptr) == 0;
}

// Carries a bad option's message from the helpers below to the single catch in main(), which
// prints it and exits with 1. It does not derive from std::exception, so a handler for that type
// would not catch it.
class UsageError {
public:
    explicit UsageError(QString text) : text(std::move(text)) {}
    QString text;
};

int number(const QString &option, const QString &text, int min, int max)
{
    bool ok = false;
    // Base 0 lets the prefix choose the base: "0x10" is 16, "010" is octal 8, and "08" is refused.
    // Empty text is refused too, so an option without a default may be read only when it is set.
    const int value = text.toInt(&ok, 0);
    if (!ok || value < min || value > max)
        throw UsageError(QStringLiteral("--%1 wants a number from %2 to %3, not '%4'")
                             .arg(option).arg(min).arg(max).arg(text));
    return value;
}

QByteArray characters(const QString &option, const QString &text, int width)
{
    // Only the upper limit is checked; shorter text passes on without padding.
    if (text.size() > width)
        throw UsageError(QStringLiteral("--%1 takes at most %2 characters").arg(option).arg(width));
    return text.toLatin1();
}

// Upper and lower case are equal here, so "PAS" and "Pedal-Assist" give the same block. An unknown
// name yields nullopt rather than an exception, because each caller words its own message with the
// whole entry in it.
std::optional<BlockCode> blockNamed(const QString &name)
{
    const QString n = name.toLower();
    if (n == u"basic")
        return bcBasic;
    if (n == u"pas" || n == u"pedal-assist")
        return bcPedalAssist;
    if (n == u"throttle")
        return bcThrottle;
    return std::nullopt;
}

// Kinds are combined as flags, so order and repeats don't matter, and empty parts are skipped:
// "read,,write" equals "read,write". Unlike block names, kinds must be in lower case.
SimRequests requestKinds(const QString &option, const QString &list)
{
    SimRequests kinds;
    for (const QString &kind : list.split(u',', Qt::SkipEmptyParts)) {
        if (kind == u"info")
            kinds |= SimRequest::Info;
        else if (kind == u"read")
            kinds |= SimRequest::Read;
        else if (kind == u"write")
            kinds |= SimRequest::Write;
        else
            throw UsageError(QStringLiteral("--%1 takes info, read and write, not '%2'").arg(option, kind));
    }
    return kinds;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvik-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A simulated controller on a pseudo-terminal. Prints the device to open on its first line,\n"
        "then answers on it at 1200 baud until SIGINT or SIGTERM."));
    parser.addHelpOption();
    // The identity options take their defaults from here, so the help text and the values used
    // without options follow SimIdentity by themselves.
    const SimIdentity defaults;
    // With a value name the option takes a value and may have a default; without one it is a plain
    // switch that is only asked for with isSet().
    const auto option = [](const char *name, const char *help, const char *value = nullptr,
                            const QString &fallback = {}) {
        return value ? QCommandLineOption(QLatin1String(name), QLatin1String(help), QLatin1String(value), fallback)
                     : QCommandLineOption(QLatin1String(name), QLatin1String(help));
    };
    const auto latin1 = [](const QByteArray &bytes) { return QString::fromLatin1(bytes); };
    const QCommandLineOption manufacturer =
        option("manufacturer", "Manufacturer, 4 characters.", "text", latin1(defaults.manufacturer));
    const QCommandLineOption model = option("model", "Model, 4 characters.", "text", latin1(defaults.model));
    const QCommandLineOption hw =
        option("hw", "Hardware version, 2 characters (10 is V1.0).", "text", latin1(defaults.hardwareVersion));
    const QCommandLineOption fw =
        option("fw", "Firmware version, 4 characters (2103 is V2.1.0.3).", "text", latin1(defaults.firmwareVersion));
    const QCommandLineOption nominal = option("nominal-voltage", "Nominal-voltage code 0-255 (2 is 48-52V).", "code",
                                              QString::number(defaults.nominalVoltageCode));
    const QCommandLineOption maxCurrent =
        option("max-current", "Maximum current, amperes.", "A", QString::number(defaults.maxCurrent));
    const QCommandLineOption answerInfoFrom =
        option("answer-info-from", "Answer the information request only from the n-th one.", "n", QStringLiteral("1"));
    const QCommandLineOption answerCode = option(
        "answer-code", "Answer every write of BLOCK (basic, pas, throttle) with CODE instead of checking it. Repeatable.",
        "BLOCK=CODE");
    const QCommandLineOption answerCodeWrites =
        option("answer-code-writes", "Give the --answer-code codes only to the first n writes of each block; check "
               "the later ones.", "n", QStringLiteral("0"));
    const QCommandLineOption keepValue = option(
        "keep-value", "Accept writes of BLOCK but keep VALUE in their payload byte BYTE (from 0). Repeatable.",
        "BLOCK:BYTE=VALUE");
    const QCommandLineOption silent = option("silent", "Answer nothing.");
    const QCommandLineOption silentTo =
        option("silent-to", "Leave requests of these kinds unanswered (info,read,write).", "kinds");
    const QCommandLineOption only =
        option("only", "Apply the reply options below only to these kinds (info,read,write).", "kinds");
    const QCommandLineOption delay = option("delay", "Start each reply this late.", "ms", QStringLiteral("0"));
    const QCommandLineOption splitReply =
        option("split-reply", "Pause each reply after its second byte, long enough to end a chunk.");
    const QCommandLineOption splitAt = option("split-at", "Pause each reply after n bytes.", "n");
    const QCommandLineOption splitPause = option("split-pause", "Length of that pause.", "ms", QStringLiteral("150"));
    const QCommandLineOption twice = option("twice", "Send each reply twice, back to back (one chunk).");
    const QCommandLineOption garbage = option("garbage", "Send bytes that no reply starts with instead.");
    const QCommandLineOption truncate = option("truncate", "Send only the first n bytes of each reply.", "n");
    const QCommandLineOption noPacing = option("no-pacing", "Send without the line time of 1200 baud.");
    const QCommandLineOption verbose = option("verbose", "Log what is received and sent to stderr.");
    parser.addOptions({manufacturer, model, hw, fw, nominal, maxCurrent, answerInfoFrom, answerCode, answerCodeWrites, keepValue, silent,
                       silentTo, only, delay, splitReply, splitAt, splitPause, twice, garbage, truncate, noPacing,
                       verbose});
    // Ends the program itself for --help and for unknown options, so the code below sees only
    // options from the list above.
    parser.process(app);

    // Gives the default when the option was not set. The option's own name is passed along so that
    // the error message shows what the user typed.
    const auto num = [&parser](const QCommandLineOption &o, int min, int max) {
        return number(o.names().first(), parser.value(o), min, max);
    };
    const auto chars = [&parser](const QCommandLineOption &o, int width) {
        return characters(o.names().first(), parser.value(o), width);
    };
    const auto kinds = [&parser](const QCommandLineOption &o) {
        return requestKinds(o.names().first(), parser.value(o));
    };

    SimController controller;
    // All option values are checked before the terminal is created, so a bad one ends the program
    // without a device line on stdout.
    try {
        if (!parser.positionalArguments().isEmpty())
            throw UsageError(QStringLiteral("no arguments expected besides options"));

        SimIdentity identity;
        identity.manufacturer = chars(manufacturer, 4);
        identity.model = chars(model, 4);
        identity.hardwareVersion = chars(hw, 2);
        identity.firmwareVersion = chars(fw, 4);
        // The range check comes before the narrowing cast: 256 is reported as an error instead of
        // turning into 0.
        identity.nominalVoltageCode = std::uint8_t(num(nominal, 0, 255));
        identity.maxCurrent = std::uint8_t(num(maxCurrent, 0, 255));
        controller.setIdentity(identity);

        SimScript script;
        script.answerInfoFrom = num(answerInfoFrom, 1, 1'000'000);
        for (const QString &entry : parser.values(answerCode)) {
            const QStringList parts = entry.split(u'=');
            // The count is tested first, so "basic" and "basic=1=2" are both refused as malformed.
            // "basic=0x10" gives the parts "basic" and "0x10", hence code 16. A later entry for
            // the same block replaces the earlier one.
            const auto block = parts.size() == 2 ? blockNamed(parts[0]) : std::nullopt;
            if (!block)
                throw UsageError(QStringLiteral("--answer-code wants BLOCK=CODE with BLOCK basic, pas or throttle, "
                                                "not '%1'").arg(entry));
            script.answerCode[*block] = number(QStringLiteral("answer-code"), parts[1], 0, 255);
        }
        script.answerCodeWrites = num(answerCodeWrites, 0, 1'000'000);
        for (const QString &entry : parser.values(keepValue)) {
            // Either sign separates, so "pas:3=7" becomes "pas", "3" and "7": byte 3 of the
            // pedal-assist payload keeps the value 7.
            const QStringList parts = entry.split(QRegularExpression(QStringLiteral("[:=]")));
            const auto block = parts.size() == 3 ? blockNamed(parts[0]) : std::nullopt;
            if (!block)
                throw UsageError(QStringLiteral("--keep-value wants BLOCK:BYTE=VALUE with BLOCK basic, pas or "
                                                "throttle, not '%1'").arg(entry));
            // Bytes count from 0, so the last valid position is one less than the block's payload
            // length.
            script.keepValue[*block] = {number(QStringLiteral("keep-value"), parts[1], 0,
                                               payloadLength(*block) - 1),
                                        std::uint8_t(number(QStringLiteral("keep-value"), parts[2], 0, 255))};
        }
        // This assignment has to stay ahead of --silent-to, which adds its kinds to the set; the
        // other way round it would overwrite them.
        if (parser.isSet(silent))
            script.silent = AllSimRequests;
        if (parser.isSet(silentTo))
            script.silent |= kinds(silentTo);
        if (parser.isSet(only))
            script.shaped = kinds(only);
        script.delayMs = num(delay, 0, 3'600'000);
        if (parser.isSet(splitReply))
            script.splitAt = 2;
        // Comes after --split-reply so that an explicit position wins: with both options and
        // --split-at 5, the pause follows byte 5, not byte 2.
        if (parser.isSet(splitAt))
            script.splitAt = num(splitAt, 1, 1024);
        script.splitPauseMs = num(splitPause, 0, 3'600'000);
        script.twice = parser.isSet(twice);
        if (parser.isSet(garbage))
            script.garbage = QByteArray::fromHex("e500ff7e");
        // Zero is accepted here, while --split-at starts at 1. Neither option has a default, so
        // each is read only when it is set.
        if (parser.isSet(truncate))
            script.truncateTo = num(truncate, 0, 1024);
        controller.setScript(script);
    } catch (const UsageError &e) {
        std::fprintf(stderr, "torvik-sim: %s\n", qPrintable(e.text));
        return 1;
    }

    // Handlers are in place before the device is announced, so a script may send SIGTERM as soon
    // as it has read the path.
    if (!installStopSignals()) {
        std::perror("torvik-sim: signals");
        return 1;
    }
    // A signal that arrives before exec() is not lost: its byte waits in the pipe and fires the
    // notifier once the loop runs.
    QSocketNotifier stopNotifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&stopNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);

    // Declared after the controller it points to, so it is destroyed first. Pacing and logging are
    // set before open() and thus hold from the first byte.
    PtyServer server(&controller);
    server.setPaced(!parser.isSet(noPacing));
    server.setVerbose(parser.isSet(verbose));
    QString error;
    if (!server.open(&error)) {
        std::fprintf(stderr, "torvik-sim: %s\n", qPrintable(error));
        return 1;
    }

    std::printf("%s\n", qPrintable(server.slavePath()));
    // Output to a pipe is buffered in full, so without the flush a program waiting for the path
    // would get nothing while the simulator runs.
    std::fflush(stdout);
    return app.exec();
}
