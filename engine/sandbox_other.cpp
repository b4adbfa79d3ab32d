// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sandbox.h"

// Windows has no root for Chromium to refuse: the sandbox stays on.
void prepareWebEngineSandbox() { }
