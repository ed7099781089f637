// The spatial index agrees with a walk over every dot: what lies in a part
// of the map (in list order), the nearest dot, and dots that stand apart.
#include "core/map/mapindex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace karvel {
namespace {

constexpr int Side = 525;

/// Dots all over the picture and a little beyond it, some on one pixel.
MapLayout randomLayout(unsigned seed, int count)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> place(-40, Side + 40);
    MapLayout layout;
    layout.side = Side;
    for (int i = 0; i < count; ++i) {
        MapDot dot{static_cast<std::uint32_t>(i), place(random), place(random), OtherColour};
        if (i % 17 == 0 && i > 0) {
            dot.x = layout.dots.back().x;
            dot.y = layout.dots.back().y;
        }
        layout.dots.push_back(dot);
    }
    return layout;
}

/// What the index holds: dots no further than a cell (16 pixels) outside the picture.
bool indexed(const MapDot& dot)
{
    return dot.x >= -16 && dot.y >= -16 && dot.x < Side + 16 && dot.y < Side + 16;
}

TEST(MapIndex, DotsInAPartOfTheMapInListOrder)
{
    for (const int count : {0, 1, 300, 20000}) {
        const MapLayout layout = randomLayout(static_cast<unsigned>(count), count);
        const MapIndex index(layout, Side);
        std::mt19937 random(3);
        std::uniform_real_distribution<double> at(-60, Side + 60);
        for (int query = 0; query < 200; ++query) {
            double left = at(random), top = at(random);
            // Small and large parts, and the whole map.
            const double width = query % 3 == 0 ? 600 : std::fabs(at(random)) / 8;
            const double height = query % 3 == 0 ? 600 : std::fabs(at(random)) / 8;
            if (query == 0)
                left = top = -100;
            std::vector<std::uint32_t> expected;
            for (std::size_t i = 0; i < layout.dots.size(); ++i) {
                const MapDot& dot = layout.dots[i];
                if (indexed(dot) && dot.x >= left && dot.x <= left + width && dot.y >= top && dot.y <= top + height)
                    expected.push_back(static_cast<std::uint32_t>(i));
            }
            std::vector<std::uint32_t> found{12345}; // appended after what is there
            index.dotsIn(left, top, left + width, top + height, found);
            ASSERT_EQ(found.front(), 12345u);
            found.erase(found.begin());
            ASSERT_EQ(found, expected) << count << " dots, query " << query;
        }
    }
}

TEST(MapIndex, NearestDotAsAWalkFindsIt)
{
    const MapLayout layout = randomLayout(7, 3000);
    const MapIndex index(layout, Side);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> at(-20, Side + 20);
    for (int query = 0; query < 2000; ++query) {
        const MapPointF point{at(random), at(random)};
        const double radius = query % 2 ? 3.5 : 12;
        std::optional<std::size_t> expected;
        double best = radius * radius;
        for (std::size_t i = 0; i < layout.dots.size(); ++i) {
            const MapDot& dot = layout.dots[i];
            const double dx = dot.x + 0.5 - point.x, dy = dot.y + 0.5 - point.y;
            const double distance = dx * dx + dy * dy;
            if (indexed(dot) && distance <= best) {
                expected = i;
                best = distance;
            }
        }
        ASSERT_EQ(index.nearest(point, radius), expected) << point.x << "," << point.y;
    }
    // On a pixel that two dots share, the later one.
    const MapDot& shared = layout.dots[17];
    EXPECT_EQ(index.nearest(MapPointF{shared.x + 0.5, shared.y + 0.5}, 0), 17u);
    EXPECT_EQ(index.nearest(MapPointF{0, 0}, -1), std::nullopt);
}

TEST(MapIndex, DotsThatStandApart)
{
    MapLayout layout;
    layout.side = Side;
    layout.dots = {
        MapDot{0, 100, 100, OwnColour},                                 // 8 from the next
        MapDot{1, 108, 100, OwnColour}, MapDot{2, 300, 300, OwnColour}, // alone
        MapDot{3, 400, 400, OwnColour},                                 // covered by the next, on its pixel
        MapDot{4, 400, 400, OwnColour},
    };
    const MapIndex index(layout, Side);
    EXPECT_FALSE(index.standsApart(0, 10));
    EXPECT_TRUE(index.standsApart(0, 8));   // exactly 8 apart counts as apart
    EXPECT_TRUE(index.standsApart(2, 140)); // 141 from dot 3
    EXPECT_FALSE(index.standsApart(2, 142));
    EXPECT_FALSE(index.standsApart(3, 5));
    EXPECT_TRUE(index.standsApart(4, 5));
    EXPECT_FALSE(index.standsApart(99, 5));
}

} // namespace
} // namespace karvel
