// SPDX-License-Identifier: MIT
#include "settings/modSettings.h"

#include <QCoreApplication>

#ifdef Q_OS_UNIX
#include "settings/IniText.h"
#include "settings/SafeFiles.h"
#include "settings/UserFolders.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif
#else
#include <QSettings>

#include <memory>
#endif

namespace {

// The store's one section; key names and values are kept encoded.
const QString Section = QStringLiteral("Settings");

#ifdef Q_OS_UNIX
// A settings file larger than this is no file of ours: the program keeps one
// short date in it.
constexpr qint64 LargestFile = 64 * 1024;

// The name of a new settings file while it is written: this prefix, the
// writer's process number and 16 random hex digits. Nobody else names a
// file so, and the clean-up removes nothing else.
constexpr char TemporaryPrefix[] = ".vxtessarion-store-";
constexpr int RandomDigits = 16;

using SafeFiles::Fd;

// What stands at the settings file's place.
enum class FileState {
    Absent,   // nothing yet: a write creates it
    Regular,  // a regular file, or a trusted link to one
    Oversize, // a regular file too large to be ours: read as corrupt
    Unusable, // anything else: a device, FIFO, socket, folder, dangling or untrusted link
};

// Where the settings file is: the folder that holds it (the settings folder,
// or the folder of a link's target) and its name there.
struct StoreFile
{
    FileState state = FileState::Unusable;
    Fd folder;
    QByteArray name;
    struct stat st
    {
    };
};

QByteArray fileNameOf(const QString &appName) { return QFile::encodeName(appName) + ".conf"; }

// The settings folder, <configuration folder>/<name>, reached only through
// folders and links that are this user's or root's and that nobody else can
// write (SafeFiles). With `create`, the configuration folder (its parent
// must exist) and the settings folder are made when missing, with mode 0700.
Fd settingsFolder(const QString &appName, bool create)
{
    return UserFolders::openOwnFolder(UserFolders::configBytes(), appName, create);
}

// Looks at the settings file without opening it, so that a FIFO or a device
// in its place is never opened; a link is followed only when it and every
// folder on the way to its target are trusted, and only to a regular file.
StoreFile inspect(Fd settingsFolder, const QByteArray &fileName)
{
    StoreFile file;
    file.folder = std::move(settingsFolder);
    file.name = fileName;
    for (int links = 0; links <= SafeFiles::MostLinks; ++links) {
        struct stat folderStat
        {
        };
        if (::fstat(file.folder.get(), &folderStat) != 0)
            return file;
        if (::fstatat(file.folder.get(), file.name.constData(), &file.st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Nothing there: a new file, unless a link led here.
            if (errno == ENOENT && links == 0)
                file.state = FileState::Absent;
            return file;
        }
        if (!SafeFiles::trustedEntry(folderStat, file.st))
            return file;
        if (S_ISREG(file.st.st_mode)) {
            file.state = file.st.st_size > LargestFile ? FileState::Oversize : FileState::Regular;
            return file;
        }
        if (!SafeFiles::trustedLink(file.st))
            return file;
        // A link's size may read as 0 (some file systems): room for any path.
        QByteArray target(qMax<qint64>(file.st.st_size, 4095) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlinkat(file.folder.get(), file.name.constData(), target.data(),
                                       static_cast<std::size_t>(target.size()));
        if (n <= 0 || n >= target.size())
            return file;
        target.truncate(n);
        const QByteArray name = SafeFiles::lastPart(target);
        if (name.isEmpty() || name == "." || name == "..")
            return file;
        Fd next = SafeFiles::openTrustedFolderAt(file.folder.get(), SafeFiles::folderPart(target));
        if (!next.valid())
            return file;
        file.folder = std::move(next);
        file.name = name;
    }
    return file;
}

// The bytes of the regular file `file` names; false when it cannot be read
// or is no longer the file that was looked at.
bool readAll(const StoreFile &file, QByteArray &bytes)
{
    const Fd fd(::openat(file.folder.get(), file.name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st
    {
    };
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != file.st.st_ino
        || st.st_dev != file.st.st_dev || st.st_size > LargestFile)
        return false;
    bytes.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, n);
        if (bytes.size() > LargestFile)
            return false;
    }
}

bool processRuns(qint64 pid, const QByteArray &appName)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)
        return false;
    if (appName.isEmpty())
        return true;
    // A number reused by another program is no holder; the kernel keeps the
    // first 15 bytes of a program's name.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly))
        return true;
    return comm.readAll().trimmed() == appName.left(15);
}

