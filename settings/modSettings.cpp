#include "settings/modSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QSysInfo>

#include "settings/UserFolders.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <limits>
#include <memory>

namespace {

// Windows-1252 is the code page of the stored text, whatever the system's own
// locale. Bytes 0xA0..0xFF are the Latin-1 characters of the same number; this
// table holds 0x80..0x9F. The five bytes the code page leaves undefined stand
// for the control characters of the same number, so they survive a round trip.
constexpr std::array<char16_t, 32> HighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80..0x87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88..0x8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90..0x97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98..0x9F
};

constexpr int QuestionMark = 0x3F;

// The Windows-1252 byte of a character; one the code page cannot hold
// becomes "?", as the platform's own conversion does.
int byteOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (std::size_t i = 0; i < HighBytes.size(); ++i) {
        if (HighBytes[i] == u)
            return 0x80 + static_cast<int>(i);
    }
    return QuestionMark;
}

QChar charOf(int byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(HighBytes[static_cast<std::size_t>(byte - 0x80)]);
    return QChar(static_cast<char16_t>(byte));
}

// Moves every character's code by `shift`; a character whose new code is no
// byte any more is left out.
QString shifted(const QString &text, int shift)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const int code = byteOf(c) + shift;
        if (code >= 0 && code <= 0xFF)
            result.append(charOf(code));
    }
    return result;
}

QString storedKey(const QString &key) { return QStringLiteral("Settings/") + modSettings::EncodeSetting(key); }

// A settings file larger than this is no file of ours: the program keeps one
// short date in it.
constexpr qint64 LargestFile = 64 * 1024;

#ifdef Q_OS_UNIX
// What stands at the settings file's place.
enum class FileState {
    Absent,   // nothing yet: a write creates it
    Regular,  // a regular file, or a link to one
    Oversize, // a regular file too large to be ours: read as corrupt
    Unusable, // anything else: a device, FIFO, socket, folder or dangling link
};

struct StoreFile
{
    FileState state = FileState::Unusable;
    QString target; // the file itself, with any link resolved
};

// Looks at the settings file without opening it, so that a FIFO or a device
// in its place is never opened, and a link is followed only to a regular file.
StoreFile inspect(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return {errno == ENOENT ? FileState::Absent : FileState::Unusable, path};
    if (S_ISLNK(st.st_mode)) {
        if (::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return {};
        const QString target = QFileInfo(path).canonicalFilePath();
        if (target.isEmpty())
            return {};
        return {st.st_size > LargestFile ? FileState::Oversize : FileState::Regular, target};
    }
    if (!S_ISREG(st.st_mode))
        return {};
    return {st.st_size > LargestFile ? FileState::Oversize : FileState::Regular, path};
}

bool processRuns(qint64 pid, const QByteArray &appName)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    // A number reused by another program is no holder; the kernel keeps the
    // first 15 bytes of a program's name.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return true;
    return comm.readAll().trimmed() == appName.left(15);
}

// The store's lock file (`<file>.lock`, written by the lock QSettings takes:
// the holder's process number, application name and host name, one a line)
// is cleared away when its holder no longer runs, or when it is empty or
// unreadable, as after a copy killed between creating and filling it.
// Returns false when a write must not wait for it: a live holder, or
// something other than a regular file in its place.
bool clearStaleLock(const QString &settingsFile)
{
    const QString path = settingsFile + QStringLiteral(".lock");
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT;
    if (!S_ISREG(st.st_mode))
        return false;

    QByteArray content;
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
            content = QByteArray(buffer, n);
        ::close(fd);
    }
    const QList<QByteArray> lines = content.split('\n');
    bool isNumber = false;
    const qint64 pid = lines.value(0).toLongLong(&isNumber);
    const QByteArray host = lines.value(2);
    const bool stale = !isNumber || lines.size() < 3 || pid == ::getpid()
                       || (host == QSysInfo::machineHostName().toUtf8() && !processRuns(pid, lines.value(1)));
    if (!stale)
        return false;
    return ::unlink(name.constData()) == 0 || errno == ENOENT;
}

// A write interrupted at its final rename leaves its new file behind under
// the settings file's name, a dot and six random letters (as Qt names it);
// the next write clears such left-overs away (only regular files of this
// user, never links). Names with digits, such as a dated copy, are left.
void removeLeftovers(const QString &settingsFile)
{
    const QFileInfo info(settingsFile);
    const QRegularExpression leftover(QStringLiteral("^") + QRegularExpression::escape(info.fileName())
                                      + QStringLiteral("\\.[A-Za-z]{6}$"));
    const QDir folder = info.dir();
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.match(entry).hasMatch())
            continue;
        const QByteArray name = QFile::encodeName(folder.filePath(entry));
        struct stat st
        {
        };
        if (::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
            && st.st_size <= LargestFile)
            ::unlink(name.constData());
    }
}

