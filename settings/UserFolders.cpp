#include "settings/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>
#endif

namespace {

QString &configOverride()
{
    static QString folder;
    return folder;
}

// An environment variable that names an absolute path; anything else counts
// as unset, so a relative value never puts files below the current folder.
QString absoluteFromEnv(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return {};
    return QDir::cleanPath(value);
}

QString underHome(const QString &relative)
{
    const QString folder = UserFolders::home();
    return folder.isEmpty() ? QString() : folder + relative;
}

#ifdef Q_OS_UNIX
// The folder at `path` is the user's own and nobody else can write it.
bool ownPrivateFolder(const QString &path)
{
    struct stat st
    {
    };
    const QByteArray name = QFile::encodeName(path);
    return ::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
           && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Creates `path` and any missing parents with mode 0700.
bool makePrivatePath(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::stat(name.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const QString parent = QFileInfo(path).path();
    if (parent != path && !makePrivatePath(parent))
        return false;
    return ::mkdir(name.constData(), 0700) == 0 || errno == EEXIST;
}
#endif

} // namespace

namespace UserFolders {

QString home()
{
    const QString fromEnv = absoluteFromEnv("HOME");
    if (!fromEnv.isEmpty())
        return fromEnv;
#ifdef Q_OS_UNIX
    // HOME unset: the password database knows the user's home folder.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry
    {
    };
    struct passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        const QString dir = QFile::decodeName(found->pw_dir);
        if (QDir::isAbsolutePath(dir))
            return QDir::cleanPath(dir);
    }
    return {};
#else
    return QDir::homePath();
#endif
}

QString config()
{
    if (!configOverride().isEmpty())
        return configOverride();
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#ifdef Q_OS_UNIX
    const QString fromEnv = absoluteFromEnv("XDG_CONFIG_HOME");
    return fromEnv.isEmpty() ? underHome(QStringLiteral("/.config")) : fromEnv;
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

QString cache()
{
#ifdef Q_OS_UNIX
    const QString fromEnv = absoluteFromEnv("XDG_CACHE_HOME");
    return fromEnv.isEmpty() ? underHome(QStringLiteral("/.cache")) : fromEnv;
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
#endif
}

QString privateRuntime(const QString &appName)
{
#ifdef Q_OS_UNIX
    const QString runtime = absoluteFromEnv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        struct stat st
        {
        };
        const QByteArray name = QFile::encodeName(runtime);
        if (::stat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
            && (st.st_mode & 0777) == 0700)
            return runtime;
    }
    // No usable runtime folder: a folder of the program's own inside the
    // user's cache folder, which must itself be the user's alone, or another
    // user could put something of theirs in its place.
    const QString cacheFolder = cache();
    if (cacheFolder.isEmpty() || appName.isEmpty() || appName.contains(u'/'))
        return {};
    const QString folder = cacheFolder + u'/' + appName;
    if (!makePrivatePath(folder) || !ownPrivateFolder(cacheFolder) || !ownPrivateFolder(folder))
        return {};
    return folder;
#else
    Q_UNUSED(appName);
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
#endif
}

void setConfigForTests(const QString &folder) { configOverride() = folder; }

} // namespace UserFolders
