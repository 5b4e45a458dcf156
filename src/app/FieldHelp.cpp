/*
 * Composes one HTML help text per table row and sets it on the field and its label. The
 * constructor fills the per-row lists and calls refresh for each row; after that, an edited scaled
 * value or a new note rebuilds the text of that row alone. m_labels, m_findings and m_unsent all
 * follow the table's row order.
 */
#include "FieldHelp.h"

#include "BlockEditor.h"
#include "SettingHelp.h"
#include "SpinField.h"

#include <QLabel>

FieldHelp::FieldHelp(BlockEditor *editor) : QObject(editor), m_editor(editor)
{
    const BlockSpec &table = editor->table();
    m_findings.resize(table.fields.size());
    m_unsent.resize(table.fields.size());
    for (std::size_t i = 0; i < table.fields.size(); ++i) {
        const FieldSpec &f = table.fields[i];
        const int row = static_cast<int>(i);
        QWidget *field = editor->field(row);
        QLabel *label = f.labelName.isEmpty() ? nullptr : editor->findChild<QLabel *>(f.labelName);
        if (label)
            label->setBuddy(field);
        // Null is stored too, to keep the index equal to the row; refresh reads this entry, so it
        // has to be added first.
        m_labels.push_back(label);
        field->setAccessibleName(SettingHelp::accessibleName(f));
        field->setAccessibleDescription(settingText(f.explanation));
        // Other rows show no current value, so their text need not follow edits.
        if (f.scale != Scale::None)
            if (auto *spin = qobject_cast<SpinField *>(field))
                connect(spin, &QSpinBox::textChanged, this, [this, row] { refresh(row); });
        refresh(row);
    }
}

void FieldHelp::setFinding(int row, const QString &text)
{
    QString &finding = m_findings.at(static_cast<std::size_t>(row));
    if (finding == text)
        return;
    finding = text;
    refresh(row);
}

void FieldHelp::setUnsent(int row, const QString &text)
{
    QString &unsent = m_unsent.at(static_cast<std::size_t>(row));
    if (unsent == text)
        return;
    unsent = text;
    refresh(row);
}

int FieldHelp::currentValue(int row) const
{
    // The cast needs a SpinField in this row; refresh asks only for rows with a scale.
    return static_cast<SpinField *>(m_editor->field(row))->fieldValue();
}

void FieldHelp::refresh(int row)
{
    const FieldSpec &f = m_editor->table().fields.at(static_cast<std::size_t>(row));
    QString text = tr("<p><b>%1</b></p><p>%2</p><p>Range: %3<br>Default: %4")
                       .arg(SettingHelp::title(f).toHtmlEscaped(), settingText(f.explanation).toHtmlEscaped(),
                            SettingHelp::range(f).toHtmlEscaped(), SettingHelp::defaultText(f).toHtmlEscaped());
    if (f.scale != Scale::None)
        text += tr("<br>Now: ") + SettingHelp::converted(f, currentValue(row)).toHtmlEscaped();
    text += QStringLiteral("</p>");
    // The finding comes before the unsent note. Escaping is done before the line breaks are put
    // in, or the break tags would show as text.
    for (const QString &note : {m_findings.at(static_cast<std::size_t>(row)), m_unsent.at(static_cast<std::size_t>(row))})
        if (!note.isEmpty())
            text += QStringLiteral("<p>") + note.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))
                    + QStringLiteral("</p>");
    QWidget *field = m_editor->field(row);
    field->setToolTip(text);
    field->setWhatsThis(text);
    if (QLabel *label = m_labels.at(static_cast<std::size_t>(row))) {
        label->setToolTip(text);
        label->setWhatsThis(text);
    }
}
