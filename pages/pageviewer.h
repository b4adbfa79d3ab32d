// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/seams.h"

#include <QByteArrayView>
#include <QString>

// Pages reach a browser by way of one file, infa.html in the current
// directory, which the main window and the site constructor share.
inline constexpr QStringView ViewerFileName = u"infa.html";
// What it holds, as a browser is told it.
inline constexpr QByteArrayView ViewerFileType = "text/html;charset=windows-1251";

// Writes html to infa.html, then navigates browser to it. If the file cannot
// be written, messages tells the participant so and nothing is navigated.
// Returns whether the navigation was requested.
bool ShowHtml(Browser &browser, const QString &html, Messages &messages);

// Shows the built-in page for key in the main window's browser; a key that
// names no page shows an empty page.
bool ShowPage(Browser &mainBrowser, const QString &key, Messages &messages);
