// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

// A push button that Enter presses as well as Space, as buttons do on the
// desktop the program comes from. QPushButton takes Enter only inside a
// dialog, and only as an auto-default button, which would also change how
// the style draws it.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
