#pragma once

#include "Checks.h"

#include <QObject>
#include <QTimer>
#include <optional>
#include <vector>

class ProfileFields;
struct ControllerInfo;

// The settings check of the values the editor shows: the input (values,
// the connected controller's identity, the remembered pack and region) and
// what the rules find in it. The field frames and the Check Settings window
// are its views. Many fields change at once on a READ or a Load, so a
// change is checked once after them; asking for the findings checks at once
// what is still pending, so they always belong to the values shown.
class SettingsCheck : public QObject {
    Q_OBJECT
public:
    explicit SettingsCheck(const ProfileFields &fields, QObject *parent = nullptr);

    // A value in the editor changed.
    void valuesChanged();
    void setIdentity(const ControllerInfo &info);
    bool hasIdentity() const { return m_identity.has_value(); }
    // Remembered for the window and torvik-cli.
    void setPreferences(const CheckPreferences &preferences);
    const CheckPreferences &preferences() const { return m_preferences; }

    const std::vector<Finding> &findings();
    const CheckInput &input();

signals:
    // New findings for the values shown.
    void checked();

private:
    void check();

    const ProfileFields &m_fields;
    QTimer m_timer;
    CheckPreferences m_preferences;
    std::optional<Identity> m_identity;
    CheckInput m_input;
    std::vector<Finding> m_findings;
};
