// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Teaches Qt's accessibility how the program's own widgets present
// themselves to screen readers: its top-level windows as frames carrying
// their titles (Qt gives a plain QWidget window the role of a filler), the
// plain frames inside them as panels, and the link-like labels as links that
// can be pressed. Call it once, before the first window is made.
void installAccessibleInterfaces();
