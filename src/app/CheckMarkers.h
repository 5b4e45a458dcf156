#pragma once

#include "Checks.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <array>
#include <map>

class BlockEditor;
class CheckSettingsWindow;
class QFrame;
class QLabel;
class QMenu;
class QTabWidget;
class QWidget;
class ProfileFields;
struct ControllerInfo;

// Runs the checks whenever a field changes (typing, a READ, a Load) and
// shows what they find: a red (error) or amber (warning) frame around each
// field concerned, the finding in its tooltip, and the number of errors and
// warnings on the hint line while nothing more urgent stands there. It also
// owns Controller > Check Settings... The checks never block anything.
class CheckMarkers : public QObject {
    Q_OBJECT
public:
    CheckMarkers(QWidget &window, const ProfileFields &fields, const std::array<BlockEditor *, 3> &editors,
                 QTabWidget &pages, QLabel &hint, QMenu &controllerMenu);
    ~CheckMarkers() override;

    void setIdentity(const ControllerInfo &info);
    void setPreferences(const CheckPreferences &preferences);
    const CheckPreferences &preferences() const { return m_preferences; }
    const std::vector<Finding> &findings() const { return m_findings; }
    bool hasIdentity() const { return m_identity.has_value(); }
    const CheckInput &input() const { return m_input; }

    // The hint line was cleared: the count may stand there again.
    void hintFree();
    // Shows the field's tab and puts the cursor on it.
    void goTo(const FieldRef &field);
    QWidget *field(const FieldRef &ref) const;

    void mnCheckSettingsClick();
    CheckSettingsWindow *checkWindow() const;

signals:
    void checked();

private:
    void schedule();
    void check();
    void mark();
    void showCount();

    QWidget &m_main;
    const ProfileFields &m_fields;
    std::array<BlockEditor *, 3> m_editors;
    QTabWidget &m_pages;
    QLabel &m_hint;
    QTimer m_timer;
    CheckPreferences m_preferences;
    std::optional<Identity> m_identity;
    CheckInput m_input;
    std::vector<Finding> m_findings;
    std::map<QWidget *, QFrame *> m_frames;
    QString m_countText; // what this put on the hint line
    QPointer<CheckSettingsWindow> m_window;
};
