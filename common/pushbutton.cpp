// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/pushbutton.h"

#include "common/keys.h"

#include <QKeyEvent>

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (!clickedByEnter(*this, *event))
        QPushButton::keyPressEvent(event);
}