// Puts an empty file in place of the one at `target`, replacing it at once.
bool replaceWithEmpty(const QString &target)
{
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.commit();
}

// After the settings file has been replaced, the folder entry that names the
// new file must reach the disk as well, or a power cut could still bring the
// old file back.
void syncFolderOf(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    const QByteArray folder = QFile::encodeName(QFileInfo(fileName).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

} // namespace

// The store is an INI file written by QSettings, with the program's
// application name as both organisation and application:
// <configuration folder>/<name>/<name>.conf on Unix (UserFolders says which
// configuration folder), the registry key HKEY_CURRENT_USER\Software\<name>\<name>
// on Windows. The name is read at each call, so a copy of the executable
// under another file name keeps settings of its own. No fallbacks: only the
// user's own file counts.
//
// Writing: QSettings writes the whole file to a new temporary file, flushes it
// to disk and renames it over the old one (QSaveFile), so an interrupted
// write leaves either the old or the new file; the folder is flushed after
// the rename. A file that cannot be read or parsed reads as empty, and
// a store that cannot be written is left as it is; neither is reported.
//
// On Unix the file is looked at before QSettings touches it: a link is
// followed only to a regular file, anything else in the file's place makes
// the store unreadable and unwritable, and nothing the store waits for (the
// file, its lock) can hold the program up.
namespace modSettings {

QString EncodeSetting(const QString &text) { return shifted(text, 85); }

QString DecodeSetting(const QString &text) { return shifted(text, -85); }

// The value stored under `key`, decoded; empty when the store cannot be read.
static QString readFrom(QSettings &store, const QString &key)
{
    store.setFallbacksEnabled(false);
    const QString value = store.value(storedKey(key), QString()).toString();
    // Checked after the read: sections are parsed when first asked for, so
    // a fault in one may show only then.
    if (store.status() != QSettings::NoError)
        return {};
    return DecodeSetting(value);
}

// Stores `value` under `key`, encoded; false when the store took nothing.
static bool writeTo(QSettings &store, const QString &key, const QString &value)
{
    store.setFallbacksEnabled(false);
    if (!store.isWritable())
        return false;
    store.setValue(storedKey(key), EncodeSetting(value));
    store.sync();
    return store.status() != QSettings::AccessError;
}

#ifdef Q_OS_UNIX
static QString storeFile(const QString &appName)
{
    const QString config = UserFolders::config();
    if (config.isEmpty() || appName.isEmpty() || appName.contains(u'/'))
        return {};
    return config + u'/' + appName + u'/' + appName + QStringLiteral(".conf");
}

QString ReadSetting(const QString &key)
{
    const StoreFile file = inspect(storeFile(QCoreApplication::applicationName()));
    if (file.state != FileState::Regular)
        return {};
    QSettings store(file.target, QSettings::IniFormat);
    return readFrom(store, key);
}

void WriteSetting(const QString &key, const QString &value)
{
    const QString path = storeFile(QCoreApplication::applicationName());
    if (path.isEmpty())
        return;
    StoreFile file = inspect(path);
    if (file.state == FileState::Absent) {
        if (!QDir().mkpath(QFileInfo(path).path()))
            return;
        file = inspect(path);
    }
    if (file.state == FileState::Unusable)
        return;
    // The new file is made beside the old one; a folder that takes no new
    // file leaves the store as it is.
    const QByteArray folder = QFile::encodeName(QFileInfo(file.target).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return;
    if (!clearStaleLock(file.target))
        return;
    removeLeftovers(file.target);
    // Too large to be ours: replaced, not read, as a corrupt file would be.
    if (file.state == FileState::Oversize && !replaceWithEmpty(file.target))
        return;

    QSettings store(file.target, QSettings::IniFormat);
    if (writeTo(store, key, value))
        syncFolderOf(file.target);
}
#else
// Tests point the store at a registry key of their own.
static QString &registryRootForTests()
{
    static QString root;
    return root;
}

// The store in the current user's registry, or none for a name that cannot
// be a registry key's.
static std::unique_ptr<QSettings> openStore()
{
    const QString name = QCoreApplication::applicationName();
    if (name.isEmpty() || name.contains(u'\\') || name.contains(u'/'))
        return {};
    const QString &root = registryRootForTests();
    if (!root.isEmpty())
        return std::make_unique<QSettings>(root + u'\\' + name + u'\\' + name, QSettings::NativeFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, name, name);
}

QString ReadSetting(const QString &key)
{
    const auto store = openStore();
    return store ? readFrom(*store, key) : QString();
}

void WriteSetting(const QString &key, const QString &value)
{
    if (const auto store = openStore())
        writeTo(*store, key, value);
}

void setRegistryRootForTests(const QString &root) { registryRootForTests() = root; }
#endif

} // namespace modSettings
