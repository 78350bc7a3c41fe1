// SPDX-License-Identifier: MIT
#include "settings/SafeFiles.h"

#ifdef Q_OS_UNIX

#include <QFile>
#include <QList>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace SafeFiles {

namespace {

// Folders are opened only to be walked through and looked into; where the
// system has it, without needing the right to list them.
#ifdef O_PATH
constexpr int WalkFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
// Without O_PATH, opening a folder this way needs the right to read it, so a folder the user may
// only pass through fails here.
constexpr int WalkFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// Only the effective user id and root (id 0) count as ours; root passes for every folder owner
// check.
bool ownerIsUs(uid_t uid) { return uid == ::geteuid() || uid == 0; }

// Inside a user namespace (a Flatpak or toolbox sandbox) every user id the
// namespace does not map, root's among them, shows as the overflow id; a
// folder on the way (/, /home) owned so is taken as root's. Outside one the
// overflow id is the user nobody, and counts for nothing.
bool unmappedOwner(uid_t uid)
{
#ifdef Q_OS_LINUX
    // Worked out once per process: -1 when overflowuid cannot be read as a number, when uid_map
    // cannot be opened, or when the map is the identity one of the initial namespace, so that
    // outside a sandbox no owner id matches.
    static const qint64 overflow = [] {
        QFile file(QStringLiteral("/proc/sys/kernel/overflowuid"));
        bool ok = false;
        const qint64 id = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong(&ok) : -1;
        if (!ok)
            return qint64(-1);
        QFile map(QStringLiteral("/proc/self/uid_map"));
        if (!map.open(QIODevice::ReadOnly))
            return qint64(-1);
        // simplified() folds the kernel's column padding into single spaces; a namespace with
        // several ranges or a narrower range gives other fields and counts as a sandbox.
        const QList<QByteArray> fields = map.readAll().simplified().split(' ');
        const bool initial = fields == QList<QByteArray>{"0", "0", "4294967295"};
        return initial ? qint64(-1) : id;
    }();
    return overflow >= 0 && qint64(uid) == overflow;
#else
    Q_UNUSED(uid);
    return false;
#endif
}

// The user's private group: the group named after the user, whose only
// member (if any is listed) is the user.
bool privateGroup(gid_t gid)
{
    // Only the effective group can be the user's private one; any other group fails at once.
    if (gid != ::getegid())
        return false;
    // sysconf may give -1 (no fixed limit), hence the 16384-byte fallback; a buffer still too
    // small makes the lookup fail and the group counts as shared.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> pwBuffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd pw
    {
    };
    struct passwd *user = nullptr;
    if (::getpwuid_r(::geteuid(), &pw, pwBuffer.data(), pwBuffer.size(), &user) != 0 || !user || !user->pw_name)
        return false;
    size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> grBuffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct group gr
    {
    };
    struct group *found = nullptr;
    if (::getgrgid_r(gid, &gr, grBuffer.data(), grBuffer.size(), &found) != 0 || !found || !found->gr_name)
        return false;
    if (std::strcmp(found->gr_name, user->pw_name) != 0)
        return false;
    // An empty member list passes; any listed member other than the user makes the group shared.
    for (char **member = found->gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, user->pw_name) != 0)
            return false;
    }
    return true;
}

// Others may create entries in the folder (it passed trustedFolder as a
// sticky folder, or as one of the user's private group).
bool othersMayCreate(const struct stat &folder)
{
    // World-writable, or group-writable by a group that is not the private one; a sticky folder's
    // bit is not looked at here.
    if (folder.st_mode & S_IWOTH)
        return true;
    return (folder.st_mode & S_IWGRP) && !privateGroup(folder.st_gid);
}

// Splits on '/' and drops empty and "." parts but keeps "..": "/a//./b/.." gives "a", "b", "..".
QList<QByteArray> components(const QByteArray &path)
{
    QList<QByteArray> parts;
    for (const QByteArray &part : path.split('/')) {
        if (!part.isEmpty() && part != ".")
            parts.append(part);
    }
    return parts;
}

// readlinkat neither ends the text with NUL nor reports cutting it, so a result that fills the
// buffer may be cut and the buffer is doubled; from 256 bytes (st_size 0) four tries reach 2048,
// then the result is empty.
QByteArray readLinkAt(int folder, const char *name, qsizetype size)
{
    QByteArray target(size > 0 ? size + 1 : 256, Qt::Uninitialized);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t n = ::readlinkat(folder, name, target.data(), static_cast<std::size_t>(target.size()));
        if (n < 0)
            return {};
        if (n < target.size()) {
            target.truncate(n);
            return target;
        }
        target.resize(target.size() * 2);
    }
    return {};
}

} // namespace

