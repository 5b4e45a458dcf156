// The Journal window on a large journal, as a user opens it: the main window
// built as the program builds it (with --journal), File > Journal...
// triggered, and the time until the list shows its first rows, the memory it
// added, and the time of each further step when the list is scrolled to the
// end of what it holds (as dragging its scroll bar to the bottom does; a
// paged list reads its next page then). Prints "first-rows-ms N",
// "added-kib N", "scroll-to-end-ms N" and the rows then held.
//
//     torvik-bench-journalwindow --journal URL
#include "MainForm.h"
#include "ProgramOptions.h"
#include "SerialComm.h"
#include "UserDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// The resident memory in KiB (Linux; 0 elsewhere).
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("torvik-programmer"));
    const ProgramOptions options = parseProgramOptions(app.arguments());
    QtUserDialogs dialogs;
    TMainForm form(dialogs, createSerialComm(options), AppPaths(), options);
    form.show();
    QCoreApplication::processEvents();
    const long before = residentKiB();

    QAction *open = form.findChild<QAction *>(QStringLiteral("mnJournal"));
    if (!open) {
        std::fputs("no File > Journal... action\n", stderr);
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    open->trigger();
    QAbstractItemView *list = nullptr;
    while (clock.elapsed() < 600000) {
        if (!list)
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *found = top->findChild<QAbstractItemView *>(QStringLiteral("tblJnlJobs")))
                    list = found;
        if (list && list->model()->rowCount() > 0)
            break;
        QCoreApplication::processEvents();
    }
    const qint64 firstRows = clock.elapsed();
    QCoreApplication::processEvents();
    std::printf("first-rows-ms %lld\nadded-kib %ld\n", static_cast<long long>(firstRows), residentKiB() - before);
    if (!list)
        return 1;

    // Ten times to the bottom of what the list holds, each shown.
    clock.restart();
    for (int n = 0; n < 10; ++n) {
        list->scrollToBottom();
        QCoreApplication::processEvents();
    }
    std::printf("scroll-to-end-ms %.1f\nrows-after-scrolling %d\n", double(clock.elapsed()) / 10,
                list->model()->rowCount());
    std::fflush(stdout);
    return 0;
}
