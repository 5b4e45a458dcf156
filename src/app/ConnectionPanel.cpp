#include "ConnectionPanel.h"

#include "Artwork.h"
#include "BlockSpec.h"
#include "Controls.h"
#include "HintLine.h"
#include "ListField.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

ConnectionPanel::ConnectionPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pConnection"));

    auto *comm = new QGroupBox(tr(" Communication Interface "), this);
    comm->setObjectName(QStringLiteral("gbCommIF"));
    comm->setGeometry(12, 116, 237, 113);
    makeLabel(comm, QStringLiteral("lbCOMPort"), tr("COM Port:"), {12, 34});
    m_port = new ListField(comm);
    m_port->setObjectName(QStringLiteral("cbbPort"));
    m_port->setGeometry(81, 30, 120, 21);
    m_port->setItems(QStringList{QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"),
                                 QStringLiteral("COM4"), QStringLiteral("COM5"), QStringLiteral("COM6")});
    connect(m_port, &ListField::userChanged, this, [this] { m_chosen = !m_port->text().isEmpty(); });
    connect(m_port, &ListField::popupOpening, this, &ConnectionPanel::describePorts);
    m_searchPorts = new QLabel(comm);
    m_searchPorts->setObjectName(QStringLiteral("imgSearchPorts"));
    m_searchPorts->setGeometry(208, 32, 16, 16);
    m_searchPorts->setPixmap(rescanPicture());
    m_searchPorts->setCursor(Qt::PointingHandCursor);
    m_searchPorts->setToolTip(tr("Click to rescan for available COM ports"));
    m_searchPorts->installEventFilter(this);
    m_connect = makeButton(comm, QStringLiteral("btnPortConnect"), tr("Connect"), {18, 66, 100, 25},
                           tr("Connect to selected COM port"));
    m_disconnect = makeButton(comm, QStringLiteral("btnPortDisconnect"), tr("Disconnect"),
                              {124, 66, 100, 25});
    // Carries its hint text, but shows no tooltip.
    m_disconnect->setStatusTip(tr("Disconnect from COM port"));
    connect(m_connect, &QPushButton::clicked, this, &ConnectionPanel::connectClicked);
    connect(m_disconnect, &QPushButton::clicked, this, &ConnectionPanel::disconnectClicked);

    auto *info = new QGroupBox(tr(" Controller Info "), this);
    info->setObjectName(QStringLiteral("gbControllerInfo"));
    info->setGeometry(12, 242, 237, 217);
    int y = 32;
    for (const IdentityField &field : identityFields()) {
        makeLabel(info, QLatin1String(field.objectName) + QStringLiteral("Title"),
                  settingText(QLatin1String(field.label)) + u':', {12, y});
        auto *value = new QLabel(info);
        value->setObjectName(QLatin1String(field.objectName));
        value->setTextFormat(Qt::PlainText);
        value->setGeometry(107, y, 110, 16);
        m_identity.push_back(value);
        y += 30;
    }
    // Captions bold, contents in the ordinary control font.
    for (QGroupBox *group : {comm, info}) {
        group->setFont(controlFont(true));
        const QList<QWidget *> children = group->findChildren<QWidget *>();
        for (QWidget *child : children)
            if (!qobject_cast<QPushButton *>(child))
                child->setFont(controlFont());
    }

    // In the free space between Controller Info and the flash buttons; a
    // long text wraps within it, nothing moves.
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("lbHint"));
    m_hint->setGeometry(12, 464, 237, 70);
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_hint->setFont(controlFont());
    m_hintLine = new HintLine(*m_hint, this);
}

QString ConnectionPanel::port() const
{
    return m_port->text();
}

void ConnectionPanel::setPorts(const QStringList &names, const QString &preferred)
{
    m_port->setItems(names);
    m_described = false;
    const qsizetype at = preferred.isEmpty() ? -1 : names.indexOf(preferred);
    m_chosen = at >= 0;
    m_port->setItemIndex(m_chosen ? int(at) : 0);
}

ConnectionPanel::PortChanges ConnectionPanel::followPorts(const QStringList &names)
{
    const QStringList before = m_port->items();
    PortChanges changes;
    for (const QString &name : names)
        if (!before.contains(name))
            changes.added << name;
    for (const QString &name : before)
        if (!names.contains(name))
            changes.removed << name;
    if (names == before)
        return changes;
    const QString chosen = m_port->text();
    QString select = chosen;
    if (changes.removed.contains(chosen)) {
        select.clear(); // the chosen port went away: no other takes its place
        m_chosen = false;
    } else if (!m_chosen && !changes.added.isEmpty()) {
        select = changes.added.constFirst();
    }
    m_port->setItems(names);
    m_described = false;
    m_port->setItemIndex(select.isEmpty() ? -1 : int(names.indexOf(select)));
    return changes;
}

void ConnectionPanel::describePorts()
{
    if (m_described || !m_describe)
        return;
    m_described = true;
    const QList<PortDescription> descriptions = m_describe(m_port->items());
    for (int i = 0; i < descriptions.size() && i < m_port->count(); ++i)
        m_port->setItemData(i, descriptions.at(i).toolTip(), Qt::ToolTipRole);
}

void ConnectionPanel::showLinkState(LinkState state)
{
    // Every state but Closed counts as in use, so exactly one of the two buttons is enabled.
    m_connect->setEnabled(state == LinkState::Closed);
    m_disconnect->setEnabled(state != LinkState::Closed);
}

void ConnectionPanel::showIdentity(const ControllerInfo &info)
{
    const std::vector<IdentityField> &fields = identityFields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        m_identity[i]->setText(shownIdentity(info, fields[i]));
}

void ConnectionPanel::showHint(const QString &text)
{
    m_hintLine->post(HintSource::Connection, HintPriority::Problem, text);
}

void ConnectionPanel::clearHint()
{
    m_hintLine->withdraw(HintSource::Connection);
}

void ConnectionPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Another style: the rescan picture in its colours.
    if (event->type() == QEvent::PaletteChange && m_searchPorts)
        m_searchPorts->setPixmap(rescanPicture());
}

bool ConnectionPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchPorts && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Returning true ends the event here; everything else, such as a right click, goes on to
        // the base class.
        emit rescanClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
