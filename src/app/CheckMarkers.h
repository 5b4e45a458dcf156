#pragma once

#include <QObject>
#include <array>
#include <map>

class BlockEditor;
class HintLine;
class QFrame;
class QWidget;
class SettingsCheck;

// The settings check on the fields: a red (error) or amber (warning) frame
// around each field a finding concerns, the finding in its tooltip, and the
// number of errors and warnings on the hint line. The checks never block
// anything.
class CheckMarkers : public QObject {
    Q_OBJECT
public:
    CheckMarkers(SettingsCheck &check, const std::array<BlockEditor *, 3> &editors, HintLine &hint,
                 QObject *parent = nullptr);

private:
    void mark();
    void showCount();

    SettingsCheck &m_check;
    std::array<BlockEditor *, 3> m_editors;
    HintLine &m_hint;
    std::map<QWidget *, QFrame *> m_frames;
};
