// SPDX-License-Identifier: MIT
#include "ui/EventWait.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace EventWait {
namespace {

// Becomes null once its loop is destroyed, so a wake() between waits does nothing.
QPointer<QEventLoop> s_loop; // the innermost wait under way

} // namespace

bool wait(std::chrono::milliseconds duration, const std::function<bool()> &cancelled)
{
    // The deadline is fixed once, so a wait for 1000 ms that is woken at 300 ms restarts its timer
    // with about 700 ms.
    const QDeadlineTimer deadline(duration, Qt::PreciseTimer);
    while (true) {
        if (cancelled && cancelled())
            return false;
        const qint64 remaining = deadline.remainingTime();
        if (remaining <= 0)
            return true;

        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(remaining));
        // Events handled inside this wait may start another wait. Keeping the outer loop and
        // restoring it afterwards means wake() reaches the innermost wait first, and the outer one
        // again once that ends.
        const QPointer<QEventLoop> outer = s_loop;
        s_loop = &loop;
        loop.exec();
        s_loop = outer;
    }
}

void wake()
{
    if (s_loop)
        s_loop->quit();
}

} // namespace EventWait
