// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// A character as messages name it, so that one pasted unseen can be looked
// up: "U+000A", "U+1F600".
inline QString codePointName(char32_t codePoint)
{
    return QString::number(uint(codePoint), 16).toUpper().rightJustified(4, u'0').prepend(u"U+");
}
