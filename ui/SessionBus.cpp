// SPDX-License-Identifier: MIT
#include "ui/SessionBus.h"

#include "settings/SafeFiles.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace SessionBus {
namespace {

// The toolkit talks to the desktop's session bus (for menus and for screen
// readers) while the first window is being made, and waits up to 25 seconds
// for each answer: a bus daemon that is stopped or hung would keep that
// window away for minutes. So the bus is asked first, with a deadline.
enum class Bus { Answers, Silent, Absent };

// Connects to one socket of the bus and begins to authenticate. A live bus
// answers the first line at once, whatever its answer.
Bus askBus(const sockaddr_un &address, socklen_t length, std::chrono::steady_clock::time_point deadline)
{
    const SafeFiles::Fd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!socket.valid())
        return Bus::Absent;
    if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        // A full queue of connections nobody takes: the daemon is not working.
        return errno == EAGAIN ? Bus::Silent : Bus::Absent;
    }
    const std::string uid = std::to_string(::getuid());
    std::string line(1, '\0');
    line += "AUTH EXTERNAL ";
    for (const char c : uid) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
        line += hex;
    }
    line += "\r\n";
    if (::send(socket.get(), line.data(), line.size(), MSG_NOSIGNAL) != ssize_t(line.size()))
        return Bus::Absent;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{socket.get(), POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) // cannot tell: leave the bus to the toolkit
            return Bus::Answers;
        if (ready == 0)
            return Bus::Silent;
        char reply[64];
        return ::recv(socket.get(), reply, sizeof reply, 0) > 0 ? Bus::Answers : Bus::Absent;
    }
}

// Asks the bus at each of the addresses in turn, as the D-Bus library tries
// them, and stops at the first that is there. Addresses of other kinds
// cannot be asked this way; the bus is then taken to answer.
Bus askSessionBus(const QByteArray &addresses, std::chrono::steady_clock::time_point deadline)
{
    for (const QByteArray &entry : addresses.split(';')) {
        if (entry.isEmpty())
            continue;
        if (!entry.startsWith("unix:"))
            return Bus::Answers;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socklen_t length = 0;
        for (const QByteArray &pair : entry.mid(5).split(',')) {
            const qsizetype equals = pair.indexOf('=');
            const QByteArray key = pair.left(equals);
            const QByteArray value = QByteArray::fromPercentEncoding(pair.mid(equals + 1));
            const bool abstract = key == "abstract";
            if ((key != "path" && !abstract) || value.size() + 1 > qsizetype(sizeof address.sun_path))
                continue;
            std::memcpy(address.sun_path + (abstract ? 1 : 0), value.constData(), size_t(value.size()));
            length = socklen_t(offsetof(sockaddr_un, sun_path) + value.size() + 1);
        }
        if (length == 0)
            return Bus::Answers;
        const Bus bus = askBus(address, length, deadline);
        if (bus != Bus::Absent)
            return bus;
    }
    return Bus::Absent;
}

} // namespace

// Without the bus the program works without screen-reader support, and the
// browsers it starts are not held up either. A bus that is not there at all
// is left to the toolkit, which finds that out at once.
void passOverIfSilent()
{
    const QByteArray addresses = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (addresses.isEmpty())
        return;
    using namespace std::chrono_literals;
    if (askSessionBus(addresses, std::chrono::steady_clock::now() + 1s) == Bus::Silent)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null");
}

} // namespace SessionBus
