// The profile loader, then a save into the same file and a reload. Whatever
// the file held, the load gives a value for every key; saving those values
// and loading again gives them back; a second save of the same values
// leaves the bytes as the first made them; a save that is refused leaves
// the file as it was; and a save whose n-th byte cannot be written (a full
// disk, shown by a file-size limit chosen by the input's last byte) reports
// it and leaves the old file whole. A file with none of the sections is no
// profile: loading it is refused and changes nothing.

#include "BlockSpec.h"
#include "Errors.h"
#include "FuzzSupport.h"
#include "ProfileStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <map>
#include <utility>

#include <sys/resource.h>

namespace {

// The 42 fields as plain numbers, kept as loaded (the window's fields clamp
// them; the store does not).
class Values : public ProfileFields {
public:
    int profileValue(BlockCode block, int row) const override { return m_values.at({block, row}); }
    void setProfileValue(BlockCode block, int row, int value) override
    {
        fuzzCheck(row >= 0 && row < int(blockSpec(block).fields.size()), "no such row");
        fuzzCheck(m_values.emplace(std::pair{block, row}, value).second, "a key loaded twice");
    }
    std::size_t size() const { return m_values.size(); }
    friend bool operator==(const Values &a, const Values &b) { return a.m_values == b.m_values; }

    QString text() const
    {
        QString out;
        for (const auto &[key, value] : m_values)
            out += QStringLiteral("%1/%2=%3 ").arg(int(key.first)).arg(key.second).arg(value);
        return out;
    }

private:
    std::map<std::pair<int, int>, int> m_values;
};

std::size_t keyCount()
{
    std::size_t n = 0;
    for (const BlockSpec *block : allBlocks())
        n += block->fields.size();
    return n;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    fuzzCheck(file.open(QIODevice::ReadOnly), "saved file unreadable");
    return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    fuzzCheck(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
              "cannot write the input file");
}

// While it lives, no file grows beyond `bytes`: the write past it fails
// with EFBIG, as on a full disk (SIGXFSZ ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_old); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    static const std::size_t keys = keyCount();
    const QString path = dir.filePath(QStringLiteral("profile.el"));
    const QByteArray original = fuzzBytes(data, size);
    writeAll(path, original);

    Values loaded;
    try {
        LoadProfile(path, loaded);
    } catch (const FileError &) {
        // No profile in it: nothing loaded; the defaults go on from here.
        fuzzCheck(loaded.size() == 0, "a refused load set fields");
        LoadProfileDefaults(loaded);
    }
    fuzzCheck(loaded.size() == keys, "a key without a value");

    // The n-th byte of the save fails: an error, and the old file whole.
    if (size > 0) {
        const rlim_t room = rlim_t(data[size - 1]) * 8;
        bool failed = false;
        {
            const FileSizeLimit limit(room);
            try {
                SaveProfile(path, loaded);
            } catch (const FileError &error) {
                failed = true;
                fuzzCheck(!error.reason().isEmpty(), "a failed save without its reason");
            }
        }
        if (failed) {
            fuzzCheck(readAll(path) == original, "a save that failed changed the file");
        } else {
            fuzzCheck(QFile(path).size() <= qint64(room), "a save beyond the limit reported success");
            writeAll(path, original);
        }
    }

    try {
        SaveProfile(path, loaded);
    } catch (const FileError &) {
        fuzzCheck(readAll(path) == original, "a refused save changed the file");
        return 0;
    }
    const QByteArray saved = readAll(path);

    Values reloaded;
    LoadProfile(path, reloaded); // a saved file holds the three sections
    fuzzCheck(reloaded == loaded, "values changed by save and reload",
              loaded.text() + QStringLiteral("\n") + reloaded.text());

    SaveProfile(path, reloaded);
    fuzzCheck(readAll(path) == saved, "a second save of the same values changed the file");
    return 0;
}
