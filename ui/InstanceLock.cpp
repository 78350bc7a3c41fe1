#include "InstanceLock.h"

#include <QDir>
#include <QStandardPaths>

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
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + appName + QLatin1String(".lock");
}

#ifdef Q_OS_UNIX
bool tryAcquire(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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
