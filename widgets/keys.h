// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QKeyEvent>

// Clicks button if the key is Return on the main keyboard or Enter on the
// keypad, and says whether it was: Enter presses a button as Space does. A
// held key repeats; one press is one click.
inline bool clickedByEnter(QAbstractButton &button, const QKeyEvent &event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    if (!event.isAutoRepeat())
        button.click();
    return true;
}
