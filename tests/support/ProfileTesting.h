#pragma once

#include "FileTesting.h"
#include "ProfileStore.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class TMainForm;

// The window's editor fields as the profile store sees them, so that tests
// can call LoadProfile and SaveProfile on a real window.
class EditorFields : public ProfileFields {
public:
    explicit EditorFields(TMainForm &form) : m_form(form) {}
    int profileValue(BlockCode block, int row) const override;
    void setProfileValue(BlockCode block, int row, int value) override;

private:
    TMainForm &m_form;
};

// What every editor field shows, "name=text" in profile order (a list with
// nothing selected shows an empty text).
QStringList shownFields(const TMainForm &form);
// shownFields after loading a file that has none of the keys.
QStringList defaultShownFields();
// Sets every field to a value that is not its default, so a load that
// leaves a field alone shows.
void scrambleFields(TMainForm &form);

// A Latin-1 profile text with CR LF line ends.
QByteArray crlf(const char *text);
// The non-blank lines of a file.
QStringList contentLines(const QByteArray &bytes);
