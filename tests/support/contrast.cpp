// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/contrast.h"

#include <algorithm>
#include <cmath>
#include <map>

double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double first = luminance(a), second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

double textContrast(const std::vector<QRgb> &pixels)
{
    if (pixels.empty())
        return 0;
    std::map<QRgb, int> counts;
    for (QRgb pixel : pixels)
        ++counts[pixel & 0xffffff];
    const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
    double strongest = 1;
    for (const auto &[pixel, count] : counts)
        strongest = std::max(strongest, contrast(pixel, background));
    return strongest;
}

std::vector<QRgb> pixelsOf(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> pixels;
    pixels.reserve(size_t(rgb.width()) * size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            pixels.push_back(rgb.pixel(x, y));
    return pixels;
}
