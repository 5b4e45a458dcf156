#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// An error that ends the handler it is raised in. The main window's guard
// catches it and shows its text in the report box; nothing is rolled back.
class TorvikError : public std::exception {
public:
    explicit TorvikError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}
    const QString &text() const { return m_text; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// The serial component could not open or set up the port.
class CommError : public TorvikError {
public:
    using TorvikError::TorvikError;
};

// A text that must be a whole number is not one.
class ConversionError : public TorvikError {
public:
    explicit ConversionError(const QString &offending)
        : TorvikError(QStringLiteral("'%1' is not a valid integer value").arg(offending)) {}
};

// A file could not be read or written. `reason` is the system's word for
// why (errorString), where it gave one: the window's documented texts stay
// as they are, messages that can say more add it (withReason).
class FileError : public TorvikError {
public:
    explicit FileError(QString text, QString reason = {}) : TorvikError(std::move(text)), m_reason(std::move(reason)) {}
    const QString &reason() const { return m_reason; }
    // "<text>: <reason>", or the text alone without a reason.
    QString withReason() const { return m_reason.isEmpty() ? text() : text() + QStringLiteral(": ") + m_reason; }

private:
    QString m_reason;
};

// A decimal whole number with an optional sign, within 32 bits; anything
// else is a conversion failure naming the text.
int StrToInt(const QString &text);
