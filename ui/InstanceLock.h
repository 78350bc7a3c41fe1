#pragma once

#include <QString>

// Per-user guard against a second running copy. The lock is held by the live
// process itself (an advisory lock on Unix), so a copy that crashed or was
// killed never leaves it stuck, and of two copies started at once exactly
// one gets it.
namespace InstanceLock {

// Tries to take the lock file at `path` for the rest of the process's life.
// Returns false when another process holds it. A lock that cannot be set up
// at all (no path, no folder, no file) lets the program run.
bool tryAcquire(const QString &path);

// The lock file for an application name, in a folder that only the user can
// write (see UserFolders::privateRuntime); empty when there is none.
QString pathFor(const QString &appName);

} // namespace InstanceLock
