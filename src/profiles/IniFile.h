#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// A small INI document that edits a file in place: it keeps every line it is
// not asked to change, so comments, foreign sections and odd spellings
// survive a save (QSettings would rewrite the whole file).
//
// Reading: section and key names match without regard to ASCII letter case,
// blanks (space, tab) around names and values are dropped, one pair of
// matching quotes (" or ') around a value is removed, and the first matching
// section and the first matching key in it win. Lines without "=", comment
// lines (';' or '#') and lines before the first section are not keys.
//
// Writing: every line is written with a CR LF ending (a file with LF or CR
// endings, or without a final line end, gets CR LF after a save); the content
// of every line that setValue does not rewrite is kept exactly.
//
// Encoding: a file that starts with a UTF-16 byte-order mark is UTF-16 and is
// written back in the same byte order with the same mark. A file without a
// mark is UTF-16 too when its zero bytes show it (more than half of its
// two-byte units hold a zero in the same half, as text up to U+00FF does),
// and is written back in that byte order without a mark. Anything else is
// taken byte for byte (Latin-1), so bytes we do not change stay as they were.
// A leading UTF-8 byte-order mark is kept and skipped for parsing.
//
// Section, key and value texts given to setValue must be single-line; a key
// must not hold "=" and a section not "]". In a Latin-1 file they should be
// ASCII (other characters cannot be stored and become '?').
class IniFile {
public:
    // An empty document.
    IniFile();

    // The document held by these bytes.
    static IniFile fromBytes(const QByteArray &bytes);

    // The document in the file at this path; a missing file, or one that is
    // not a regular file, gives an empty document. A file that cannot be
    // opened or read to its end throws FileError("<path>: cannot be read")
    // with the system's reason.
    static IniFile load(const QString &path);
    // The same, but a file of more than maxSize bytes is not read (nullopt);
    // no more than maxSize + 1 bytes are ever read.
    static std::optional<IniFile> load(const QString &path, qint64 maxSize);

    std::optional<QString> value(const QString &section, const QString &key) const;
    // Whether a section of that name is in the document.
    bool hasSection(const QString &section) const;

    // Replaces the value of the key that value() would read, keeping the
    // key's spelling; adds a missing key after the last non-blank line of its
    // section, and a missing section at the end of the document.
    void setValue(const QString &section, const QString &key, const QString &value);

    // The whole document as file bytes.
    QByteArray serialize() const;

    // Replaces the file at path with serialize() in one step (WholeFile::
    // replace). Throws FileError("Unable to write to <path>") with the
    // system's reason on any failure, leaving what was on disk as it was.
    void save(const QString &path) const;

private:
    enum class Encoding { Latin1, Utf16LE, Utf16BE };

    // A line's text as a range of m_text (line ends are not stored).
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    // The first section of each name; later sections of the same name are
    // never read or written, only kept.
    struct Section {
        qsizetype anchor = -1; // original line after which added lines go; -1: end of document
        QList<qsizetype> added; // lines the writer added to this section, in output order
        QHash<QString, qsizetype> keys; // folded key name -> its first line
    };

    void parse();
    void classify(qsizetype line, QStringView text, qsizetype &current);
    QStringView lineText(qsizetype line) const;
    template <typename Fn>
    void forEachOutputLine(Fn &&fn) const;
    qsizetype appendLine(const QString &text);
    void rewriteLine(qsizetype line, const QString &text);
    const Section *findSection(const QString &section) const;

    Encoding m_encoding = Encoding::Latin1;
    QByteArray m_prefix; // byte-order mark, written back first
    QByteArray m_tail; // an odd byte after UTF-16 text, written back last
    QString m_text; // decoded file text, then the text of every line the writer produced
    std::vector<Line> m_lines; // original lines first, then lines the writer added
    qsizetype m_originalCount = 0;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionByName; // folded section name -> m_sections index
    QList<qsizetype> m_newSections; // sections added at the end, in order
};
