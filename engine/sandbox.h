// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Chromium refuses to start as root with its sandbox, so this turns the
// sandbox off for root alone; every ordinary user keeps it. Call before the
// application object exists.
void prepareWebEngineSandbox();
