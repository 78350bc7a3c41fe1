// SPDX-License-Identifier: MIT
#include "settings/UserFolders.h"

#include <QFile>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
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

SafeFiles::Fd openOwnFolder(const QByteArray &base, const QString &appName, bool create)
{
    if (base.isEmpty() || appName.isEmpty() || appName.contains(u'/') || appName == QLatin1String(".")
        || appName == QLatin1String(".."))
        return {};
    const SafeFiles::Fd baseFolder = SafeFiles::openTrustedFolder(base, create);
    if (!baseFolder.valid())
        return {};
    return SafeFiles::openTrustedFolderAt(baseFolder.get(), QFile::encodeName(appName), create);
}

QByteArray privateCacheBytes(const QString &appName)
{
    // The cache folder itself may be made (its parent must be there already),
    // then the program's own folder in it; nothing above them.
    const QByteArray cacheFolder = cacheBytes();
    if (!openOwnFolder(cacheFolder, appName, true).valid())
        return {};
    return (cacheFolder == "/" ? QByteArray() : cacheFolder) + '/' + QFile::encodeName(appName);
}

QString config() { return QFile::decodeName(configBytes()); }
#endif

void setConfigForTests(const QString &folder) { configOverride() = folder; }

} // namespace UserFolders
