/*
 * Paints a map layout into a square picture by writing pixels straight into its memory. Both
 * PaintMap() overloads check the side, fill the background and let paintDot() clip and draw each
 * dot in order, so a later dot covers an earlier one where they overlap.
 */
#include "session/mappicture.h"

#include <algorithm>
#include <cstdint>

namespace karvel {

namespace {

constexpr int EmptySide = 25;

// The dot: a 5 by 5 square without its four corners, centred on the pixel.
// Each entry gives, for a row offset from the centre, how far the dot reaches
// left and right.
constexpr int DotRadius = 2;
// Reaches of 1 and 2 make rows of 3 and 5 pixels: 3 + 5 + 5 + 5 + 3, or 21 in all.
constexpr int DotReach[2 * DotRadius + 1] = {1, 2, 2, 2, 1};

QImage plainPicture(int side, MapColour background = {255, 255, 255})
{
    // paintDot() writes whole QRgb values, so the format must keep 32 bits per pixel.
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(QColor(background.red, background.green, background.blue));
    return picture;
}

QRgb rgbOf(const MapColour& colour)
{
    return qRgb(colour.red, colour.green, colour.blue);
}

void paintDot(uchar* pixels, qsizetype bytesPerLine, std::int64_t side, const MapDot& dot, MapColour dotColour)
{
    const QRgb colour = rgbOf(dotColour);
    for (int dy = -DotRadius; dy <= DotRadius; ++dy) {
        // Worked out in 64 bits, so a position near the limits of int cannot overflow before it is
        // clipped.
        const std::int64_t row = std::int64_t{dot.y} + dy;
        if (row < 0 || row >= side)
            continue;
        const int reach = DotReach[dy + DotRadius];
        // At x = 0 a reach of 2 is cut to columns 0 to 2. At x = -5 first is 0 and last is -3, so
        // nothing is drawn.
        const std::int64_t first = std::max<std::int64_t>(0, std::int64_t{dot.x} - reach);
        const std::int64_t last = std::min<std::int64_t>(side - 1, std::int64_t{dot.x} + reach);
        if (first > last)
            continue;
        auto* line = reinterpret_cast<QRgb*>(pixels + row * bytesPerLine);
        std::fill(line + first, line + last + 1, colour);
    }
}

} // namespace

QImage PaintMap(const MapLayout& layout)
{
    if (!layout.side || *layout.side < 1 || *layout.side > MaxMapSide)
        return plainPicture(EmptySide);
    QImage picture = plainPicture(*layout.side);
    uchar* const pixels = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    for (const MapDot& dot : layout.dots)
        paintDot(pixels, bytesPerLine, *layout.side, dot, dot.colour);
    return picture;
}

QImage PaintMap(const MapLayout& layout, const DotColouring& colouring)
{
    const MapColour background = colouring.palette.background;
    if (!layout.side || *layout.side < 1 || *layout.side > MaxMapSide)
        return plainPicture(EmptySide, background);
    QImage picture = plainPicture(*layout.side, background);
    // Colours belong to dots by index, so unequal counts leave the bare background.
    if (colouring.dots.size() != layout.dots.size())
        return picture;
    uchar* const pixels = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    for (std::size_t i = 0; i < layout.dots.size(); ++i)
        paintDot(pixels, bytesPerLine, *layout.side, layout.dots[i], colouring.dots[i]);
    return picture;
}

} // namespace karvel
