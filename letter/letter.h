// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "letter/letterfields.h"

#include <QString>
#include <QStringView>

// Where the composed letter is written, in the current directory.
inline constexpr QStringView LetterFileName = u"email.txt";

// The invitation letter: the six values and the fixed fragments joined in
// the letter's order, with nothing between them. The download link and the
// invitation code stand twice each.
QString assembleLetter(const LetterFields &fields);
