// SPDX-License-Identifier: MIT
#include "ui/InstanceLock.h"

#include "settings/SafeFiles.h"
#include "settings/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/socket.h>
#include <sys/un.h>
#endif

namespace InstanceLock {

namespace {

using SafeFiles::Fd;

// The bytes of each path pathFor gave out: a folder name that is not UTF-8
// does not survive the trip through QString, and the lock must be taken in
// the folder that was found, never in a look-alike beside it.
QHash<QString, QByteArray> &knownPaths()
{
    static QHash<QString, QByteArray> paths;
    return paths;
}

QByteArray bytesOf(const QString &path)
{
    const auto known = knownPaths().constFind(path);
    return known != knownPaths().constEnd() ? *known : QFile::encodeName(path);
}

enum class Outcome {
    Taken,       // this process holds it now
    Held,        // a live copy of this user's holds it
    Unavailable, // it could not be set up: it says nothing either way
};

// The lock file at `path`: a regular file of this user's with one name
// only, in a folder of the user's own, held with flock() for the rest of the
// process's life. Whatever else stands under its name (a link, a hard link
// to someone else's or an unreadable file, a file of another user's) is no
// lock of ours: the name is removed and a lock file made afresh. After the
// lock is held, the name must still lead to the locked file, or a rename
// or removal in between is tried again.
Outcome takeFileLock(const QByteArray &path)
{
    const Fd folder = SafeFiles::openTrustedFolder(SafeFiles::folderPart(path));
    const QByteArray name = SafeFiles::lastPart(path);
    if (!folder.valid() || name.isEmpty())
        return Outcome::Unavailable;
    for (int attempt = 0; attempt < 8; ++attempt) {
        Fd fd(::openat(folder.get(), name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
        struct stat st
        {
        };
        if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()
            || st.st_nlink != 1) {
            // Not ours: take the name back (a folder is left alone).
            if (::unlinkat(folder.get(), name.constData(), 0) != 0 && errno != ENOENT)
                return Outcome::Unavailable;
            continue;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
            // Only this user (or root) can open a file in this folder.
            return errno == EWOULDBLOCK ? Outcome::Held : Outcome::Unavailable;
        }
        struct stat now
        {
        };
        if (::fstatat(folder.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != st.st_dev
            || now.st_ino != st.st_ino)
            continue; // renamed or removed meanwhile: the lock would guard nothing
        fd.release(); // the descriptor stays open, and the lock held, until the process ends
        return Outcome::Taken;
    }
    return Outcome::Unavailable;
}

#ifdef Q_OS_LINUX
// A name in the kernel's abstract socket namespace, keyed by the user id:
// the same for every copy of this user's whatever its environment, and out
// of reach of links, renames and removals; it goes with the process that
// holds it. Any user may take a name there, so the holder's user id is
// checked: a name taken by another user counts for nothing.
Outcome takeSocket(const QByteArray &lockName, Fd &held)
{
    const QByteArray name = '\0' + QByteArrayLiteral("vxtessarion/") + lockName + '/'
                            + QByteArray::number(static_cast<qulonglong>(::geteuid()));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() > qsizetype(sizeof address.sun_path))
        return Outcome::Unavailable;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size());

    Fd holder(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!holder.valid())
        return Outcome::Unavailable;
    if (::bind(holder.get(), reinterpret_cast<const sockaddr *>(&address), length) == 0) {
        if (::listen(holder.get(), 16) != 0)
            return Outcome::Unavailable;
        held = std::move(holder);
        return Outcome::Taken;
    }
    if (errno != EADDRINUSE)
        return Outcome::Unavailable;
    // Taken: whose is it?
    const Fd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!probe.valid() || ::connect(probe.get(), reinterpret_cast<const sockaddr *>(&address), length) != 0)
        return Outcome::Unavailable;
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(probe.get(), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0)
        return Outcome::Unavailable;
    return peer.uid == ::geteuid() ? Outcome::Held : Outcome::Unavailable;
}

// Whether another process of this user's runs this same program (the same
// executable file and program name), looked up in /proc.
bool anotherCopyExists()
{
    struct stat self
    {
    };
    if (::stat("/proc/self/exe", &self) != 0)
        return false;
    QFile ownComm(QStringLiteral("/proc/self/comm"));
    if (!ownComm.open(QIODevice::ReadOnly))
        return false;
    const QByteArray comm = ownComm.readAll();
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber || pid == ::getpid())
            continue;
        struct stat st
        {
        };
        const QByteArray base = "/proc/" + entry.toLatin1();
        if (::stat(base.constData(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        struct stat exe
        {
        };
        if (::stat((base + "/exe").constData(), &exe) != 0 || exe.st_dev != self.st_dev || exe.st_ino != self.st_ino)
            continue;
        QFile otherComm(QString::fromLatin1(base + "/comm"));
        if (otherComm.open(QIODevice::ReadOnly) && otherComm.readAll() == comm)
            return true;
    }
    return false;
}
#else
Outcome takeSocket(const QByteArray &, Fd &) { return Outcome::Unavailable; }
bool anotherCopyExists() { return false; }
#endif

} // namespace

QString pathFor(const QString &appName)
{
    // Always the program's own folder in the user's cache folder, whatever
    // XDG_RUNTIME_DIR says, so every copy finds the same file; the file
    // name holds the user id, as two users may share a cache folder (sudo
    // without a new HOME). Only a folder that no other user can write: in a
    // shared one another user could hold the lock. Without such a folder,
    // the file's name alone: the socket lock, named after it, still holds.
    if (appName.isEmpty() || appName.contains(u'/'))
        return {};
    const QByteArray file =
        QFile::encodeName(appName) + '-' + QByteArray::number(static_cast<qulonglong>(::geteuid())) + ".lock";
    const QByteArray folder = UserFolders::privateCacheBytes(appName);
    const QByteArray path = folder.isEmpty() ? file : folder + '/' + file;
    const QString text = QFile::decodeName(path);
    knownPaths().insert(text, path);
    return text;
}

bool tryAcquire(const QString &path)
{
    const QByteArray bytes = bytesOf(path);
    // Two locks, so that neither a change of environment nor a removed or
    // renamed lock file lets a second copy in: the socket name (the same
    // for every copy of this user's) and the lock file.
    Fd socketFd;
    const Outcome socket =
        takeSocket(bytes.isEmpty() ? QByteArrayLiteral("default") : SafeFiles::lastPart(bytes), socketFd);
    if (socket == Outcome::Held)
        return false;
    const Outcome file = bytes.startsWith('/') ? takeFileLock(bytes) : Outcome::Unavailable;
    if (file == Outcome::Held)
        return false; // the socket name is given back with socketFd
    if (socket == Outcome::Taken || file == Outcome::Taken) {
        socketFd.release(); // held until the process ends
        return true;
    }
    // Neither lock could be set up: another copy may run only when there is
    // one.
    return !anotherCopyExists();
}

} // namespace InstanceLock
