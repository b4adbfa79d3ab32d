// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QProcessEnvironment;

// The program's text files are windows-1251, which the desktop's editors
// cannot tell from other 8-bit encodings: they read UTF-8 or the locale's
// encoding, and the letter comes out as mojibake. This opens the file at
// path in the default application for it, told the encoding on its command
// line where that application is an editor known to take it there (mousepad,
// gedit). It is started with environment (the one the program started with)
// and nothing else of the program's: no descriptor of ours, its standard
// streams on /dev/null. Returns false where that application is another (or
// none), or could not be started: the file is then the caller's to open as
// any other.
bool openAsWindows1251Text(const QString &path, const QProcessEnvironment &environment);
