#include "IniFile.h"

#include "Errors.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <limits>

namespace {

bool isBlankChar(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only space and tab: Unicode trimming would also eat bytes such as 0xA0,
// which in a UTF-8 file read as Latin-1 belong to a character.
QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlankChar(s[begin]))
        ++begin;
    while (end > begin && isBlankChar(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// ASCII-only case folding, so non-ASCII bytes never match each other.
QString fold(QStringView s)
{
    QString folded = s.toString();
    for (QChar &c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

bool isSectionHeader(QStringView trimmed)
{
    return !trimmed.isEmpty() && trimmed.front() == u'[';
}

bool isComment(QStringView trimmed)
{
    return !trimmed.isEmpty() && (trimmed.front() == u';' || trimmed.front() == u'#');
}

// The name between "[" and the first "]" (or the end of the line).
QStringView sectionName(QStringView trimmed)
{
    const qsizetype close = trimmed.indexOf(u']', 1);
    return trimBlanks(close < 0 ? trimmed.sliced(1) : trimmed.sliced(1, close - 1));
}

QStringView keyPart(QStringView trimmed)
{
    return trimBlanks(trimmed.first(trimmed.indexOf(u'=')));
}

QStringView valuePart(QStringView trimmed)
{
    QStringView v = trimBlanks(trimmed.sliced(trimmed.indexOf(u'=') + 1));
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\''))
        v = v.sliced(1, v.size() - 2);
    return v;
}

// UTF-16 text without a byte-order mark shows in its zero bytes: every
// character up to U+00FF has one, always in the same half of its two-byte
// unit, while text in an 8-bit encoding has none. The bytes are UTF-16 when
// more than half of the units hold a zero in one half and few in the other;
// a stray zero byte or two in 8-bit text does not make it UTF-16.
bool looksLikeUnmarkedUtf16(const QByteArray &bytes, bool &littleEndian)
{
    if (!bytes.contains('\0'))
        return false;
    const qsizetype units = bytes.size() / 2;
    qsizetype zeroFirst = 0;
    qsizetype zeroSecond = 0;
    for (qsizetype u = 0; u < units; ++u) {
        zeroFirst += bytes[2 * u] == '\0';
        zeroSecond += bytes[2 * u + 1] == '\0';
    }
    littleEndian = zeroSecond > zeroFirst;
    const qsizetype more = std::max(zeroFirst, zeroSecond);
    const qsizetype fewer = std::min(zeroFirst, zeroSecond);
    return more * 2 > units && fewer * 4 < more;
}

} // namespace

IniFile::IniFile() = default;

IniFile IniFile::fromBytes(const QByteArray &bytes)
{
    IniFile ini;
    const auto byteAt = [&bytes](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    bool le = bytes.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE;
    const bool be = bytes.size() >= 2 && byteAt(0) == 0xFE && byteAt(1) == 0xFF;
    if (le || be)
        ini.m_prefix = bytes.first(2);
    if (le || be || (!bytes.startsWith("\xEF\xBB\xBF") && looksLikeUnmarkedUtf16(bytes, le))) {
        ini.m_encoding = le ? Encoding::Utf16LE : Encoding::Utf16BE;
        const qsizetype start = ini.m_prefix.size();
        const qsizetype units = (bytes.size() - start) / 2;
        if ((bytes.size() - start) % 2 != 0)
            ini.m_tail = bytes.last(1);
        // Unit by unit, without validation, so lone surrogates survive a save.
        ini.m_text.resize(units);
        QChar *out = ini.m_text.data();
        for (qsizetype u = 0; u < units; ++u) {
            const unsigned first = byteAt(start + 2 * u);
            const unsigned second = byteAt(start + 1 + 2 * u);
            out[u] = QChar(static_cast<char16_t>(le ? first | (second << 8) : (first << 8) | second));
        }
    } else {
        qsizetype skip = 0;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            ini.m_prefix = bytes.first(3);
            skip = 3;
        }
        ini.m_text = QString::fromLatin1(bytes.constData() + skip, bytes.size() - skip);
    }
    ini.m_text.reserve(ini.m_text.size() + 4096); // the text of rewritten and added lines
    ini.parse();
    return ini;
}

IniFile IniFile::load(const QString &path)
{
    return *load(path, std::numeric_limits<qint64>::max());
}

std::optional<IniFile> IniFile::load(const QString &path, qint64 maxSize)
{
    if (!isRegularFile(path))
        return IniFile();
    QFile file(path);
    const QString failure = QCoreApplication::translate("Profiles", "%1: cannot be read").arg(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(failure, file.errorString());
    if (file.size() > maxSize)
        return std::nullopt;
    // One byte more than allowed shows a file that grew since it was measured.
    // Read in pieces: a buffer of the limit's size would be taken for every
    // small profile.
    QByteArray bytes;
    if (maxSize == std::numeric_limits<qint64>::max()) {
        bytes = file.readAll();
    } else {
        constexpr qint64 Piece = 64 * 1024;
        while (bytes.size() <= maxSize) {
            const QByteArray piece = file.read(std::min(Piece, maxSize + 1 - bytes.size()));
            if (piece.isEmpty())
                break;
            bytes += piece;
        }
    }
    // A file that cannot be read to its end is no empty document.
    if (file.error() != QFileDevice::NoError)
        throw FileError(failure, file.errorString());
    if (bytes.size() > maxSize)
        return std::nullopt;
    return fromBytes(bytes);
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

void IniFile::parse()
{
    // Lines end at CR LF, LF or a lone CR; a final line end opens no new line.
    const char16_t *text = reinterpret_cast<const char16_t *>(m_text.constData());
    const qsizetype size = m_text.size();
    // Room for the lines a save usually adds, so that adding them does not
    // copy a large document.
    constexpr qsizetype headroom = 256;
    m_lines.reserve(static_cast<std::size_t>(
        std::count_if(text, text + size, [](char16_t c) { return c == u'\r' || c == u'\n'; }) + 1 + headroom));
    qsizetype current = -1; // section being filled; -1 before any header or in a repeated one
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        m_lines.push_back(Line { start, i - start });
        classify(m_lines.size() - 1, QStringView(text + start, i - start), current);
        if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size) {
        m_lines.push_back(Line { start, size - start });
        classify(m_lines.size() - 1, QStringView(text + start, size - start), current);
    }
    m_originalCount = m_lines.size();
}

void IniFile::classify(qsizetype line, QStringView text, qsizetype &current)
{
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.isEmpty())
        return;
    if (isSectionHeader(trimmed)) {
        const QString name = fold(sectionName(trimmed));
        current = -1;
        if (!m_sectionByName.contains(name)) {
            current = m_sections.size();
            m_sections.append(Section { line, {}, {} });
            m_sectionByName.insert(name, current);
        }
        return;
    }
    if (current < 0)
        return;
    Section &section = m_sections[current];
    section.anchor = line;
    if (isComment(trimmed) || !trimmed.contains(u'='))
        return;
    const QString key = fold(keyPart(trimmed));
    if (!section.keys.contains(key))
        section.keys.insert(key, line);
}

QStringView IniFile::lineText(qsizetype line) const
{
    const Line &l = m_lines[static_cast<std::size_t>(line)];
    return QStringView(m_text.constData() + l.start, l.length);
}

qsizetype IniFile::appendLine(const QString &text)
{
    m_lines.push_back(Line { m_text.size(), text.size() });
    m_text.append(text);
    return static_cast<qsizetype>(m_lines.size()) - 1;
}

void IniFile::rewriteLine(qsizetype line, const QString &text)
{
    m_lines[static_cast<std::size_t>(line)] = Line { m_text.size(), text.size() };
    m_text.append(text);
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto it = m_sectionByName.constFind(fold(trimBlanks(section)));
    return it == m_sectionByName.cend() ? nullptr : &m_sections[*it];
}

std::optional<QString> IniFile::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return std::nullopt;
    const auto it = s->keys.constFind(fold(trimBlanks(key)));
    if (it == s->keys.cend())
        return std::nullopt;
    return valuePart(trimBlanks(lineText(*it))).toString();
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString sectionFolded = fold(trimBlanks(section));
    qsizetype index = m_sectionByName.value(sectionFolded, -1);
    if (index < 0) {
        Section added;
        const bool afterText = !m_newSections.isEmpty()
            || (m_originalCount > 0 && !trimBlanks(lineText(m_originalCount - 1)).isEmpty());
        if (afterText)
            added.added.append(appendLine(QString()));
        added.added.append(appendLine(QLatin1Char('[') + section + QLatin1Char(']')));
        index = m_sections.size();
        m_sections.append(added);
        m_sectionByName.insert(sectionFolded, index);
        m_newSections.append(index);
    }

    Section &s = m_sections[index];
    const QString keyFolded = fold(trimBlanks(key));
    const auto it = s.keys.constFind(keyFolded);
    if (it != s.keys.cend()) {
        const QString spelling = keyPart(trimBlanks(lineText(*it))).toString();
        rewriteLine(*it, spelling + QLatin1Char('=') + value);
    } else {
        const qsizetype line = appendLine(key + QLatin1Char('=') + value);
        s.added.append(line);
        s.keys.insert(keyFolded, line);
    }
}

// Calls fn with every line in file order: each original line followed by
// the lines added to the section that ends there, then the added sections.
template <typename Fn>
void IniFile::forEachOutputLine(Fn &&fn) const
{
    QHash<qsizetype, const Section *> addedAfter;
    for (const Section &s : m_sections) {
        if (s.anchor >= 0 && !s.added.isEmpty())
            addedAfter.insert(s.anchor, &s);
    }
    for (qsizetype line = 0; line < m_originalCount; ++line) {
        fn(line);
        if (!addedAfter.isEmpty()) {
            if (const Section *s = addedAfter.value(line, nullptr)) {
                for (qsizetype l : s->added)
                    fn(l);
            }
        }
    }
    for (qsizetype index : m_newSections) {
        for (qsizetype l : m_sections[index].added)
            fn(l);
    }
}

QByteArray IniFile::serialize() const
{
    // Sized once, then filled: millions of short lines stay cheap.
    qsizetype size = 0;
    forEachOutputLine([this, &size](qsizetype line) { size += m_lines[static_cast<std::size_t>(line)].length + 2; });
    QString out(size, Qt::Uninitialized);
    char16_t *dest = reinterpret_cast<char16_t *>(out.data());
    const char16_t *text = reinterpret_cast<const char16_t *>(m_text.constData());
    forEachOutputLine([this, text, &dest](qsizetype line) {
        const Line &l = m_lines[static_cast<std::size_t>(line)];
        dest = std::copy(text + l.start, text + l.start + l.length, dest);
        *dest++ = u'\r';
        *dest++ = u'\n';
    });

    QByteArray bytes = m_prefix;
    if (m_encoding == Encoding::Latin1) {
        bytes += out.toLatin1();
    } else {
        const bool le = m_encoding == Encoding::Utf16LE;
        const qsizetype offset = bytes.size();
        bytes.resize(offset + 2 * out.size());
        char *dest = bytes.data() + offset;
        const char16_t *units = reinterpret_cast<const char16_t *>(out.constData());
        for (qsizetype i = 0; i < out.size(); ++i) {
            const char16_t unit = units[i];
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            *dest++ = le ? low : high;
            *dest++ = le ? high : low;
        }
    }
    bytes += m_tail;
    return bytes;
}

void IniFile::save(const QString &path) const
{
    WholeFile::replace(path, serialize(), QCoreApplication::translate("Profiles", "Unable to write to ") + path);
}
