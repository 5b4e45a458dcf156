#include "CheckMarkers.h"

#include "BlockEditor.h"
#include "CheckSettingsWindow.h"
#include "ControllerInfo.h"
#include "FieldHelp.h"
#include "ProfileStore.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace {

const char *frameColour(Severity severity)
{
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

CheckMarkers::CheckMarkers(QWidget &window, const ProfileFields &fields, const std::array<BlockEditor *, 3> &editors,
                           QTabWidget &pages, QLabel &hint, QMenu &controllerMenu)
    : QObject(&window), m_main(window), m_fields(fields), m_editors(editors), m_pages(pages), m_hint(hint),
      m_preferences(CheckPreferences::load())
{
    // Many fields change at once on a READ or a Load: check once after them.
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CheckMarkers::check);
    for (BlockEditor *editor : m_editors)
        for (std::size_t row = 0; row < editor->table().fields.size(); ++row) {
            QWidget *w = editor->field(static_cast<int>(row));
            if (auto *spin = qobject_cast<QSpinBox *>(w))
                connect(spin, &QSpinBox::textChanged, this, &CheckMarkers::schedule);
            if (auto *list = qobject_cast<QComboBox *>(w)) {
                connect(list, &QComboBox::currentIndexChanged, this, &CheckMarkers::schedule);
                connect(list, &QComboBox::editTextChanged, this, &CheckMarkers::schedule);
            }
        }
    QAction *action = controllerMenu.addAction(tr("Check &Settings..."));
    action->setObjectName(QStringLiteral("mnCheckSettings"));
    connect(action, &QAction::triggered, this, &CheckMarkers::mnCheckSettingsClick);
    schedule();
}

CheckMarkers::~CheckMarkers() = default;

void CheckMarkers::setIdentity(const ControllerInfo &info)
{
    m_identity = Identity::from(info);
    check();
}

void CheckMarkers::setPreferences(const CheckPreferences &preferences)
{
    m_preferences = preferences;
    m_preferences.save();
    check();
}

void CheckMarkers::schedule()
{
    m_timer.start();
}

void CheckMarkers::check()
{
    m_timer.stop();
    m_input = CheckInput{};
    m_input.setValues(m_fields);
    m_input.identity = m_identity;
    m_input.pack = m_preferences.pack;
    m_input.region = m_preferences.region;
    m_findings = runChecks(m_input);
    mark();
    showCount();
    emit checked();
}

QWidget *CheckMarkers::field(const FieldRef &ref) const
{
    for (BlockEditor *editor : m_editors)
        if (editor->table().code == ref.block)
            return editor->field(ref.name);
    return nullptr;
}

void CheckMarkers::mark()
{
    for (BlockEditor *editor : m_editors) {
        const BlockSpec &table = editor->table();
        for (std::size_t row = 0; row < table.fields.size(); ++row) {
            const FieldRef ref{table.code, table.fields[row].name};
            QStringList lines;
            std::optional<Severity> worst;
            for (const Finding &f : m_findings) {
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
    const bool ours = m_hint.text().isEmpty() || m_hint.text() == m_countText;
    const int errors = count(m_findings, Severity::Error);
    const int warnings = count(m_findings, Severity::Warning);
    QString text;
    if (errors + warnings > 0) {
        QStringList parts;
        if (errors)
            parts << tr("%n error(s)", nullptr, errors);
        if (warnings)
            parts << tr("%n warning(s)", nullptr, warnings);
        text = tr("Settings check: %1 (Controller > Check Settings...).").arg(parts.join(QStringLiteral(", ")));
    }
    if (ours) {
        m_hint.setText(text);
        m_hint.setToolTip(text);
    }
    m_countText = text;
}

void CheckMarkers::hintFree()
{
    showCount();
}

void CheckMarkers::goTo(const FieldRef &ref)
{
    QWidget *w = field(ref);
    if (!w)
        return;
    m_pages.setCurrentIndex(blockSpec(ref.block).page);
    m_main.activateWindow();
    m_main.raise();
    w->setFocus(Qt::OtherFocusReason);
}

CheckSettingsWindow *CheckMarkers::checkWindow() const
{
    return m_window.data();
}

void CheckMarkers::mnCheckSettingsClick()
{
    if (!m_window)
        m_window = new CheckSettingsWindow(*this, &m_main);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}
