// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/colouredbutton.h"

#include "widgets/focusmark.h"

#include <QPainter>
#include <qdrawutil.h>

// Paints a button entirely by itself, edge, fill, caption and focus mark, without calling the base
// class's painting. The accessible name is set once from the caption.
ColouredButton::ColouredButton(const QString &caption, QColor background, QColor text, QWidget *parent)
    : PushButton(caption, parent), m_background(background), m_text(text)
{
    setAccessibleName(caption);
}

void ColouredButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QBrush fill(m_background);
    qDrawWinButton(&painter, rect(), palette(), isDown(), &fill);

    const int edge = 2;
    // isDown() counts as 0 or 1, so a pressed caption moves one pixel right and down.
    const QRect textArea = rect().adjusted(edge, edge, -edge, -edge).translated(isDown(), isDown());
    painter.setPen(m_text);
    painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (showsFocusMark())
        drawFocusMark(painter, shownRect(this).adjusted(edge, edge, -edge, -edge));
}
