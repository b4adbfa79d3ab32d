// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/desktopopener.h"

#include <QDesktopServices>
#include <QUrl>

// The shell's own "open" inherits no handles of the program here.
void openWithDesktop(const QUrl &target, const QProcessEnvironment &)
{
    QDesktopServices::openUrl(target);
}
