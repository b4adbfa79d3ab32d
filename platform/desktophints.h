// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// What the desktop should know of a window that Qt's window flags cannot
// say. Call it before the window is first shown.

// The window stays as it is laid out: when the desktop minimises or
// maximises it anyway (openbox offers both to every window that may be
// resized or moved, whatever its hints say), it comes back at once.
void keepInNormalState(QWidget &window);
