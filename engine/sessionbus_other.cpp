// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sessionbus.h"

// Elsewhere nothing starts a session bus of its own.
void keepSessionBusFromAutolaunching() { }
