// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Per-user guard against a second running copy. The lock is held by the live
// process itself (an advisory lock on Unix, InstanceLock.cpp; a named mutex
// on Windows, InstanceLock_win.cpp), so a copy that crashed or was killed
// never leaves it stuck, and of two copies started at once exactly one gets
// it.
namespace InstanceLock {

// Tries to take the lock file at `path` for the rest of the process's life.
// Returns false when another process holds it. On Linux a second lock goes
// with it: a name in the kernel's abstract socket namespace, keyed by the user id
// and the lock file's name, which no link, rename, removal or change of
// environment can hide. A lock that cannot be set up at all (no path, no
// folder, no file, no socket) lets the program run unless another copy of
// the same executable runs as this user.
bool tryAcquire(const QString &path);

// The lock file for an application name, in a folder that only the user can
// write: on Unix `<cache folder>/<name>/<name>-<uid>.lock` (see
// UserFolders::privateCacheBytes), the same whether XDG_RUNTIME_DIR is set
// or not, or the file's name alone when that folder cannot be had (then only
// the socket lock, named after the file, is taken). On Windows the
// mutex's name in the user's session, `Local\<name>.instance`. Empty when
// there is none.
QString pathFor(const QString &appName);

} // namespace InstanceLock
