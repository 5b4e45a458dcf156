#pragma once

#include "SimController.h"
#include "SimLine.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <memory>

// Serves a SimController on the master end of a new pseudo-terminal. The
// slave end is held open as well, so that a program closing and reopening
// the device (a port restart) does not hang up the master.
class PtyServer : public QObject {
    Q_OBJECT
public:
    PtyServer(SimController *controller, QObject *parent = nullptr);
    ~PtyServer() override;

    // Creates the pseudo-terminal; false with the reason in `error`.
    bool open(QString *error);
    QString slavePath() const { return m_slavePath; }

    void setPaced(bool paced);
    void setVerbose(bool verbose) { m_verbose = verbose; }

private:
    void readMaster();
    void writeMaster(const QByteArray &bytes);
    void log(const char *what, const QByteArray &bytes) const;

    SimController *m_controller;
    SimLine m_toController;
    SimLine m_fromController;
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    std::unique_ptr<QSocketNotifier> m_notifier;
    bool m_verbose = false;
};
