// SPDX-License-Identifier: MIT
#include "ui/InstanceLock.h"

#include <windows.h>

// On Windows the lock is a named mutex in the namespace of the user's own
// logon session ("Local\"), which no other user's session reaches. Windows
// releases it when the process ends, however it ends, so neither a normal
// exit, a crash nor a process number used again can leave it stuck.
namespace InstanceLock {

QString pathFor(const QString &appName)
{
    if (appName.isEmpty() || appName.contains(u'\\'))
        return {};
    return QStringLiteral("Local\\") + appName + QStringLiteral(".instance");
}

bool tryAcquire(const QString &path)
{
    if (path.isEmpty())
        return true;
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(path.utf16()));
    const DWORD error = ::GetLastError();
    if (!mutex) {
        // Refused access to a mutex of that name: another copy holds it.
        // Any other failure leaves the program free to run.
        return error != ERROR_ACCESS_DENIED;
    }
    if (error == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    return true; // the handle stays open, and the name taken, until the process ends
}

} // namespace InstanceLock
