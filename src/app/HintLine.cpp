/*
 * Keeps one message per source and, after each post or withdrawal, puts the text chosen by shown
 * on the label.
 */
#include "HintLine.h"

#include <QLabel>

HintLine::HintLine(QLabel &label, QObject *parent) : QObject(parent), m_label(label) {}

void HintLine::post(HintSource source, HintPriority priority, const QString &text)
{
    if (text.isEmpty())
        m_messages.erase(source);
    else
        m_messages[source] = Message{priority, text, ++m_posted};
    show();
}

void HintLine::withdraw(HintSource source)
{
    post(source, HintPriority::Notice, QString());
}

QString HintLine::shown() const
{
    const Message *best = nullptr;
    // A lower enum value is more urgent. Of two Notices posted as numbers 3 and 5, number 5 wins,
    // unless a Check or Problem stands.
    for (const auto &[source, message] : m_messages)
        if (!best || message.priority < best->priority ||
            (message.priority == best->priority && message.order > best->order))
            best = &message;
    return best ? best->text : QString();
}

void HintLine::show()
{
    const QString text = shown();
    if (m_label.text() == text)
        return;
    m_label.setText(text);
    m_label.setToolTip(text);
}
