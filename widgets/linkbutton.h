// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A text or a picture that acts like a link, as the main window's link lines
// and banner do: a click, Enter or Space activates it, and so does a screen
// reader's "press". Tab reaches it and it then shows a focus mark; a mouse
// click leaves the focus where it was, so a mouse user sees nothing new.
//
// It is a button that draws itself as a label rather than a QLabel: a QLabel
// that takes the focus lays its text out as a rich-text document as soon as
// it is polished, which loads the fonts before its window can be mapped
// (some 10 ms of the start). A button's text waits for its first paint.
class LinkButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit LinkButton(QWidget *parent);
    LinkButton(const QString &text, QWidget *parent);

    // Drawn at the top left, in place of the text.
    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};
