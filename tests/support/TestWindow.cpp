/*
 * Builds main windows for tests around a temporary application folder, recorded dialogs and a
 * serial component the test supplies. ConnectedWindow goes one step further and drives such a
 * window through connecting.
 */
#include "TestWindow.h"

#include "EditableListField.h"
#include "ListField.h"
#include "RecordingComm.h"
#include "Replies.h"
#include "SpinField.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

TestWindow::TestWindow(std::unique_ptr<SerialComm> comm, ProgramOptions options, bool show)
{
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    // Tests of the link do not stop at the terms of use.
    QFile marker(dir.filePath(QStringLiteral("bin/terms3.txt")));
    marker.open(QIODevice::WriteOnly);
    // The bin folder and the marker exist before the form does, so it finds them whenever it
    // looks.
    form = std::make_unique<TMainForm>(dialogs, std::move(comm), AppPaths(dir.path()), std::move(options));
    if (show) {
        form->show();
        QCoreApplication::processEvents();
    }
}

SpinField *TestWindow::spin(const QString &name) const { return find<SpinField>(name); }
ListField *TestWindow::list(const QString &name) const { return find<ListField>(name); }
EditableListField *TestWindow::lowBattery() const { return find<EditableListField>(QStringLiteral("cbbBasLowBat")); }

void TestWindow::click(const QString &buttonName) const
{
    auto *button = find<QPushButton>(buttonName);
    QVERIFY2(button, qPrintable(buttonName));
    // These checks return from click() alone: the calling test records the failure but goes on.
    QVERIFY2(button->isEnabled(), qPrintable(buttonName + QLatin1String(" is disabled")));
    button->click();
}

ConnectedWindow::ConnectedWindow()
{
    auto owned = std::make_unique<RecordingComm>();
    // Taken before the move, which leaves owned empty.
    comm = owned.get();
    window = std::make_unique<TestWindow>(std::move(owned));
    window->click(QStringLiteral("btnPortConnect"));
    comm->inject(Replies::info());
    // Cleared last, so a test sees only what it causes itself.
    comm->events.clear();
    window->dialogs.clearBoxes();
}
