// SPDX-License-Identifier: MIT
#include "settings/UserFolders.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

#ifdef Q_OS_UNIX
#include "settings/SafeFiles.h"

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

#ifdef Q_OS_UNIX
// An environment variable that names an absolute path, as its bytes;
// anything else counts as unset, so a relative value never puts files below
// the current folder.
QByteArray absoluteFromEnv(const char *name) { return SafeFiles::cleanAbsolute(qgetenv(name)); }

QByteArray underHome(const char *relative)
{
    const QByteArray folder = UserFolders::homeBytes();
    if (folder.isEmpty())
        return {};
    return folder == "/" ? QByteArray(relative) : folder + relative;
}
#endif

} // namespace

namespace UserFolders {

#ifdef Q_OS_UNIX
QByteArray homeBytes()
{
    const QByteArray fromEnv = absoluteFromEnv("HOME");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // HOME unset: the password database knows the user's home folder.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry
    {
    };
    struct passwd *found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return SafeFiles::cleanAbsolute(QByteArray(found->pw_dir));
    return {};
}

QByteArray configBytes()
{
    if (!configOverride().isEmpty())
        return QFile::encodeName(configOverride());
    if (QStandardPaths::isTestModeEnabled())
        return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    const QByteArray fromEnv = absoluteFromEnv("XDG_CONFIG_HOME");
    return fromEnv.isEmpty() ? underHome("/.config") : fromEnv;
}

QByteArray cacheBytes()
{
    const QByteArray fromEnv = absoluteFromEnv("XDG_CACHE_HOME");
    return fromEnv.isEmpty() ? underHome("/.cache") : fromEnv;
}

QByteArray privateCacheBytes(const QString &appName)
{
    const QByteArray cacheFolder = cacheBytes();
    if (cacheFolder.isEmpty() || appName.isEmpty() || appName.contains(u'/') || appName == QLatin1String(".")
        || appName == QLatin1String(".."))
        return {};
    // The cache folder itself may be made (its parent must be there already),
    // then the program's own folder in it; nothing above them.
    const SafeFiles::Fd cache = SafeFiles::openTrustedFolder(cacheFolder, true);
    if (!cache.valid())
        return {};
    const QByteArray name = QFile::encodeName(appName);
    const SafeFiles::Fd own = SafeFiles::openTrustedFolderAt(cache.get(), name, true);
    if (!own.valid())
        return {};
    return (cacheFolder == "/" ? QByteArray() : cacheFolder) + '/' + name;
}
#endif

QString config()
{
#ifdef Q_OS_UNIX
    return QFile::decodeName(configBytes());
#else
    if (!configOverride().isEmpty())
        return configOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
#endif
}

void setConfigForTests(const QString &folder) { configOverride() = folder; }

} // namespace UserFolders
