// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QProcessEnvironment;

// What a process that shows the program's windows does before its
// application object exists: it reads the trace switch, keeps Qt WebEngine's
// start-up reports off the terminal, decides Chromium's sandbox, takes
// XWayland over native Wayland unless told otherwise, lets screen readers
// into the pages, and goes without GL (the web views draw in software).
void prepareProcess();

// The environment the program was started with, as prepareProcess() found
// it, before it or the web engine set anything of their own (the engine's
// switches, the session bus, the engine's home): what the program starts for
// the participant (the browser, the editor) gets this one.
const QProcessEnvironment &environmentAtStart();

// What it does once the application object exists: Qt's own Russian texts
// (the message box buttons, the colour dialog), how its widgets present
// themselves to screen readers, and the rule that only closing the main
// window ends the program.
void prepareApplication(QApplication &app);
