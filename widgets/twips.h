// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Window layouts are given in twips; 15 twips make one device-independent
// pixel, so Qt's high-DPI scaling sizes the windows as the layouts intend.
constexpr int pixelsFromTwips(int value)
{
    return value / 15;
}

constexpr QRect rectFromTwips(int left, int top, int width, int height)
{
    return {pixelsFromTwips(left), pixelsFromTwips(top), pixelsFromTwips(width), pixelsFromTwips(height)};
}

constexpr QRect rectFromTwips(const QRect &place)
{
    return rectFromTwips(place.x(), place.y(), place.width(), place.height());
}
