// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Makes the engine speak Russian whatever the environment's locale: its own
// pages (errors, "access denied"), its menus and the Accept-Language that
// sites see. Called before the first page exists; once is enough.
void prepareWebEngineProfile();

// This run's own folder (see RunFolder), which goes with the run, with the
// engine's home in it; empty when none could be made. Without it the engine
// would keep its files in the home folder, so it is not to start.
QString runFolderPath();
