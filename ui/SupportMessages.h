// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <array>

// The closing window's thanks: four messages asking the user to support the
// vendor's site, one of them picked at random each time the window loads.
namespace SupportMessages {

// The four messages for the site name the user knows the site by.
std::array<QString, 4> table(const QString &siteName);

// The message for a random value r in [0, 1): floor(r * 4) in single
// precision, so each message has the same chance.
int supportMessageIndex(float r);

} // namespace SupportMessages