// Whether the folder lies on a file system that only this machine uses; a
// network or cluster file system may hold another machine's live lock.
bool localFileSystem(int folder)
{
#ifdef Q_OS_LINUX
    struct statfs fs
    {
    };
    if (::fstatfs(folder, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
    case 0x65735546UL: // FUSE (sshfs and the like)
    case 0x00C36400UL: // Ceph
    case 0x0BD00BD0UL: // Lustre
    case 0x7461636FUL: // OCFS2
    case 0x01161970UL: // GFS2
    case 0x01021997UL: // 9P
        return false;
    default:
        return true;
    }
#else
    Q_UNUSED(folder);
    return false;
#endif
}

// The lock an earlier version of the program (QSettings, through QLockFile)
// kept beside the settings file, `<file>.lock`: the holder's process number,
// application name, host name, machine id and boot id, one a line. This
// version takes no such lock (each write replaces the whole file at once),
// but one left by a copy that is gone would stop an earlier version for
// good, so it is cleared: a regular file of this user in the settings folder
// (never beside a link's target) that is empty, names this machine (by host
// name or machine id) and a process that no longer runs or an earlier boot,
// or names another machine while the folder is on a local disk.
void clearStaleLock(int settingsFolder, const QByteArray &fileName)
{
    const QByteArray name = fileName + ".lock";
    struct stat st
    {
    };
    if (::fstatat(settingsFolder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)
        || st.st_uid != ::geteuid() || st.st_size > 4096)
        return;
    QByteArray content;
    const Fd fd(::openat(settingsFolder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid())
        return;
    char buffer[4096];
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0)
        return;
    content = QByteArray(buffer, n);

    bool stale = content.isEmpty();
    if (!stale) {
        const QList<QByteArray> lines = content.split('\n');
        bool isNumber = false;
        const qint64 pid = lines.value(0).toLongLong(&isNumber);
        if (!isNumber || lines.size() < 3)
            return; // not a lock as Qt writes it: someone else's file
        const QByteArray host = lines.value(2);
        const QByteArray machine = lines.value(3);
        const QByteArray boot = lines.value(4);
        const QByteArray ourMachine = QSysInfo::machineUniqueId();
        bool sameMachine = host.isEmpty() || host == QSysInfo::machineHostName().toUtf8();
        if (!machine.isEmpty() && !ourMachine.isEmpty())
            sameMachine = (machine == ourMachine);
        if (sameMachine)
            stale = (!boot.isEmpty() && boot != QSysInfo::bootUniqueId()) || pid == ::getpid()
                    || !processRuns(pid, lines.value(1));
        else
            stale = localFileSystem(settingsFolder);
    }
    if (stale)
        ::unlinkat(settingsFolder, name.constData(), 0);
}

// A write interrupted before its rename leaves its new file behind under a
// temporary name; the next write clears such left-overs away: only names
// of the temporary form, only in the settings folder, only regular files of
// this user whose writer no longer runs. Files of any other name are never
// touched, whatever they look like.
void removeLeftovers(int settingsFolder)
{
    static const QRegularExpression leftover(QStringLiteral("^%1([0-9]{1,10})-[0-9a-f]{%2}$")
                                                 .arg(QRegularExpression::escape(QLatin1String(TemporaryPrefix)))
                                                 .arg(RandomDigits));
    const int listFd = ::openat(settingsFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR *dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    QList<QByteArray> doomed;
    while (const struct dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const QRegularExpressionMatch match = leftover.match(QString::fromLatin1(name));
        if (!match.hasMatch())
            continue;
        const qint64 pid = match.captured(1).toLongLong();
        struct stat st
        {
        };
        if (pid != ::getpid() && !processRuns(pid, {})
            && ::fstatat(settingsFolder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_uid == ::geteuid() && st.st_size <= LargestFile)
            doomed.append(name);
    }
    ::closedir(dir);
    for (const QByteArray &name : doomed)
        ::unlinkat(settingsFolder, name.constData(), 0);
}

// Writes `bytes` as the file `name` in `folder`, through a new file of the
// temporary form that is flushed to disk and then renamed over the old one
// (the owner of a folder may rename over a file of anyone's in it); the
// folder entry is flushed after the rename. False, with nothing left
// behind, when any step fails.
bool replaceFile(int folder, const QByteArray &name, const QByteArray &bytes, mode_t mode)
{
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 4 && fd < 0; ++attempt) {
        QByteArray random;
        for (int i = 0; i < RandomDigits / 8; ++i)
            random += QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
        temporary = TemporaryPrefix + QByteArray::number(::getpid()) + '-' + random;
        fd = ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0;
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += qMax<ssize_t>(n, 0);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::renameat(folder, temporary.constData(), folder, name.constData()) == 0;
    if (!ok) {
        ::unlinkat(folder, temporary.constData(), 0);
        return false;
    }
    const int sync = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (sync >= 0) {
        ::fsync(sync);
        ::close(sync);
    }
    return true;
}
#endif

} // namespace

// The store is an INI file in QSettings' form (see IniText), with the
// program's application name as both organisation and application:
// <configuration folder>/<name>/<name>.conf on Unix (UserFolders says which
// configuration folder), the registry key HKEY_CURRENT_USER\Software\<name>\<name>
// on Windows (through QSettings). The name is read at each call, so a copy
// of the executable under another file name keeps settings of its own. No
// fallbacks: only the user's own file counts.
//
// On Unix the store never lets anyone else choose what it reads or writes.
// The settings folder and every folder on the way to it, and any link in the
// file's place with every folder on the way to its target, must be this
// user's or root's and writable by nobody else (SafeFiles); otherwise the
// store is unreadable and unwritable for the run, quietly. A FIFO, device,
// folder or dangling link in the file's place is never opened or replaced.
//
// Writing: the whole file is written to a new file named
// ".vxtessarion-store-<pid>-<16 random hex digits>" beside it, flushed to
// disk and renamed over the old one, and the folder is flushed after the
// rename, so an interrupted write leaves either the old or the new file.
// No lock is taken and nothing waits. A file that cannot be read or parsed
// reads as empty, and a store that cannot be written is left as it is;
// neither is reported.
namespace modSettings {

#ifdef Q_OS_UNIX
QString ReadSetting(const QString &key)
{
    const QString appName = QCoreApplication::applicationName();
    Fd folder = settingsFolder(appName, false);
    if (!folder.valid())
        return {};
    const StoreFile file = inspect(std::move(folder), fileNameOf(appName));
    QByteArray bytes;
    IniText::Document document;
    if (file.state != FileState::Regular || !readAll(file, bytes) || !IniText::parse(bytes, document))
        return {};
    return DecodeSetting(IniText::value(document, Section, EncodeSetting(key)));
}

bool WriteSetting(const QString &key, const QString &value)
{
    const QString appName = QCoreApplication::applicationName();
    Fd folder = settingsFolder(appName, true);
    if (!folder.valid())
        return false;
    const QByteArray fileName = fileNameOf(appName);
    clearStaleLock(folder.get(), fileName);
    removeLeftovers(folder.get());

    const StoreFile file = inspect(std::move(folder), fileName);
    if (file.state == FileState::Unusable)
        return false;
    // The entries of a sound file are kept; a corrupt or oversized one is
    // replaced by a sound file. A file of this user's that this user cannot
    // read was made so on purpose and is left alone; one of another user's
    // (as left by a run under sudo) is replaced.
    IniText::Document document;
    mode_t mode = 0600;
    if (file.state == FileState::Regular || file.state == FileState::Oversize) {
        const bool ours = file.st.st_uid == ::geteuid();
        if (ours)
            mode = file.st.st_mode & 0666;
        QByteArray bytes;
        if (file.state == FileState::Regular) {
            if (!readAll(file, bytes)) {
                if (ours)
                    return false;
            } else if (!IniText::parse(bytes, document)) {
                document = {};
            }
        }
    }
    IniText::setValue(document, Section, EncodeSetting(key), EncodeSetting(value));
    return replaceFile(file.folder.get(), file.name, IniText::serialize(document), mode);
}
#else
// A key's name in the store: in the one section, encoded.
static QString storedKey(const QString &key) { return Section + u'/' + EncodeSetting(key); }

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

bool WriteSetting(const QString &key, const QString &value)
{
    const auto store = openStore();
    return store && writeTo(*store, key, value);
}

void setRegistryRootForTests(const QString &root) { registryRootForTests() = root; }
#endif

} // namespace modSettings
