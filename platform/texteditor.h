// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QProcessEnvironment;

// The program's text files are windows-1251, which the desktop's editors
// cannot tell from other 8-bit encodings: they read UTF-8 or the locale's
// encoding, and the letter comes out as mojibake. This opens the file at
// path in the default application for it, told the encoding on its command
// line where that application is an editor known to take it there (mousepad,
// gedit, pluma, vim, in a terminal where its desktop entry says so), or, for
// an editor known to read UTF-8 alone (gnome-text-editor), with a read-only
// UTF-8 rendering of the file, of the same name, in a new private folder of
// the temporary one. It is started with environment (the one the program
// started with) and nothing else of the program's: no descriptor of ours,
// its standard streams on /dev/null. Returns false where that application is
// another (or none), or could not be started: the file is then the caller's
// to open as any other.
bool openAsWindows1251Text(const QString &path, const QProcessEnvironment &environment);
