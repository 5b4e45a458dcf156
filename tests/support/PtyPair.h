#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// A pseudo-terminal for serial tests: the program under test opens the
// slave device by its path, the test plays the far end on the master.
// Both ends are raw, so every byte value passes unchanged. Reads and writes
// on the master keep the event loop running, so a QSerialPort on the slave
// in the same thread goes on reading and writing meanwhile.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    bool isValid() const { return m_master >= 0; }
    // The slave device, e.g. "/dev/pts/3".
    QString slavePath() const { return m_slavePath; }

    // Writes all the bytes to the master end; false on error or time-out.
    bool write(const QByteArray &bytes, int timeoutMs = 5000);
    // Reads from the master end until `count` bytes have come or the time
    // is up, and gives what came (possibly fewer bytes).
    QByteArray read(qsizetype count, int timeoutMs = 5000);
    // Gives whatever arrives at the master end within the time.
    QByteArray readFor(int ms);

    // Milliseconds from the start of an action until it returned and until
    // the first byte reached the master end (-1: none within the time).
    struct Timing {
        qint64 returned = -1;
        qint64 firstByte = -1;
    };
    // Runs `action` and times it. A thread of its own watches the master, so
    // an action that blocks its caller cannot hide when the byte came; the
    // byte is left unread.
    Timing timeFirstByte(const std::function<void()> &action, int timeoutMs = 3000);

    // Bytes the master sent that nobody has read at the slave end yet.
    qsizetype slaveQueued() const;

    // Closes the master end, as a peer that vanishes: the slave is hung up.
    void closeMaster();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
};
