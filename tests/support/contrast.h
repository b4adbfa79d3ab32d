// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <vector>

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of
// two colours (1 to 21).
double luminance(QRgb colour);
double contrast(QRgb a, QRgb b);

// The contrast of a text with its background among pixels, as a screen
// shows them: the background is the colour most of them have, the text the
// pixel that stands out from it most. No text at all reads as 1:1, none of
// the pixels as 0.
double textContrast(const std::vector<QRgb> &pixels);

// Every pixel of image, for textContrast.
std::vector<QRgb> pixelsOf(const QImage &image);
