#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// A finding: prints what broke and aborts, which libFuzzer records as a
// crash with the input that caused it.
[[noreturn]] void fuzzFailure(const char *what, const QString &detail = {});

inline void fuzzCheck(bool condition, const char *what, const QString &detail = {})
{
    if (!condition)
        fuzzFailure(what, detail);
}

inline QByteArray fuzzBytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

QString hex(const QByteArray &bytes);
