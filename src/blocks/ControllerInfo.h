#pragma once

#include "ReceiveBuffer.h"

#include <QString>
#include <QStringList>
#include <vector>

// The controller's identity as the information reply carries it.
struct ControllerInfo {
    QString manufacturer;
    QString model;
    QString hardwareVersion; // "V" h1 "." h2
    QString firmwareVersion; // "V" f1 "." f2 "." f3 "." f4
    QString nominalVoltage;  // "24V" .. "24-60V"
    QString maxCurrent;      // "25Amps"
    int nominalVoltageCode = -1; // byte 16 of the reply; -1: not read
    int maxCurrentAmps = -1;     // byte 17 of the reply; -1: not read
};

// One line of the identity as the window's Controller Info and
// `torvik-cli info` show it, in their order.
struct IdentityField {
    const char *label;      // "Max.Current"; the window adds a colon
    const char *objectName; // the window's value label, "lbMaxCurr"; its caption's name ends in "Title"
    const char *jsonKey;    // "maxCurrent"
    QString ControllerInfo::*value;
};
const std::vector<IdentityField> &identityFields();

// A field's value as the window shows it in the user's language: the texts
// the controller sent as they are, the current the program composes from
// its number ("25Amps", German "25 A"). The field's own value ("25Amps")
// is what files, the journal and torvik-cli info keep.
QString shownIdentity(const ControllerInfo &info, const IdentityField &field);

// The bytes from position `start` as text, one character per byte (ISO
// 8859-1, control characters kept). Takes `count` bytes, or up to the end of
// the buffer when count is 0 or fewer remain.
QString CopyBytesAsText(const ReceiveBuffer &buffer, int start, int count);

ControllerInfo decodeControllerInfo(const ReceiveBuffer &buffer);

// Text of the nominal voltage code (byte 16 of the reply).
QString nominalVoltageText(int code);

// Cut-off voltages allowed for a nominal voltage text; empty for any other
// text.
QStringList lowBatteryItems(const QString &nominalVoltage);

// The low-battery list of a newly created window: "18" to "60".
QStringList initialLowBatteryItems();
