// SPDX-License-Identifier: MIT
#pragma once

// Unix only: finding the program's own files without being led by anyone
// else. Paths are bytes, exactly as the environment or the password database
// gives them; no conversion to text and back can change them.

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QByteArray>

#include <sys/stat.h>
#include <sys/types.h>

namespace SafeFiles {

// An open descriptor, closed when the holder goes.
class Fd
{
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd &&other) noexcept : m_fd(other.release()) {}
    Fd &operator=(Fd &&other) noexcept;
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd();

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release();

private:
    int m_fd = -1;
};

// Links followed in one walk, as the kernel's own limit.
inline constexpr int MostLinks = 40;

// A folder owned by this user or by root that no other user can write: not
// writable by others, nor by a group other than the user's own private one
// (the group named after the user, with no other members). A sticky folder
// owned by root or the user (such as /tmp) also counts, because nobody else
// may rename or remove what is ours inside it; what is looked up in it must
// then be ours or root's. Inside a user namespace (a sandbox) a folder of a
// user the namespace does not map (root's, as seen from there) counts as
// root's.
bool trustedFolder(const struct stat &st);

// Whether a thing found in `parent` (already trusted) may be used: owned by
// this user or by root when the parent lets others create entries.
bool trustedEntry(const struct stat &parent, const struct stat &entry);

// Whether a link may be followed: owned by this user or by root, as the
// kernel's protected_symlinks rule and ssh's StrictModes check ask.
bool trustedLink(const struct stat &link);

// Opens the folder at the absolute path `path`, component by component from
// the root: every folder on the way is trusted, and a link on the way is
// followed only when it is trusted (its target is walked the same way). With
// `createLast`, a missing last component is made with mode 0700, and nothing
// else is made. An invalid Fd when the folder is missing (errno ENOENT) or
// when a step is not safe (errno EPERM, ELOOP, ENOTDIR...).
Fd openTrustedFolder(const QByteArray &path, bool createLast = false);

// The same walk, from the folder `start` (a relative path) or from the root
// (an absolute one).
Fd openTrustedFolderAt(int start, const QByteArray &path, bool createLast = false);

// The folder part and the last component of a path ("a/b" -> "a", "b";
// "b" -> ".", "b"; "/b" -> "/", "b").
QByteArray folderPart(const QByteArray &path);
QByteArray lastPart(const QByteArray &path);

// `path` with empty and "." components dropped and ".." taken back lexically;
// empty unless absolute.
QByteArray cleanAbsolute(const QByteArray &path);

} // namespace SafeFiles

#endif // Q_OS_UNIX
