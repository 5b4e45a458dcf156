#include "SpinField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

bool parseInteger(const QString &text, int *value)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (ok && !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace()) {
        *value = v;
        return true;
    }
    return false;
}

} // namespace

SpinField::SpinField(QWidget *parent) : QSpinBox(parent)
{
    setLocale(QLocale::c());
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

void SpinField::setFieldRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
    // Equal bounds mean no limit at all.
    if (minimum == maximum)
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        setRange(minimum, maximum);
}

int SpinField::clamped(int value) const
{
    return m_min == m_max ? value : std::clamp(value, m_min, m_max);
}

int SpinField::fieldValue() const
{
    int value = 0;
    return parseInteger(lineEdit()->text(), &value) ? value : m_min;
}

void SpinField::setFieldValue(int value)
{
    const int v = clamped(value);
    // QSpinBox does not rewrite its text when the value is unchanged, but a
    // typed out-of-range text must give way to the value set.
    setValue(v);
    if (lineEdit()->text() != textFromValue(v))
        lineEdit()->setText(textFromValue(v));
}

QValidator::State SpinField::validate(QString &input, int &) const
{
    // Any whole number may be typed; it is clamped when the field is left.
    if (input.isEmpty() || input == QLatin1String("-"))
        return QValidator::Intermediate;
    int value = 0;
    return parseInteger(input, &value) ? QValidator::Acceptable : QValidator::Invalid;
}

int SpinField::valueFromText(const QString &text) const
{
    int value = 0;
    return parseInteger(text, &value) ? clamped(value) : m_min;
}

QString SpinField::textFromValue(int value) const
{
    return QString::number(value);
}

void SpinField::focusOutEvent(QFocusEvent *event)
{
    // A menu popping up or another window becoming active takes the keys
    // for a while and gives them back: that is not leaving the field, so
    // what is being typed stays as typed (the caret stops all the same).
    switch (event->reason()) {
    case Qt::PopupFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::MenuBarFocusReason:
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
        return;
    default:
        setFieldValue(fieldValue());
        QSpinBox::focusOutEvent(event);
    }
}
