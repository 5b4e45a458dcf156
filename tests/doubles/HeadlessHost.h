#pragma once

#include "SessionHost.h"

#include <QList>
#include <QStringList>
#include <array>
#include <functional>
#include <utility>
#include <vector>

// A session host without a window: it keeps each block's field states as
// plain values (a new window's at first, then what was read), records the
// link states, boxes and rejections it is asked to show, and lets every write
// frame go out. `whileOpen` runs while a box "is open", as a modal box's
// event loop would run what arrives meanwhile.
class HeadlessHost : public SessionHost {
public:
    HeadlessHost();

    QList<LinkState> linkStates;
    QStringList boxes; // "<kind> <text>": "error Communication error!", "success Flash read successful"
    QList<std::pair<BlockCode, int>> rejections; // block and the field's answer code
    std::function<void()> whileOpen;

    void showLinkState(LinkState state) override { linkStates << state; }
    void showControllerInfo(const ControllerInfo &info, const QStringList &lowBatteryItems) override;
    void showBlockValues(BlockCode block, const std::vector<int> &values,
                         const QStringList &lowBatteryItems) override;
    std::vector<FieldState> fieldStates(BlockCode block) const override;
    void showRejection(BlockCode block, const FieldSpec &field) override;
    void showMessage(Message kind, const QString &text) override;
    bool confirmWrite(BlockCode) override { return true; }

    // A field's state as the editor would hold it after being set to `value`.
    static FieldState stateFor(const FieldSpec &field, int value);
    void setState(BlockCode block, int row, const FieldState &state);

private:
    std::array<std::vector<FieldState>, 3> m_states;
};
