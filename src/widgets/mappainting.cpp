/*
 * Draws the dots of a zoomed map straight into the pixels of an image. PaintZoomedDots takes the
 * shape of one dot from DotShape, asks the index for the dots near the area and fills each dot's
 * rows, clipped to the image, in the order the index gave them.
 */
#include "widgets/mappainting.h"

#include "core/map/mapview.h"

#include <algorithm>
#include <cmath>

namespace karvel {

std::vector<DotRow> DotShape(int side)
{
    std::vector<DotRow> rows;
    const double radius = side / 2.0;
    for (int row = 0; row < side; ++row) {
        const double dy = row + 0.5 - radius;
        DotRow span{side, 0};
        for (int column = 0; column < side; ++column) {
            const double dx = column + 0.5 - radius;
            // A pixel belongs to the dot when its centre lies in the circle; the tiny addition
            // keeps centres right on the edge despite rounding. For side 5 the top row has dy -2,
            // so dx -1 to 1 pass (5 <= 6.25) and dx -2 fails (8): first 1, count 3.
            if (dx * dx + dy * dy <= radius * radius + 1e-9) {
                span.first = std::min(span.first, column);
                ++span.count;
            }
        }
        if (span.count == 0)
            span.first = 0;
        rows.push_back(span);
    }
    return rows;
}

void PaintZoomedDots(QImage& target, const QRect& area, double zoom, const MapLayout& layout, const MapIndex& index,
                     const DotColouring* colouring)
{
    // Colours are looked up by the layout's dot number, so a colouring of another length is
    // dropped and the dots keep their own colours.
    if (colouring && colouring->dots.size() != layout.dots.size())
        colouring = nullptr;
    const MapColour background = colouring ? colouring->palette.background : MapColour{255, 255, 255};
    target.fill(QColor(background.red, background.green, background.blue));
    // Written this way round, the test also turns away a zoom that is not a number.
    if (area.isEmpty() || !(zoom > 0))
        return;
    const int side = DotSide(zoom);
    const std::vector<DotRow> shape = DotShape(side);
    const double half = side / 2.0;

    // The dots whose square reaches into the area: their centre lies within
    // half a dot of it.
    std::vector<std::uint32_t> dots;
    index.dotsIn((area.left() - half) / zoom - 0.5, (area.top() - half) / zoom - 0.5,
                 (area.right() + 1 + half) / zoom - 0.5, (area.bottom() + 1 + half) / zoom - 0.5, dots);

    uchar* const pixels = target.bits();
    const qsizetype bytesPerLine = target.bytesPerLine();
    const int width = std::min(target.width(), area.width());
    const int height = std::min(target.height(), area.height());
    for (const std::uint32_t i : dots) {
        const MapDot& dot = layout.dots[i];
        const MapColour& dotColour = colouring ? colouring->dots[i] : dot.colour;
        const QRgb colour = qRgb(dotColour.red, dotColour.green, dotColour.blue);
        // The dot's top-left pixel on the zoomed map: its centre less half a dot.
        const double left = std::floor((dot.x + 0.5) * zoom - half + 0.5) - area.left();
        const double top = std::floor((dot.y + 0.5) * zoom - half + 0.5) - area.top();
        for (int row = 0; row < side; ++row) {
            const double y = top + row;
            if (y < 0 || y >= height)
                continue;
            // Positions stay floating point until they are clipped, so the casts below see only
            // columns and rows inside the image.
            const double first = std::max(0.0, left + shape[static_cast<std::size_t>(row)].first);
            const double last = std::min<double>(width - 1,
                                                 left + shape[static_cast<std::size_t>(row)].first
                                                     + shape[static_cast<std::size_t>(row)].count - 1);
            if (first > last)
                continue;
            // Each pixel is written as a QRgb, so the target must have a 32-bit format such as the
            // Format_RGB32 that MapScene passes.
            auto* line = reinterpret_cast<QRgb*>(pixels + static_cast<qsizetype>(y) * bytesPerLine);
            std::fill(line + static_cast<qsizetype>(first), line + static_cast<qsizetype>(last) + 1, colour);
        }
    }
}

} // namespace karvel
