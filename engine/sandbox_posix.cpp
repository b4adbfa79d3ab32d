// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sandbox.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

void prepareWebEngineSandbox()
{
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", QByteArrayLiteral("1"));
}
