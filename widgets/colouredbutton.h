// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/pushbutton.h"

#include <QColor>

// A button drawn in its own background colour, exactly, with a raised
// Windows-style edge, and its caption wrapped over as many lines as it
// needs, in its own text colour: a theme's button text, made for the
// theme's button colour, can vanish on this one (white on yellow).
class ColouredButton : public PushButton
{
    Q_OBJECT
public:
    ColouredButton(const QString &caption, QColor background, QColor text, QWidget *parent);

    QColor background() const { return m_background; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QColor m_text;
};
