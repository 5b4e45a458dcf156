#include "BuildSettings.h"
#include "ExchangeLog.h"
#include "Language.h"
#include "MainForm.h"
#include "ProcessSignals.h"
#include "ProgramOptions.h"
#include "SerialComm.h"
#include "StartupTrace.h"
#include "Style.h"
#include "TrafficLog.h"
#include "UserDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMessageBox>

#include <cstdio>

namespace {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVIK_VERSION));
}

} // namespace

// Marks the first paint of the main window, and the moment the event loop
// is free again after it.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget *window) : m_window(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Installed on the application, the filter sees the events of all kinds of objects, so the
        // type check has to come before the cast. Comparing window() also matches a paint of a
        // child widget.
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == m_window) {
            // One paint is enough; removing the filter keeps later events free of it.
            QCoreApplication::instance()->removeEventFilter(this);
            StartupTrace::mark("first paint begins");
            // The filter runs before the paint is delivered. The queued call waits for the event
            // loop, so its mark falls after the painting.
            QMetaObject::invokeMethod(this, [] { StartupTrace::mark("first paint done"); }, Qt::QueuedConnection);
        }
        // False lets the paint event go on to its widget.
        return false;
    }

private:
    QWidget *m_window;
};

int main(int argc, char *argv[])
{
    StartupTrace::start();
    // A full disk or a file-size limit is a failed save with its reason.
    ProcessSignals::ignoreWriteSignals();
    // The options are read before any window system is touched, so that
    // --help and --version work without a display.
    ProgramOptions options;
    QString language;
    {
        QCoreApplication console(argc, argv);
        nameApplication();
        // --help speaks the chosen language too.
        language = Language::choose(console.arguments());
        Language::install(language);
        options = parseProgramOptions(console.arguments());
        QString error;
        if (!options.logFile.isEmpty() && !TrafficLog::writeTo(options.logFile, &error)) {
            std::fprintf(stderr, "torvik-programmer: cannot write the log %s: %s\n", qPrintable(options.logFile),
                         qPrintable(error));
            return 2;
        }
    }
    StartupTrace::setEnabled(options.verboseStartup);
    StartupTrace::mark("options read");

    QApplication app(argc, argv);
    StartupTrace::mark("application object");
    nameApplication();
    Language::install(language);
    StartupTrace::mark("language");
    QGuiApplication::setDesktopFileName(QStringLiteral("torvik-programmer"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("torvik-programmer")));
    StartupTrace::mark("window icon");

    // The layout is drawn for these faces; use look-alikes where missing.
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);

    const QString style = QStringLiteral("Emerald Light Slate");
    if (!applyVisualStyle(app, style))
        QMessageBox::critical(nullptr, AppTitle, QCoreApplication::translate("Main", "Style '%1' not found.").arg(style));
    StartupTrace::mark("style and fonts");

    TrafficLog::instance().add(lcSession(), QStringLiteral("%1 %2 started, Qt %3")
                                                .arg(QCoreApplication::applicationName(),
                                                     QCoreApplication::applicationVersion(), QString::fromLatin1(qVersion())));

    QtUserDialogs dialogs;
    TMainForm form(dialogs, createSerialComm(options), AppPaths(), options);
    StartupTrace::mark("main window built");
    FirstPaint firstPaint(&form);
    if (StartupTrace::enabled())
        app.installEventFilter(&firstPaint);
    // SIGTERM, SIGINT and SIGHUP close the window as File > Exit does.
    ProcessSignals::onStopRequest([&form](int) { form.mnExitClick(); });
    form.show();
    StartupTrace::mark("main window shown");
    return app.exec();
}
