#pragma once

#include <QByteArray>
#include <QString>

// The user's own folders, found by the XDG base-directory rules: a variable
// that is unset, empty or not an absolute path is ignored, and without HOME
// the home folder comes from the password database.
//
// On Unix a path is a string of bytes, and the bytes are what count: HOME
// and the XDG variables are taken as the bytes they are (the *Bytes forms),
// so a folder whose name is not UTF-8 is never confused with another. The
// text forms are for showing and for the other platforms.
namespace UserFolders {

// The user's home folder; empty when none can be found.
QString home();

// The folder that holds per-user configuration ($XDG_CONFIG_HOME or
// ~/.config). Tests may point it elsewhere; in Qt's test mode it is Qt's
// test configuration folder.
QString config();

// The folder for per-user caches ($XDG_CACHE_HOME or ~/.cache).
QString cache();

// A folder that no other user can write, for the program's run-time files
// (the instance lock's on Windows; on Unix the lock keeps to the cache
// folder, see privateCacheBytes): $XDG_RUNTIME_DIR when it is a folder owned
// by the user with mode 0700, otherwise the folder `appName` inside the
// user's cache folder, created with mode 0700. Empty when neither can be had.
QString privateRuntime(const QString &appName);

#ifdef Q_OS_UNIX
// The same folders as bytes, exactly as the environment or the password
// database has them (cleaned of "." and ".." components); empty when none.
QByteArray homeBytes();
QByteArray configBytes();
QByteArray cacheBytes();

// The folder `appName` in the user's cache folder, created (with mode 0700,
// only that last folder) when missing; empty unless every folder on the way
// is the user's or root's and nobody else can write it (see SafeFiles).
QByteArray privateCacheBytes(const QString &appName);
#endif

// Tests: the configuration folder to use in place of the real one; an empty
// text restores the real one.
void setConfigForTests(const QString &folder);

} // namespace UserFolders
