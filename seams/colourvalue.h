// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A colour value as the window controls hold it: 0x00BBGGRR, red in the
// lowest byte.
using ColourValue = quint32;
