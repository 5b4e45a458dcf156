// Linked into every test program: before main, the process gets a home and
// XDG folders of its own, fresh and empty, removed when it ends. No test then
// reads what the user chose (a battery pack, a language, a file dialog's
// history, a remembered journal) or writes the user's files, however it is
// started; the programs a test starts inherit the same folders.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

struct TestHome {
    TestHome()
    {
        if (!dir.isValid())
            return;
        const QDir home(dir.path());
        auto set = [&](const char *variable, const QString &folder) {
            home.mkpath(folder);
            qputenv(variable, QDir::toNativeSeparators(home.filePath(folder)).toLocal8Bit());
        };
        set("HOME", QStringLiteral("."));
        set("XDG_CONFIG_HOME", QStringLiteral(".config"));
        set("XDG_DATA_HOME", QStringLiteral(".local/share"));
        set("XDG_STATE_HOME", QStringLiteral(".local/state"));
        set("XDG_CACHE_HOME", QStringLiteral(".cache"));
        set("XDG_RUNTIME_DIR", QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#ifdef Q_OS_WIN
        set("USERPROFILE", QStringLiteral("."));
        set("APPDATA", QStringLiteral("AppData/Roaming"));
        set("LOCALAPPDATA", QStringLiteral("AppData/Local"));
#endif
    }

    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/torvik-test-home-XXXXXX")};
};

const TestHome testHome;

} // namespace
