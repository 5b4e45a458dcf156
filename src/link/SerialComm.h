#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The serial component the program talks to the controller through. A real
// port and the simulated controller both stand behind it.
//
// Settings are stored and applied at the next StartComm. Received bytes come
// out as chunks on the main thread: a chunk ends after 100 ms without a byte
// or at 1024 bytes.
class SerialComm : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void setCommName(const QString &name) { m_commName = name; }
    QString commName() const { return m_commName; }
    void setBaudRate(int baud) { m_baudRate = baud; }
    int baudRate() const { return m_baudRate; }

    // Opens the port with the settings in force and empties both directions.
    // Throws CommError with the user-facing text when it cannot.
    virtual void StartComm() = 0;
    // Closes the port and drops everything not yet sent or handed on.
    virtual void StopComm() = 0;
    // Queues the bytes and returns at once; false when the port is not open
    // or the bytes cannot be queued.
    virtual bool WriteCommData(const QByteArray &bytes) = 0;
    virtual bool isOpen() const = 0;
    // Keeps the line silent for the time by blocking the calling thread; no
    // chunk is delivered meanwhile.
    virtual void pause(int milliseconds);

signals:
    void ReceiveData(const QByteArray &chunk);
    // The open port closed on its own: the device went away or failed. Not
    // sent for StopComm.
    void portLost();

private:
    QString m_commName = QStringLiteral("COM1");
    int m_baudRate = 9600;
};
