// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/clickablelabel.h"

#include "common/focusmark.h"
#include "common/keys.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int PictureFocusInset = 4;
}

ClickableLabel::ClickableLabel(QWidget *parent)
    : ClickableLabel(QString(), parent)
{
}

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void ClickableLabel::focusInEvent(QFocusEvent *event)
{
    if (movedByKeyboard(event->reason()))
        noteKeyboardUse(*this);
    QAbstractButton::focusInEvent(event);
}

// Space clicks on its release, as a button does; Enter at once.
void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    noteKeyboardUse(*this);
    if (!clickedByEnter(*this, *event))
        QAbstractButton::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_pixmap.isNull())
        style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                              text(), QPalette::WindowText);
    else
        painter.drawPixmap(0, 0, m_pixmap);
    if (!hasFocus() || !keyboardUsedIn(*this))
        return;
    // Around a text; on a picture, inside its own border.
    const int inset = m_pixmap.isNull() ? 0 : PictureFocusInset;
    drawFocusMark(painter, shownRect(this).adjusted(inset, inset, -inset, -inset));
}
