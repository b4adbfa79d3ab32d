// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/focusmark.h"

#include <QPainter>
#include <QWidget>

namespace {
constexpr char KeyboardUsed[] = "tamrikKeyboardUsed"; // a property of the window
}

void drawFocusMark(QPainter &painter, const QRect &area)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    // A one-pixel pen outlines one pixel more than the rectangle's width and height, hence the -1:
    // for an area 20 by 10 the rectangle is 19 by 9 and its outline covers exactly 20 by 10.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(area.adjusted(1, 1, -2, -2));
    painter.restore();
}

QRect shownRect(const QWidget *widget)
{
    const QWidget *window = widget->window();
    // The window's rectangle in the widget's coordinates: for a widget at x 90 it starts at -90.
    const QRect windowArea(widget->mapFrom(window, QPoint(0, 0)), window->size());
    return widget->rect() & windowArea;
}

bool movedByKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

void noteKeyboardUse(QWidget &widget)
{
    // Kept on the top-level window, so all its controls share it.
    widget.window()->setProperty(KeyboardUsed, true);
}

bool keyboardUsedIn(const QWidget &widget)
{
    // A property that was never set reads as false.
    return widget.window()->property(KeyboardUsed).toBool();
}
