// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/quitsignals.h"

// Elsewhere the system asks the program to end by closing its windows.
QuitSignals::QuitSignals() = default;
