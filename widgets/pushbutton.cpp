// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/pushbutton.h"

#include "widgets/focusmark.h"
#include "widgets/keys.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr int FocusInset = 2; // inside the style's frame
}

void PushButton::focusInEvent(QFocusEvent *event)
{
    // Set anew each time focus arrives, so Tab to a button clicked earlier shows the mark again.
    m_focusByClick = event->reason() == Qt::MouseFocusReason;
    if (movedByKeyboard(event->reason()))
        noteKeyboardUse(*this);
    QPushButton::focusInEvent(event);
}

bool PushButton::showsFocusMark() const
{
    return hasFocus() && !m_focusByClick && keyboardUsedIn(*this);
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    // A key pressed on a button that a click gave the focus makes its user a keyboard user. The
    // focus does not change then, so update() is needed to bring up the mark.
    m_focusByClick = false;
    noteKeyboardUse(*this);
    update();
    if (!clickedByEnter(*this, *event))
        QPushButton::keyPressEvent(event);
}

// The style's own focus frame is faint on the window's dark blue.
void PushButton::paintEvent(QPaintEvent *event)
{
    // The style paints first, or it would cover the mark.
    QPushButton::paintEvent(event);
    if (showsFocusMark()) {
        QPainter painter(this);
        drawFocusMark(painter, shownRect(this).adjusted(FocusInset, FocusInset, -FocusInset, -FocusInset));
    }
}
