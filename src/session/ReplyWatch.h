#pragma once

#include "PendingOperation.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class ControllerSession;
class SerialComm;

// Notices when the controller stays silent and says what to try: after
// HandshakeMs of handshake retries without the information reply, and
// after ReplyMs without a reply to a read or write frame (a chunk that the
// dispatcher sets aside does not count as one). It only watches; what is
// pending and what is sent stay as they are.
class ReplyWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int HandshakeMs = 5000;
    static constexpr int ReplyMs = 3000;

    explicit ReplyWatch(QObject *parent = nullptr);

    // Follows the session's frames and chunks; `port` gives the port's name.
    void watch(ControllerSession &session, const SerialComm &port);

    // A frame has gone out on `port` with `nextOp` pending.
    void frameSent(const QByteArray &frame, NextOp nextOp, const QString &port);
    // The dispatcher has taken a chunk as a reply.
    void replyArrived();
    // A new command or Disconnect: nothing is awaited any more.
    void stop();

    bool hinting() const { return m_hinting; }

signals:
    void hint(const QString &text);
    // The hint no longer holds.
    void cleared();

private:
    void fire(const QString &text);

    QTimer m_handshake;
    QTimer m_reply;
    QString m_handshakeText;
    QString m_replyText;
    bool m_handshakeHinted = false;
    bool m_hinting = false;
};
