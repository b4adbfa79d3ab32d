// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/pagefonts.h"

// Windows has Verdana, and its engine's default fonts are Chromium's: the
// pages need nothing of their own.
void usePageFonts(QWebEnginePage &) { }
