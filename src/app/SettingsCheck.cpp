/*
 * Copies the editor's values, the identity and the preferences into one input and runs the rules
 * on it. A changed value only restarts a zero-interval timer, so a burst of changes ends in one
 * check, while a new identity or new preferences check at once.
 */
#include "SettingsCheck.h"

#include "ControllerInfo.h"
#include "ProfileStore.h"

SettingsCheck::SettingsCheck(const ProfileFields &fields, QObject *parent)
    : QObject(parent), m_fields(fields), m_preferences(CheckPreferences::load())
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &SettingsCheck::check);
    m_timer.start();
}

void SettingsCheck::valuesChanged()
{
    m_timer.start();
}

void SettingsCheck::setIdentity(const ControllerInfo &info)
{
    m_identity = Identity::from(info);
    check();
}

void SettingsCheck::setPreferences(const CheckPreferences &preferences)
{
    m_preferences = preferences;
    m_preferences.save();
    check();
}

const std::vector<Finding> &SettingsCheck::findings()
{
    if (m_timer.isActive())
        check();
    return m_findings;
}

const CheckInput &SettingsCheck::input()
{
    if (m_timer.isActive())
        check();
    return m_input;
}

void SettingsCheck::check()
{
    // Stopped before checked() is emitted: a slot that calls findings() would otherwise start
    // another check from inside this one.
    m_timer.stop();
    m_input = CheckInput{};
    m_input.setValues(m_fields);
    m_input.identity = m_identity;
    m_input.pack = m_preferences.pack;
    m_input.region = m_preferences.region;
    m_findings = runChecks(m_input);
    emit checked();
}
