// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QProcessEnvironment;
class QUrl;

// Hands an address or a local file to the desktop's opener, which starts the
// default browser or the application registered for the file. The opener
// gets environment and nothing of the program's own: its standard streams
// read and write nowhere, and it inherits no other descriptor (the engine's
// files and sockets would keep the engine's processes alive as long as the
// editor or the browser runs).
// Says whether it was started; a target too long for the opener's command
// line is told apart.
enum class DesktopOpening { Started, TooLong, Failed };
DesktopOpening openWithDesktop(const QUrl &target, const QProcessEnvironment &environment);
