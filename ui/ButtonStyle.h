// SPDX-License-Identifier: MIT
#pragma once

class QStyle;

// The style every push button of the program is drawn with: the desktop's
// own, drawing from one palette object per set of colours (see
// ButtonStyle.cpp). Owned by the application.
QStyle *buttonStyle();
