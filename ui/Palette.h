// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

// The program's colours. Every window takes its colours from here, and keeps
// them whatever the desktop's theme is.
namespace Palette {

inline const QColor Black{0x00, 0x00, 0x00};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Orange{0xFF, 0x80, 0x00};
inline const QColor LightGreen{0x80, 0xFF, 0x80};
inline const QColor Red{0xFF, 0x00, 0x00};
inline const QColor Blue{0x00, 0x00, 0xFF};
inline const QColor Magenta{0xFF, 0x00, 0xFF};
inline const QColor Silver{0xC0, 0xC0, 0xC0};
inline const QColor Grey{0x80, 0x80, 0x80};
inline const QColor Navy{0x00, 0x00, 0x80};
inline const QColor Yellow{0xFF, 0xFF, 0x00};
inline const QColor CaptionBlue{0x00, 0x00, 0xC0};
// The face of a push button on a light desktop.
inline const QColor ButtonFace{0xEF, 0xEF, 0xEF};

} // namespace Palette
