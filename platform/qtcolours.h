// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seams/colourvalue.h"

#include <QColor>

// Colour values (0x00BBGGRR, as the controls hold them) to Qt's colours and back.

inline QColor toQColor(ColourValue colour)
{
    return QColor(int(colour & 0xFF), int(colour >> 8 & 0xFF), int(colour >> 16 & 0xFF));
}

inline ColourValue toColourValue(const QColor &colour)
{
    return ColourValue(colour.red()) | ColourValue(colour.green()) << 8 | ColourValue(colour.blue()) << 16;
}
