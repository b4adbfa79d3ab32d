// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <Qt>

class QPainter;
class QWidget;

// The mark of the keyboard focus on the program's own controls: two solid
// lines just inside area, white outside and black inside. Whatever colour
// lies under it, one of the two stands out from it by at least 4.5:1, so
// the mark shows on the dark window, on a pale button and on a picture alike.
void drawFocusMark(QPainter &painter, const QRect &area);

// The part of the widget, in its own coordinates, that its window shows: a
// control that runs past the window's edge has its mark drawn whole within
// what can be seen.
QRect shownRect(const QWidget *widget);

// Whether the keyboard has been used in the widget's window: a window shows
// focus marks from then on, and a mouse user never sees one.
bool movedByKeyboard(Qt::FocusReason reason);
void noteKeyboardUse(QWidget &widget);
bool keyboardUsedIn(const QWidget &widget);
