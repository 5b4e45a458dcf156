#include "CheckMarkers.h"

#include "BlockEditor.h"
#include "FieldHelp.h"
#include "HintLine.h"
#include "SettingsCheck.h"

#include <QFrame>

#include <algorithm>

namespace {

const char *frameColour(Severity severity)
{
    // mark asks for a colour only for errors and warnings, so the second one means a warning.
    return severity == Severity::Error ? "#d01010" : "#f0a000";
}

// "Error", "Warning", "Note" before a finding in a field's tooltip.
QString severityTitle(Severity severity)
{
    switch (severity) {
    case Severity::Error: return CheckMarkers::tr("Error");
    case Severity::Warning: return CheckMarkers::tr("Warning");
    case Severity::Note: return CheckMarkers::tr("Note");
    }
    return {};
}

} // namespace

CheckMarkers::CheckMarkers(SettingsCheck &check, const std::array<BlockEditor *, 3> &editors, HintLine &hint,
                           QObject *parent)
    : QObject(parent), m_check(check), m_editors(editors), m_hint(hint)
{
    connect(&m_check, &SettingsCheck::checked, this, [this] {
        mark();
        showCount();
    });
}

void CheckMarkers::mark()
{
    for (BlockEditor *editor : m_editors) {
        const BlockSpec &table = editor->table();
        for (std::size_t row = 0; row < table.fields.size(); ++row) {
            const FieldRef ref{table.code, table.fields[row].name};
            QStringList lines;
            std::optional<Severity> worst;
            for (const Finding &f : m_check.findings()) {
                if (std::find(f.fields.begin(), f.fields.end(), ref) == f.fields.end())
                    continue;
                lines << severityTitle(f.severity) + QStringLiteral(": ") + f.message;
                if (!worst || f.severity < *worst)
                    worst = f.severity;
            }
            editor->help()->setFinding(static_cast<int>(row), lines.join(QLatin1Char('\n')));

            QWidget *w = editor->field(static_cast<int>(row));
            QFrame *&frame = m_frames[w];
            const bool framed = worst && *worst != Severity::Note;
            if (!framed) {
                if (frame)
                    frame->hide();
                continue;
            }
            if (!frame) {
                frame = new QFrame(editor);
                frame->setObjectName(QStringLiteral("mrk") + w->objectName());
                frame->setAttribute(Qt::WA_TransparentForMouseEvents);
                frame->setFocusPolicy(Qt::NoFocus);
            }
            frame->setGeometry(w->geometry().adjusted(-2, -2, 2, 2));
            frame->setProperty("severity", severityText(*worst));
            frame->setStyleSheet(QStringLiteral("QFrame { border: 2px solid %1; background: transparent; }")
                                     .arg(QLatin1String(frameColour(*worst))));
            frame->raise();
            frame->show();
        }
    }
}

void CheckMarkers::showCount()
{
    const std::vector<Finding> &findings = m_check.findings();
    const int errors = count(findings, Severity::Error);
    const int warnings = count(findings, Severity::Warning);
    QString text;
    if (errors + warnings > 0) {
        QStringList parts;
        if (errors)
            parts << tr("%n error(s)", nullptr, errors);
        if (warnings)
            parts << tr("%n warning(s)", nullptr, warnings);
        text = tr("Settings check: %1 (Controller > Check Settings...).").arg(parts.join(QStringLiteral(", ")));
    }
    m_hint.post(HintSource::Checks, HintPriority::Check, text);
}
