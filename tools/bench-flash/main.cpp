// Times Read Flash and Write Flash as a user sees them: the main window,
// offscreen, talks through its own serial component to torvik-sim on a
// pseudo-terminal at a true 1200 baud, and the time runs from the button's
// click to the success box. Beside it, the floor the protocol sets: the pause
// before each request, every byte of each request and reply on the line, and
// the silence that ends each reply.

#include "AppPaths.h"
#include "BlockSpec.h"
#include "ChunkAssembler.h"
#include "ControllerSession.h"
#include "Frames.h"
#include "MainForm.h"
#include "ProgramOptions.h"
#include "QtSerialComm.h"
#include "SimLine.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Answers every box at once and notes when a success box opened.
class TimingDialogs : public UserDialogs {
public:
    QElapsedTimer clock;
    std::optional<qint64> successAt;
    QStringList boxes;
    QEventLoop *waiting = nullptr;

    BoxAnswer messageBox(QWidget *, const QString &title, const QString &text, BoxIcon, BoxButtons) override
    {
        if (title == QLatin1String("Information") && !successAt)
            successAt = clock.nsecsElapsed();
        boxes << title + QStringLiteral(": ") + text;
        if (waiting)
            waiting->quit();
        return BoxAnswer::Ok;
    }
    void fileDialog(QWidget *, const FileDialogRequest &, const std::function<void(const QString &)> &) override {}
    void openUrl(const QUrl &) override {}
    bool printDialog(QWidget *, QPrinter &) override { return false; }
};

// The window's own serial component, with the time spent closing and
// opening the port counted: a port restart follows every reply.
class TimedComm : public QtSerialComm {
public:
    qint64 portNs = 0;

    void StartComm() override { timed([this] { QtSerialComm::StartComm(); }); }
    void StopComm() override { timed([this] { QtSerialComm::StopComm(); }); }

private:
    void timed(const std::function<void()> &step)
    {
        QElapsedTimer t;
        t.start();
        step();
        portNs += t.nsecsElapsed();
    }
};

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double lineMs(qsizetype bytes) { return double(bytes) * SimLine::ByteMicroseconds / 1000.0; }

// One exchange of a chain: the pause, the request, the reply, the silence
// that tells the reply has ended.
double exchangeFloorMs(qsizetype requestBytes, qsizetype replyBytes)
{
    return Protocol::SendPauseMs + lineMs(requestBytes) + lineMs(replyBytes) + Protocol::ChunkSilenceMs;
}

double readFlashFloorMs()
{
    double ms = 0;
    for (BlockCode block : {bcBasic, bcPedalAssist, bcThrottle})
        ms += exchangeFloorMs(Frames::readRequest(block).size(), payloadLength(block) + 3);
    return ms;
}

double writeFlashFloorMs()
{
    double ms = 0;
    for (BlockCode block : {bcBasic, bcPedalAssist, bcThrottle}) {
        const QByteArray payload(payloadLength(block), '\0');
        ms += exchangeFloorMs(Frames::writeFrame(block, payload).size(), 2);
    }
    return ms;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times Read Flash and Write Flash against torvik-sim."));
    parser.addHelpOption();
    const QCommandLineOption simOption(QStringLiteral("sim"), QStringLiteral("The torvik-sim program."),
                                       QStringLiteral("path"));
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Runs of each command (default 5)."),
                                        QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({simOption, runsOption});
    parser.process(app);
    const int runs = std::max(1, parser.value(runsOption).toInt());
    const QString simPath = parser.isSet(simOption)
                                ? parser.value(simOption)
                                : QCoreApplication::applicationDirPath() + QStringLiteral("/../torvik-sim/torvik-sim");

    QProcess sim;
    sim.start(simPath, {});
    if (!sim.waitForStarted() || !sim.waitForReadyRead(10000)) {
        std::fprintf(stderr, "bench-flash: cannot start %s\n", qPrintable(simPath));
        return 1;
    }
    const QString device = QString::fromLocal8Bit(sim.readLine()).trimmed();

    // A folder of its own: no terms of use on Connect, no default profile.
    QTemporaryDir appDir;
    QDir(appDir.path()).mkpath(QStringLiteral("bin"));
    QFile marker(appDir.filePath(QStringLiteral("bin/terms3.txt")));
    marker.open(QIODevice::WriteOnly);
    marker.close();

    TimingDialogs dialogs;
    ProgramOptions options;
    options.extraPorts = {device};
    auto owned = std::make_unique<TimedComm>();
    TimedComm &comm = *owned;
    TMainForm form(dialogs, std::move(owned), AppPaths(appDir.path()), options);
    form.show();
    const auto button = [&form](const char *name) { return form.findChild<QPushButton *>(QLatin1String(name)); };

    button("btnPortConnect")->click();
    if (!waitFor([&] { return button("btnReadFlash")->isEnabled(); }, 10000)) {
        std::fprintf(stderr, "bench-flash: no answer from the simulated controller on %s\n", qPrintable(device));
        return 1;
    }

    struct Command {
        const char *name;
        const char *button;
        QString success;
        double floorMs;
        std::vector<double> wallMs;
        std::vector<double> portMs;
    };
    std::vector<Command> commands{
        {"Read Flash", "btnReadFlash", QStringLiteral("Information: Flash read successful"), readFlashFloorMs(), {}, {}},
        {"Write Flash", "btnWriteFlash", QStringLiteral("Information: Flash write successful"), writeFlashFloorMs(), {}, {}},
    };
    for (int run = 0; run < runs; ++run) {
        for (Command &c : commands) {
            // Let the line settle, so that no byte of the last exchange is in flight.
            waitFor([] { return false; }, 300);
            dialogs.boxes.clear();
            dialogs.successAt.reset();
            QEventLoop loop;
            dialogs.waiting = &loop;
            QTimer::singleShot(20000, &loop, &QEventLoop::quit);
            comm.portNs = 0;
            dialogs.clock.start();
            button(c.button)->click();
            if (!dialogs.successAt)
                loop.exec();
            dialogs.waiting = nullptr;
            if (!dialogs.successAt || dialogs.boxes != QStringList{c.success}) {
                std::fprintf(stderr, "bench-flash: %s ended with [%s]\n", c.name, qPrintable(dialogs.boxes.join(u'|')));
                return 1;
            }
            c.wallMs.push_back(double(*dialogs.successAt) / 1e6);
            c.portMs.push_back(double(comm.portNs) / 1e6);
        }
    }

    std::printf("%d runs each; 1200 baud, %.2f ms a byte; wall time from the click to the success box\n", runs,
                SimLine::ByteMicroseconds / 1000.0);
    std::printf("%-12s %10s %10s %10s %8s %16s\n", "", "median", "fastest", "floor", "ratio", "port restarts");
    for (const Command &c : commands) {
        const double med = median(c.wallMs);
        const double fastest = *std::min_element(c.wallMs.begin(), c.wallMs.end());
        std::printf("%-12s %7.0f ms %7.0f ms %7.0f ms %8.3f %13.0f ms\n", c.name, med, fastest, c.floorMs,
                    med / c.floorMs, median(c.portMs));
    }
    sim.terminate();
    sim.waitForFinished();
    return 0;
}
