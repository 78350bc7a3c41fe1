#include "ui/InstanceLock.h"

#include "settings/UserFolders.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

namespace InstanceLock {

QString pathFor(const QString &appName)
{
    // Only a folder that no other user can write: in a shared one (/tmp)
    // another user could hold the lock and keep the program from starting.
    const QString folder = UserFolders::privateRuntime(appName);
    if (folder.isEmpty())
        return {};
    return folder + QLatin1Char('/') + appName + QLatin1String(".lock");
}

#ifdef Q_OS_UNIX
bool tryAcquire(const QString &path)
{
    if (path.isEmpty())
        return true;
    const QByteArray name = QFile::encodeName(path);
    // Never through a link: the lock is a file of the user's own.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true; // the descriptor stays open, and the lock held, until the process ends
    const bool heldElsewhere = (errno == EWOULDBLOCK);
    ::close(fd);
    return !heldElsewhere;
}
#else
bool tryAcquire(const QString &path)
{
    if (path.isEmpty())
        return true;
    static QLockFile *held = nullptr;
    auto *lock = new QLockFile(path);
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held = lock;
        return true;
    }
    const bool heldElsewhere = lock->error() == QLockFile::LockFailedError;
    delete lock;
    return !heldElsewhere;
}
#endif

} // namespace InstanceLock
