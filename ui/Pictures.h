// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's pictures, from its resources: each decoded once and shared
// by every control that shows it, at the screen's density.
namespace Pictures {

// A picture at its own size in logical pixels, taken from its "@2x" version
// on a high-density screen.
QPixmap pixmap(const QString &resource);

// The program's icon.
QIcon appIcon();

} // namespace Pictures
