// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

// The desktop's session bus, asked before the toolkit starts (Unix desktops
// other than macOS; elsewhere there is nothing to ask).
namespace SessionBus {

// A session bus that does not answer within a second is left out of this
// run, as if there were none, so that a hung bus daemon cannot keep the first
// window away for minutes. Call before the application object is made.
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
void passOverIfSilent();
#else
inline void passOverIfSilent() {}
#endif

} // namespace SessionBus
