// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

// The user's own folders, found by the XDG base-directory rules: a variable
// that is unset, empty or not an absolute path is ignored, and without HOME
// the home folder comes from the password database.
//
// On Unix a path is a string of bytes, and the bytes are what count: HOME
// and the XDG variables are taken as the bytes they are (the *Bytes forms),
// so a folder whose name is not UTF-8 is never confused with another.
namespace UserFolders {

// The folder that holds per-user configuration ($XDG_CONFIG_HOME or
// ~/.config). Tests may point it elsewhere; in Qt's test mode it is Qt's
// test configuration folder.
QString config();

#ifdef Q_OS_UNIX
// The home folder, the configuration folder (as config() finds it) and the
// folder for per-user caches ($XDG_CACHE_HOME or ~/.cache), as bytes,
// exactly as the environment or the password database has them (cleaned of
// "." and ".." components); empty when none.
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
