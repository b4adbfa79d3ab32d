// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/linkbutton.h"

#include "widgets/focusmark.h"
#include "widgets/keys.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {
constexpr int PictureFocusInset = 4;
}

LinkButton::LinkButton(QWidget *parent) : LinkButton(QString(), parent) { }

LinkButton::LinkButton(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setFocusPolicy(Qt::TabFocus);
}

void LinkButton::setPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    // The base class knows nothing of the picture, so the repaint has to be asked for here.
    update();
}

void LinkButton::focusInEvent(QFocusEvent *event)
{
    // Focus that comes by a click or by the window's activation does not count as keyboard use.
    if (movedByKeyboard(event->reason()))
        noteKeyboardUse(*this);
    QAbstractButton::focusInEvent(event);
}

// Space clicks on its release, as a button does; Enter at once.
void LinkButton::keyPressEvent(QKeyEvent *event)
{
    noteKeyboardUse(*this);
    // A held Enter counts as handled though it clicks only once, so its repeats stop here; other
    // keys, Space among them, go on to the base class.
    if (!clickedByEnter(*this, *event))
        QAbstractButton::keyPressEvent(event);
}

void LinkButton::paintEvent(QPaintEvent *)
{
    // A null pixmap means the text is drawn, so setting one brings the text back. The focus mark
    // comes last, to lie on top of either.
    QPainter painter(this);
    if (m_pixmap.isNull())
        style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), text(),
                              QPalette::WindowText);
    else
        painter.drawPixmap(0, 0, m_pixmap);
    if (!hasFocus() || !keyboardUsedIn(*this))
        return;
    // Around a text; on a picture, inside its own border.
    const int inset = m_pixmap.isNull() ? 0 : PictureFocusInset;
    drawFocusMark(painter, shownRect(this).adjusted(inset, inset, -inset, -inset));
}
