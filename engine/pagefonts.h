// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

class QWebEnginePage;

// The fonts page draws with, set before it loads anything.
//
// Text that names no font is drawn as Chromium, the desktop's browser on
// the same engine, draws it, so the preview wraps as the site will there.
// Chromium names Times New Roman, Arial and Monospace, which fontconfig
// gives as their look-alikes (Liberation Serif, Liberation Sans, DejaVu Sans
// Mono here); Qt would hand the engine fontconfig's serif, sans-serif and
// monospace instead (DejaVu Serif, a quarter wider). On Windows the
// engine's defaults are those fonts already.
//
// The built-in pages name Verdana, which Linux lacks, and the engine takes
// no look-alike for a missing family, only its standard font, a serif. A
// script run in each page before the page's own lends the name Verdana to
// its stand-in, so the built-in pages keep their look.
void usePageFonts(QWebEnginePage &page);

// A page that draws each face the built-in pages use (Verdana's four, the
// standard serif, Arial) and shows none of it: loaded in a page before its
// first page, it has the engine find and load those fonts beforehand. It
// stands in the view until the first page: its title names the empty view
// to a screen reader, as a document must be named.
inline constexpr QStringView PageFontsSample = uR"(<!DOCTYPE html><meta charset="utf-8">
<title>Страница не выбрана</title>
<body style="visibility: hidden">
<p style="font-family: Verdana">Тамрик <b>Тамрик</b> <i>Тамрик</i> <b><i>Тамрик</i></b></p>
<p>Тамрик <b>Тамрик</b></p>
<p style="font-family: Arial">Тамрик <b>Тамрик</b></p>
</body>)";
