// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>

#ifdef Q_OS_UNIX
#include "settings/SafeFiles.h"
#endif

// The user's own folders, found by the XDG base-directory rules: a variable
// that is unset, empty or not an absolute path is ignored, and without HOME
// the home folder comes from the password database.
//
// On Unix a path is a string of bytes, and the bytes are what count: HOME
// and the XDG variables are taken as the bytes they are (the *Bytes forms),
// so a folder whose name is not UTF-8 is never confused with another.
namespace UserFolders {

#ifdef Q_OS_UNIX
// The folder that holds per-user configuration ($XDG_CONFIG_HOME or
// ~/.config), as text. Tests may point it elsewhere.
QString config();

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

// The folder `appName` in `base`, opened only through folders that are the
// user's or root's and that nobody else can write (see SafeFiles); with
// `create`, `base` (its parent must exist) and the folder are made when
// missing, with mode 0700. Invalid for a name that is not one plain folder
// name.
SafeFiles::Fd openOwnFolder(const QByteArray &base, const QString &appName, bool create);
#endif

// Tests: the configuration folder to use in place of the real one; an empty
// text restores the real one.
void setConfigForTests(const QString &folder);

} // namespace UserFolders
