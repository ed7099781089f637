#pragma once
// Reading map pictures in tests.

#include <QImage>
#include <QRgb>

namespace karvel::test {

/// The map's background.
inline const QRgb White = qRgb(255, 255, 255);

/// How many pixels of the picture are not the background.
inline int CountNonWhite(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != White;
    return count;
}

} // namespace karvel::test
