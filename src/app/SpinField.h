#pragma once

#include <QSpinBox>

// An integer field with a range. Unlike a plain QSpinBox, its value is the
// integer of its text as typed (out of range too) or its minimum when the
// text is not an integer; setting a value clamps it unless minimum equals
// maximum, and leaving the field clamps what it shows (a menu or another
// window taking the keys for a while is not leaving it). Its numbers are the
// controller's: Latin digits and no group separators in every locale.
class SpinField : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinField(QWidget *parent = nullptr);

    void setFieldRange(int minimum, int maximum);
    int fieldMinimum() const { return m_min; }
    int fieldMaximum() const { return m_max; }

    int fieldValue() const;
    void setFieldValue(int value);

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    QString textFromValue(int value) const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int clamped(int value) const;

    int m_min = 0;
    int m_max = 0;
};
