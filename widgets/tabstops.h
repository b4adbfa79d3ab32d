// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

// Moves the keyboard focus to the next (or the previous) of stops, in the
// order given, wrapping around; returns whether it found one. Qt's own Tab
// order is the order in which widgets were made, but a web view's own widget
// is made by the engine once a page is shown, and again whenever the
// renderer changes, and lands at the end. A stop takes the focus while it is
// shown and enabled: itself, or else the first of its children that takes
// Tab focus. Such a child is lent the stop's accessible name unless it has
// one of its own, since a screen reader announces the child.
bool focusNextPrevStop(const QList<QWidget *> &stops, bool next);
