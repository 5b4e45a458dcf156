#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

class QDialog;

// Acts on each modal dialog that comes up, from inside its modal loop, as a
// user would. A dialog the action leaves open is closed (and counted), so a
// failing check cannot hang the test.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QDialog *)> act);

    int seen = 0;
    int leftOpen = 0;

private:
    void poll();

    std::function<void(QDialog *)> m_act;
    QTimer m_timer;
};
