// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// Fonts are named as the window layouts name them: Windows fonts. Elsewhere
// each is drawn with a font of the same metrics that has Cyrillic letters,
// asked for by its own name ahead of the layout's. Qt could map the names
// itself (QFont::insertSubstitutions), but it tries the missing name first,
// and a family it does not have costs a sort of every installed font, some
// 1 ms for each font the first paint draws with.

QFont layoutFont(const QString &family, qreal points, bool bold = false, bool underline = false);
