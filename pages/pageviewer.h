// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/seams.h"

#include <QString>

// Writes html to infa.html, then navigates browser to it. If the file cannot
// be written, messages tells the participant so and nothing is navigated.
// Returns whether the navigation was requested.
bool ShowHtml(Browser &browser, const QString &html, Messages &messages);

// Shows the built-in page for key in the main window's browser; a key that
// names no page shows an empty page.
bool ShowPage(Browser &mainBrowser, const QString &key, Messages &messages);
