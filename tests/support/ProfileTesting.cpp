/*
 * Connects the main window's editor fields to the profile store and turns them into text that
 * tests can compare. A typical path is to scramble the fields, load a profile through EditorFields
 * and hold shownFields() against a list such as defaultShownFields(). The walks over the window
 * follow allBlocks() and the field order within each block, so a row number is an index both into
 * the block's specification and into its editor.
 */
#include "ProfileTesting.h"

#include "BlockEditor.h"
#include "EditableListField.h"
#include "ListField.h"
#include "MainForm.h"
#include "SpinField.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

int EditorFields::profileValue(BlockCode block, int row) const
{
    return m_form.editor(block).profileValue(row);
}

void EditorFields::setProfileValue(BlockCode block, int row, int value)
{
    m_form.editor(block).setProfileValue(row, value);
}

QStringList shownFields(const TMainForm &form)
{
    QStringList shown;
    for (const BlockSpec *block : allBlocks()) {
        const BlockEditor &editor = form.editor(block->code);
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            QWidget *w = editor.field(static_cast<int>(row));
            QString text;
            // A widget of none of the three kinds still gets its line, with nothing after the
            // equals sign.
            if (auto *spin = qobject_cast<SpinField *>(w))
                text = spin->text();
            else if (auto *list = qobject_cast<ListField *>(w))
                text = list->text();
            else if (auto *edit = qobject_cast<EditableListField *>(w))
                text = edit->text();
            shown << block->fields[row].name + QLatin1Char('=') + text;
        }
    }
    return shown;
}

QStringList defaultShownFields()
{
    // Names and texts are literals, not derived from the block specifications, so a changed
    // default or field order in the program shows as a difference. Lists compare by position: all
    // ten CurrLim lines, levels 0 to 9, come before the ten SpdLim lines.
    QStringList shown{QStringLiteral("cbbBasLowBat=10"), QStringLiteral("speBasCurrLim=10")};
    for (int level = 0; level < 10; ++level)
        shown << QStringLiteral("speBasAssist%1CurrLim=10").arg(level);
    for (int level = 0; level < 10; ++level)
        shown << QStringLiteral("speBasAssist%1SpdLim=10").arg(level);
    shown << QStringLiteral("cbbBasWheelDiam=26") << QStringLiteral("cbbBasSpdMtrType=External, Wheel Sensor")
          << QStringLiteral("speBasSpdMtrSig=10") << QStringLiteral("cbbPASPedalSensType=None")
          << QStringLiteral("cbbPASDesigAssist=By Display's Command")
          << QStringLiteral("cbbPASSpdLim=By Display's Command") << QStringLiteral("cbbPASSlowStartMode=1")
          << QStringLiteral("cbbPASWorkMode=Undeterminated") << QStringLiteral("spePASStartCurr=10")
          << QStringLiteral("spePASStartDeg=10") << QStringLiteral("spePASStopDelay=10")
          << QStringLiteral("spePASCurrDecay=8") << QStringLiteral("spePASStopDecay=10")
          << QStringLiteral("spePASKeepCurr=10") << QStringLiteral("speThrStartVolt=11")
          << QStringLiteral("speThrEndVolt=25") << QStringLiteral("cbbThrMode=Speed")
          << QStringLiteral("cbbThrAssistLvl=By Display's Command")
          << QStringLiteral("edThrSpeedLim=By Display's Command") << QStringLiteral("speThrStartCurr=10");
    return shown;
}

void scrambleFields(TMainForm &form)
{
    for (const BlockSpec *block : allBlocks()) {
        const BlockEditor &editor = form.editor(block->code);
        for (std::size_t row = 0; row < block->fields.size(); ++row) {
            QWidget *w = editor.field(static_cast<int>(row));
            // Just above the middle of the range: for limits of 1 and 100, (1 + 100) / 2 + 1 gives
            // 51.
            if (auto *spin = qobject_cast<SpinField *>(w))
                spin->setFieldValue((spin->fieldMinimum() + spin->fieldMaximum()) / 2 + 1);
            else if (auto *list = qobject_cast<ListField *>(w))
                list->setItemIndex(list->count() - 1);
            else if (auto *edit = qobject_cast<EditableListField *>(w))
                edit->setText(QStringLiteral("55"));
        }
    }
}

QByteArray crlf(const char *text)
{
    // The text must come with bare line feeds; one that already had CR LF would end up with two
    // carriage returns.
    return QByteArray(text).replace("\n", "\r\n");
}

QStringList contentLines(const QByteArray &bytes)
{
    // Only the full CR LF pair splits, so a lone line feed stays inside its line and shows in a
    // comparison. The empty piece after the last line end is dropped with the blank lines, but a
    // line of spaces is kept.
    QStringList lines = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    lines.removeAll(QString());
    return lines;
}

