#pragma once

#include "ControllerInfo.h"
#include "PortDescription.h"
#include "SessionHost.h"

#include <QWidget>
#include <functional>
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
    // What the system knows of each name, asked when the list first opens
    // after it changed (it costs tens of milliseconds), shown as the items' tooltips.
    using Describe = std::function<QList<PortDescription>(const QStringList &names)>;
    void setDescribe(Describe describe) { m_describe = std::move(describe); }
    // The names; `preferred` chosen when it is among them, else the first.
    void setPorts(const QStringList &names, const QString &preferred = {});

    // The ports that came and went when the list follows the system's.
    struct PortChanges {
        QStringList added;
        QStringList removed;
        bool empty() const { return added.isEmpty() && removed.isEmpty(); }
    };
    // Takes the system's new list and keeps what is chosen: a port that
    // came is chosen only when no port was chosen by the user (or by the
    // start from --port, the demo or the port last connected to), a port
    // that went away leaves nothing chosen, never another port.
    PortChanges followPorts(const QStringList &names);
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
    void changeEvent(QEvent *event) override;

private:
    void describePorts();

    ListField *m_port = nullptr;
    Describe m_describe;
    bool m_described = false;
    // The choice is the user's (or the start's), not the first item's.
    bool m_chosen = false;
    QLabel *m_searchPorts = nullptr;
    QPushButton *m_connect = nullptr;
    QPushButton *m_disconnect = nullptr;
    // The identity's value labels, in the order of identityFields().
    std::vector<QLabel *> m_identity;
    QLabel *m_hint = nullptr;
    HintLine *m_hintLine = nullptr;
};
