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
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // The focus mark shows to a keyboard user, as on the desktop the program
    // comes from: once the keyboard has moved the focus in the window, and
    // not on a button that a click gave the focus, which looks as it did.
    bool showsFocusMark() const;

private:
    bool m_focusByClick = false;
};
