// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Pages are drawn as the desktop's browsers draw them: text that names no
// font gets the engine's defaults, which Qt takes from the system
// (fontconfig's serif, sans-serif and monospace; Times New Roman, Arial and
// Courier New on Windows), so the preview wraps as the site will.
//
// The built-in pages name Verdana, which Linux lacks, and the engine takes
// no look-alike for a missing family, only its standard font, a serif. This
// script, run in each page before the page's own, lends the name Verdana to
// its stand-in, so the built-in pages keep their look. Empty where Verdana
// is there (Windows).
QString pageFontStandInsScript();
