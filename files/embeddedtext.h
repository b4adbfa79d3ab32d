// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// A text built into the program (see cmake/Embed.cmake), such as
// ":/pages/soft.html", decoded from UTF-8. The build puts every one in, so a
// missing one is the program's own fault: it stops a debug build and reads
// as empty otherwise.
QString embeddedText(QStringView resource);
