// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/seams.h"

#include <QString>

// Writes the site: a new directory named projectName (as typed, relative to
// the current directory or absolute) holding index.html, which is page, and
// about.htm, the fixed about page. Tells the participant the outcome in one
// message.
//
// A name that is empty, that holds a control character (a line feed, a tab,
// any C0 or C1 control, DEL) or only spaces, or that a directory, a file or
// a link already holds, writes nothing. When the name cannot be tested, the directory cannot be
// made or a page cannot be written, the message names the path and the
// reason, and whatever this call had created is removed again, so the name
// stays free for another try; nothing that was there before is touched.
void writeSite(const QString &page, const QString &projectName, Messages &messages);
