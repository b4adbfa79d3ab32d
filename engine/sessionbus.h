// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Without a session bus's address, D-Bus's libraries (Qt's, through which
// its accessibility bridge looks for the screen readers' bus; GLib's; the
// web engine's) have dbus-launch start a bus for the X display, which
// outlives the program and leaves its address in ~/.dbus. This hands them
// the session's bus where the XDG rules put it, or tells them there is none.
// Call before the application object exists.
void keepSessionBusFromAutolaunching();
