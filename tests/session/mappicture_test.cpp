// Painting the map picture at 100 %.
#include "session/mappicture.h"

#include "support/pictures.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace karvel {
namespace {

using test::CountNonWhite;
using test::White;

// The dot: every pixel within 2 on both axes except the four corners.
bool inDot(int dx, int dy)
{
    return std::abs(dx) <= 2 && std::abs(dy) <= 2 && !(std::abs(dx) == 2 && std::abs(dy) == 2);
}

TEST(PaintMap, DotCentredOnItsPixel)
{
    MapLayout layout;
    layout.side = 525;
    layout.center = 262;
    layout.dots = {MapDot{0, 262, 262, OwnColour}};
    const QImage picture = PaintMap(layout);
    ASSERT_EQ(picture.size(), QSize(525, 525));
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            SCOPED_TRACE(testing::Message() << dx << "," << dy);
            EXPECT_EQ(picture.pixel(262 + dx, 262 + dy), inDot(dx, dy) ? qRgb(0, 128, 0) : White);
        }
    }
    EXPECT_EQ(CountNonWhite(picture), 21);
}

TEST(PaintMap, ColoursAndOverlapInListOrder)
{
    MapLayout layout;
    layout.side = 100;
    layout.dots = {
        MapDot{0, 10, 10, UnknownColour},
        MapDot{1, 10, 10, OtherColour}, // covers the one before it
        MapDot{2, 50, 50, UninhabitedColour},
        MapDot{3, 52, 50, UnknownColour},
    };
    const QImage picture = PaintMap(layout);
    EXPECT_EQ(picture.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(9, 11), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(49, 50), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(50, 50), qRgb(192, 192, 192));
    EXPECT_EQ(picture.pixel(54, 50), qRgb(192, 192, 192));
}

TEST(PaintMap, DotsClippedAtTheEdges)
{
    MapLayout layout;
    layout.side = 25;
    layout.dots = {MapDot{0, 0, 0, OtherColour},   MapDot{1, 24, 24, OtherColour},
                   MapDot{2, -2, 12, OtherColour}, MapDot{3, 12, 26, OtherColour},
                   MapDot{4, -3, 5, OtherColour},  MapDot{5, 2147483647, -2147483647 - 1, OtherColour}};
    const QImage picture = PaintMap(layout);
    // Corners: 3 x 3 minus the one corner pixel; at x -2 the three middle
    // rows reach column 0; at y 26 the top row reaches y 24 with 3 pixels;
    // at x -3 nothing reaches in.
    EXPECT_EQ(CountNonWhite(picture), 8 + 8 + 3 + 3);
    EXPECT_EQ(picture.pixel(0, 10), White);
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(0, 12), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(13, 24), qRgb(255, 0, 0));
}

TEST(PaintMap, LargePictureIsTheDotsPaintedOneAfterAnother)
{
    // A dot on every second row, so that whatever rows a large picture is
    // split into, dots stand across each split; later dots cover earlier.
    const std::int32_t side = 1001;
    const MapColour colours[] = {OwnColour, OtherColour, UnknownColour, UninhabitedColour};
    MapLayout layout;
    layout.side = side;
    for (std::int32_t y = -1; y <= side; y += 2)
        layout.dots.push_back(MapDot{0, (y * 37) % (side + 4) - 2, y, colours[(y + 1) / 2 % 4]});
    QImage expected(side, side, QImage::Format_RGB32);
    expected.fill(Qt::white);
    for (const MapDot& dot : layout.dots) {
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = dot.x + dx;
                const int y = dot.y + dy;
                if (inDot(dx, dy) && x >= 0 && x < side && y >= 0 && y < side)
                    expected.setPixel(x, y, qRgb(dot.colour.red, dot.colour.green, dot.colour.blue));
            }
        }
    }
    EXPECT_EQ(PaintMap(layout), expected);
}

TEST(PaintMap, SideThatCannotBeDrawnGivesAnEmptyWhitePicture)
{
    for (const std::optional<std::int32_t> side :
         {std::optional<std::int32_t>{}, std::optional<std::int32_t>{0}, std::optional<std::int32_t>{-10},
          std::optional<std::int32_t>{8193}}) {
        MapLayout layout;
        layout.side = side;
        layout.dots = {MapDot{0, 12, 12, OtherColour}};
        const QImage picture = PaintMap(layout);
        EXPECT_EQ(picture.size(), QSize(25, 25));
        EXPECT_EQ(CountNonWhite(picture), 0);
    }
}

} // namespace
} // namespace karvel
