#pragma once

#include "BlockEditor.h"
#include "FakeDialogs.h"
#include "MainForm.h"

#include <QTemporaryDir>
#include <memory>

class EditableListField;
class ListField;
class SpinField;

// A main window in a temporary application folder (with a bin/ of its
// own), with recorded dialogs and the serial component the test gives it.
// The window is shown, so its first-showing handler has run.
struct TestWindow {
    explicit TestWindow(std::unique_ptr<SerialComm> comm, ProgramOptions options = {}, bool show = true);

    QTemporaryDir dir;
    FakeDialogs dialogs;
    std::unique_ptr<TMainForm> form;

    QString appDir() const { return dir.path(); }
    template <typename T = QWidget>
    T *find(const QString &name) const
    {
        return form->findChild<T *>(name);
    }
    SpinField *spin(const QString &name) const;
    ListField *list(const QString &name) const;
    EditableListField *lowBattery() const;
    void click(const QString &buttonName) const;
};

class RecordingComm;

// A window whose recording serial component has delivered the information
// reply: connected, every button enabled, the recorded events cleared.
struct ConnectedWindow {
    ConnectedWindow();

    TMainForm &form() { return *window->form; }

    RecordingComm *comm = nullptr;
    std::unique_ptr<TestWindow> window;
};
