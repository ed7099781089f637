// Placing names beside their dots: never two overlapping, never over a dot,
// the first free place of right, left, above and below, or none.
#include "core/map/maplabels.h"

#include <gtest/gtest.h>

#include <random>

namespace karvel {
namespace {

LabelBox dotBox(double x, double y, double side = 7)
{
    return LabelBox{x - side / 2, y - side / 2, x + side / 2, y + side / 2};
}

TEST(PlaceLabels, FirstFreePlaceOrNone)
{
    // Dot 0 alone; dot 1 has a dot right of it; dot 2 has dots on all four sides.
    const std::vector<LabelBox> dots{dotBox(100, 100), dotBox(100, 300), dotBox(140, 300), dotBox(400, 300),
                                     dotBox(440, 300), dotBox(360, 300), dotBox(400, 288), dotBox(400, 312)};
    const std::vector<LabelCandidate> names{
        {0, 100, 100, 50, 14, 5},
        {1, 100, 300, 50, 14, 5},
        {2, 400, 300, 50, 14, 5},
    };
    const std::vector<PlacedLabel> placed = PlaceLabels(names, dots);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].dot, 0u);
    EXPECT_DOUBLE_EQ(placed[0].box.left, 105); // right of its dot
    EXPECT_DOUBLE_EQ(placed[0].box.top, 93);
    EXPECT_DOUBLE_EQ(placed[0].box.right, 155);
    EXPECT_EQ(placed[1].dot, 1u);
    EXPECT_DOUBLE_EQ(placed[1].box.right, 95); // left of its dot
}

TEST(PlaceLabels, NoTwoOverlapAndNoneCoversADot)
{
    std::mt19937 random(9);
    std::uniform_real_distribution<double> at(0, 600);
    std::uniform_real_distribution<double> width(20, 90);
    std::vector<LabelCandidate> names;
    std::vector<LabelBox> dots;
    for (std::size_t i = 0; i < 400; ++i) {
        const double x = at(random), y = at(random);
        names.push_back(LabelCandidate{i, x, y, width(random), 14, 6});
        dots.push_back(dotBox(x, y));
    }
    const std::vector<PlacedLabel> placed = PlaceLabels(names, dots);
    EXPECT_GT(placed.size(), 50u);
    EXPECT_LT(placed.size(), names.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            ASSERT_FALSE(placed[i].box.overlaps(placed[j].box)) << placed[i].dot << " and " << placed[j].dot;
        for (const LabelBox& dot : dots)
            ASSERT_FALSE(placed[i].box.overlaps(dot)) << placed[i].dot;
    }
    // The first name has the whole map to choose from: it gets its first place.
    EXPECT_EQ(placed.front().dot, 0u);
}

TEST(PlaceLabels, ANameNeverRunsOverTheMapsEdge)
{
    // Names 50 wide and 14 high, 5 from their dots, on maps of the width
    // and height given.
    enum class Place { Right, Left, Above, Below, None };
    static const struct {
        const char* what;
        double x, y;
        double width, height;
        Place place;
    } cases[] = {
        {"room on every side", 150, 100, 300, 200, Place::Right},
        {"at the right edge", 290, 100, 300, 200, Place::Left},
        {"a name's width from the right edge", 245, 100, 300, 200, Place::Right},
        {"just short of it", 246, 100, 300, 200, Place::Left},
        {"at the right edge, near the top", 290, 10, 300, 200, Place::Left},
        {"at the right edge, too near the top", 290, 3, 300, 200, Place::None},
        {"a map too narrow on both sides", 40, 100, 80, 200, Place::Above},
        {"the top corner of a narrow map", 40, 3, 80, 200, Place::Below},
        {"no room anywhere", 40, 10, 80, 20, Place::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const LabelBox bounds{0, 0, c.width, c.height};
        const std::vector<PlacedLabel> placed = PlaceLabels({{0, c.x, c.y, 50, 14, 5}}, {}, bounds);
        if (c.place == Place::None) {
            EXPECT_TRUE(placed.empty());
            continue;
        }
        ASSERT_EQ(placed.size(), 1u);
        const LabelBox& box = placed[0].box;
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.top, 0);
        EXPECT_LE(box.right, c.width);
        EXPECT_LE(box.bottom, c.height);
        switch (c.place) {
        case Place::Right:
            EXPECT_DOUBLE_EQ(box.left, c.x + 5);
            break;
        case Place::Left:
            EXPECT_DOUBLE_EQ(box.right, c.x - 5);
            break;
        case Place::Above:
            EXPECT_DOUBLE_EQ(box.bottom, c.y - 5);
            break;
        case Place::Below:
            EXPECT_DOUBLE_EQ(box.top, c.y + 5);
            break;
        case Place::None:
            break;
        }
    }
    // Without bounds a name may run anywhere.
    EXPECT_DOUBLE_EQ(PlaceLabels({{0, 290, 100, 50, 14, 5}}, {}).at(0).box.left, 295);
}

TEST(PlaceLabels, BoxesThatOnlyTouchDoNotOverlap)
{
    EXPECT_FALSE((LabelBox{0, 0, 10, 10}.overlaps(LabelBox{10, 0, 20, 10})));
    EXPECT_TRUE((LabelBox{0, 0, 10, 10}.overlaps(LabelBox{9.5, 9.5, 20, 10})));
    // A box of no finite size is never placed.
    const std::vector<LabelCandidate> names{{0, 1e300, 1e300, 1e300, 14, 5}};
    EXPECT_TRUE(PlaceLabels(names, {}).empty());
}

} // namespace
} // namespace karvel
