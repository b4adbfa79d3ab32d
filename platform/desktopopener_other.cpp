// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktopopener.h"

#include <QDesktopServices>
#include <QUrl>

// The shell's own "open" inherits no handles of the program here.
DesktopOpening openWithDesktop(const QUrl &target, const QProcessEnvironment &)
{
    return QDesktopServices::openUrl(target) ? DesktopOpening::Started : DesktopOpening::Failed;
}