// The held descriptor is closed before the other's is taken; moving onto itself changes nothing.
Fd &Fd::operator=(Fd &&other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

Fd::~Fd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The caller owns the returned descriptor; this holder will no longer close it.
int Fd::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

// Ownership comes first; the sticky bit is checked before world-writability so that a root-owned
// 1777 folder such as /tmp passes.
bool trustedFolder(const struct stat &st)
{
    if (!S_ISDIR(st.st_mode) || !(ownerIsUs(st.st_uid) || unmappedOwner(st.st_uid)))
        return false;
    if (st.st_mode & S_ISVTX)
        return true;
    if (st.st_mode & S_IWOTH)
        return false;
    return !(st.st_mode & S_IWGRP) || privateGroup(st.st_gid);
}

bool trustedEntry(const struct stat &parent, const struct stat &entry)
{
    // When nobody else may create entries in the parent, any owner is accepted.
    return !othersMayCreate(parent) || ownerIsUs(entry.st_uid);
}

bool trustedLink(const struct stat &link) { return S_ISLNK(link.st_mode) && ownerIsUs(link.st_uid); }

Fd openTrustedFolder(const QByteArray &path, bool createLast)
{
    // A relative path is refused rather than resolved against the current folder.
    if (!path.startsWith('/')) {
        errno = EINVAL;
        return {};
    }
    return openTrustedFolderAt(-1, path, createLast);
}

Fd openTrustedFolderAt(int start, const QByteArray &path, bool createLast)
{
    Fd current;
    struct stat currentStat
    {
    };
    const auto startAt = [&](int folder, const char *name) {
        current = Fd(::openat(folder, name, WalkFlags));
        if (!current.valid() || ::fstat(current.get(), &currentStat) != 0)
            return false;
        if (!trustedFolder(currentStat)) {
            errno = EPERM;
            return false;
        }
        return true;
    };
    // A start of -1 or an absolute path walks from "/"; otherwise from `start` itself, which must
    // be trusted too.
    const bool fromRoot = path.startsWith('/') || start < 0;
    if (!startAt(fromRoot ? AT_FDCWD : start, fromRoot ? "/" : "."))
        return {};

    // A queue of names still to walk; a link's target is put in front of it.
    QList<QByteArray> pending = components(path);
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeFirst();
        const bool last = pending.isEmpty();
        // ".." is opened from the current descriptor, not taken back lexically, so after a link it
        // leads to the real parent.
        if (name == "..") {
            // The parent of a trusted folder must be trusted in its turn.
            if (!startAt(current.get(), ".."))
                return {};
            continue;
        }
        struct stat st
        {
        };
        // AT_SYMLINK_NOFOLLOW looks at a link itself, not at what it names.
        if (::fstatat(current.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Only a missing last name, with createLast, is made; EEXIST from another creator in
            // between is accepted and the entry looked at again.
            if (errno != ENOENT || !createLast || !last)
                return {};
            if (::mkdirat(current.get(), name.constData(), 0700) != 0 && errno != EEXIST)
                return {};
            if (::fstatat(current.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
                return {};
        }
        if (!trustedEntry(currentStat, st)) {
            errno = EPERM;
            return {};
        }
        if (S_ISLNK(st.st_mode)) {
            if (!trustedLink(st)) {
                errno = EPERM;
                return {};
            }
            // Each link counts; the 41st in one walk fails with ELOOP.
            if (++links > MostLinks) {
                errno = ELOOP;
                return {};
            }
            const QByteArray target = readLinkAt(current.get(), name.constData(), st.st_size);
            if (target.isEmpty()) {
                errno = ENOENT;
                return {};
            }
            // A relative target goes on from the link's folder: link "c" -> "../x" with "app"
            // still pending leaves "..", "x", "app".
            pending = components(target) + pending;
            if (target.startsWith('/') && !startAt(AT_FDCWD, "/"))
                return {};
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return {};
        }
        if (!trustedFolder(st)) {
            errno = EPERM;
            return {};
        }
        // O_NOFOLLOW makes the open fail if a link has been put in the folder's place since the
        // look.
        Fd next(::openat(current.get(), name.constData(), WalkFlags | O_NOFOLLOW));
        struct stat nextStat
        {
        };
        if (!next.valid() || ::fstat(next.get(), &nextStat) != 0)
            return {};
        // Swapped between the look and the opening: not what was checked.
        if (nextStat.st_dev != st.st_dev || nextStat.st_ino != st.st_ino || !trustedFolder(nextStat)) {
            // EAGAIN: the folder changed between the look and the opening, and trying again may
            // succeed.
            errno = EAGAIN;
            return {};
        }
        current = std::move(next);
        currentStat = nextStat;
    }
    return current;
}

QByteArray folderPart(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray lastPart(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QByteArray cleanAbsolute(const QByteArray &path)
{
    if (!path.startsWith('/'))
        return {};
    QList<QByteArray> kept;
    for (const QByteArray &part : components(path)) {
        if (part == "..") {
            // ".." above the root is dropped: "/../a/./b/.." gives "/a"; links are not resolved.
            if (!kept.isEmpty())
                kept.removeLast();
        } else {
            kept.append(part);
        }
    }
    QByteArray result;
    for (const QByteArray &part : kept)
        result += '/' + part;
    return result.isEmpty() ? QByteArrayLiteral("/") : result;
}

} // namespace SafeFiles

#endif // Q_OS_UNIX
