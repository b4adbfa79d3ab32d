// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the composer says of the characters that windows-1251 could not hold
// in the letter: each with its code point, since some are hard to see, and
// only the first of a long list, so that the box fits the screen.
QString charactersLostMessage(const QString &characters);
