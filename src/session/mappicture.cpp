#include "session/mappicture.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace karvel {

namespace {

constexpr int EmptySide = 25;

// The dot: a 5 by 5 square without its four corners, centred on the pixel.
// Each entry gives, for a row offset from the centre, how far the dot reaches
// left and right.
constexpr int DotRadius = 2;
constexpr int DotReach[2 * DotRadius + 1] = {1, 2, 2, 2, 1};

QImage plainPicture(int side, MapColour background = {255, 255, 255})
{
    QImage picture(side, side, QImage::Format_RGB32);
    picture.fill(QColor(background.red, background.green, background.blue));
    return picture;
}

QRgb rgbOf(const MapColour& colour)
{
    return qRgb(colour.red, colour.green, colour.blue);
}

/// Paints the rows of a dot in [firstRow, endRow).
void paintDot(uchar* pixels, qsizetype bytesPerLine, std::int64_t side, std::int64_t firstRow, std::int64_t endRow,
              const MapDot& dot, MapColour dotColour)
{
    const QRgb colour = rgbOf(dotColour);
    for (int dy = -DotRadius; dy <= DotRadius; ++dy) {
        const std::int64_t row = std::int64_t{dot.y} + dy;
        if (row < firstRow || row >= endRow)
            continue;
        const int reach = DotReach[dy + DotRadius];
        const std::int64_t first = std::max<std::int64_t>(0, std::int64_t{dot.x} - reach);
        const std::int64_t last = std::min<std::int64_t>(side - 1, std::int64_t{dot.x} + reach);
        if (first > last)
            continue;
        auto* line = reinterpret_cast<QRgb*>(pixels + row * bytesPerLine);
        std::fill(line + first, line + last + 1, colour);
    }
}

/// A picture of the given side on the background, with the dots that
/// paintDots paints into the rows [first, end) of the pixels. A large
/// picture is filled and painted in bands of rows, side by side: a dot
/// paints in each band only its own rows, so the bands give the picture
/// that one pass gives.
QImage paintedPicture(
    int side, MapColour background,
    const std::function<void(uchar* pixels, qsizetype bytesPerLine, std::int64_t first, std::int64_t end)>& paintDots)
{
    QImage picture(side, side, QImage::Format_RGB32);
    uchar* const pixels = picture.bits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    const QRgb fill = rgbOf(background);
    auto paintBand = [&](std::int64_t first, std::int64_t end) {
        for (std::int64_t row = first; row < end; ++row) {
            auto* line = reinterpret_cast<QRgb*>(pixels + row * bytesPerLine);
            std::fill(line, line + side, fill);
        }
        paintDots(pixels, bytesPerLine, first, end);
    };
    constexpr int RowsForBands = 512;
    const int bands = side < RowsForBands ? 1 : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    std::vector<std::future<void>> others;
    for (int band = 1; band < bands; ++band)
        others.push_back(std::async(std::launch::async, paintBand, std::int64_t{side} * band / bands,
                                    std::int64_t{side} * (band + 1) / bands));
    paintBand(0, side / bands);
    for (std::future<void>& other : others)
        other.get();
    return picture;
}

} // namespace

QImage PaintMap(const MapLayout& layout)
{
    if (!layout.side || *layout.side < 1 || *layout.side > MaxMapSide)
        return plainPicture(EmptySide);
    const std::int64_t side = *layout.side;
    return paintedPicture(*layout.side, {255, 255, 255},
                          [&](uchar* pixels, qsizetype bytesPerLine, std::int64_t first, std::int64_t end) {
                              for (const MapDot& dot : layout.dots)
                                  paintDot(pixels, bytesPerLine, side, first, end, dot, dot.colour);
                          });
}

QImage PaintMap(const MapLayout& layout, const DotColouring& colouring)
{
    const MapColour background = colouring.palette.background;
    if (!layout.side || *layout.side < 1 || *layout.side > MaxMapSide)
        return plainPicture(EmptySide, background);
    if (colouring.dots.size() != layout.dots.size())
        return plainPicture(*layout.side, background);
    const std::int64_t side = *layout.side;
    return paintedPicture(*layout.side, background,
                          [&](uchar* pixels, qsizetype bytesPerLine, std::int64_t first, std::int64_t end) {
                              for (std::size_t i = 0; i < layout.dots.size(); ++i)
                                  paintDot(pixels, bytesPerLine, side, first, end, layout.dots[i], colouring.dots[i]);
                          });
}

} // namespace karvel
