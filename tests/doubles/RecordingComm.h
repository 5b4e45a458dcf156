#pragma once

#include "SerialComm.h"

#include <QByteArray>
#include <QStringList>

// A serial component that records what the program does with it, in
// order: "start", "stop", "pause <ms>", "write <hex>". Pauses return at
// once. Chunks are injected by the test.
class RecordingComm : public SerialComm {
    Q_OBJECT
public:
    QStringList events;
    bool refuseWrites = false;
    QString startError; // non-empty: StartComm throws CommError with it

    void StartComm() override;
    void StopComm() override;
    bool WriteCommData(const QByteArray &bytes) override;
    bool isOpen() const override { return m_open; }
    void pause(int milliseconds) override;

    // Delivers a chunk as if it had arrived on the port.
    void inject(const QByteArray &chunk) { emit ReceiveData(chunk); }
    // The device goes away: the port closes on its own.
    void lose();
    QList<QByteArray> writes() const;

private:
    bool m_open = false;
};
