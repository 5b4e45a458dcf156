#pragma once

#include "ControllerInfo.h"
#include "PortDescription.h"
#include "SessionHost.h"

#include <QWidget>
#include <vector>

class HintLine;
class ListField;
class QLabel;
class QPushButton;

// The connection panel: the port list with its rescan picture, Connect and
// Disconnect, the controller's identity and the hint line under it. It only
// shows and tells; the window's handlers (btnPortConnectClick, ...) do the
// work. It covers the right-hand panel at its origin, so its parts keep the
// panel's coordinates; it has no background of its own.
class ConnectionPanel : public QWidget {
    Q_OBJECT
public:
    explicit ConnectionPanel(QWidget *parent = nullptr);

    // The port chosen in the list.
    QString port() const;
    // The names, each with what the system knows of it as tooltip; the first chosen.
    void setPorts(const QStringList &names, const QList<PortDescription> &descriptions);
    void showLinkState(LinkState state);
    void showIdentity(const ControllerInfo &info);
    // The connection's message on the hint line, above the others.
    void showHint(const QString &text);
    void clearHint();
    // The hint line every part of the window posts its messages to.
    HintLine &hintLine() const { return *m_hintLine; }

    QPushButton *connectButton() const { return m_connect; }
    QPushButton *disconnectButton() const { return m_disconnect; }
    QLabel *hintLabel() const { return m_hint; }

signals:
    void connectClicked();
    void disconnectClicked();
    void rescanClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ListField *m_port = nullptr;
    QLabel *m_searchPorts = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_disconnect = nullptr;
    // The identity's value labels, in the order of identityFields().
    std::vector<QLabel *> m_identity;
    QLabel *m_hint = nullptr;
    HintLine *m_hintLine = nullptr;
};
