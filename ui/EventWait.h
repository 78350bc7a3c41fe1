// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <functional>

// Waiting while the program goes on handling window events: repaints, menu
// commands and clicks keep working. The wait blocks in the event loop until
// something happens or the time is up, so it costs no processor time, and it
// is measured on a monotonic clock, so a change of the wall clock (midnight,
// a clock adjustment) neither shortens nor stretches it.
namespace EventWait {

// Waits for `duration`, or until `cancelled` answers true. `cancelled` is
// asked each time the wait wakes up; whoever makes it true calls wake(), so
// the wait notices at once. Returns false when it was cancelled.
bool wait(std::chrono::milliseconds duration, const std::function<bool()> &cancelled);

// Wakes the wait under way, if any, so that it asks `cancelled` again.
void wake();

} // namespace EventWait
