/*
 * Looks for the active modal dialog from a timer, because a dialog's nested event loop still
 * delivers timeouts while the code that opened it is blocked.
 */
#include "ModalWatcher.h"

#include <QApplication>
#include <QDialog>

ModalWatcher::ModalWatcher(std::function<void(QDialog *)> act) : m_act(std::move(act))
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start();
}

void ModalWatcher::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible())
        return;
    ++seen;
    if (m_act)
        m_act(dialog);
    if (dialog->isVisible()) {
        ++leftOpen;
        dialog->reject();
    }
}
