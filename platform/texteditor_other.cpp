// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/texteditor.h"

// Windows' own editor reads the ANSI code page, windows-1251 on a Russian
// system: the ordinary open is right there.
bool openAsWindows1251Text(const QString &, const QProcessEnvironment &)
{
    return false;
}
