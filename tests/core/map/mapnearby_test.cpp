// The systems near a place, nearest first, the sector each lies in, and the
// nearest one in the direction of an arrow key.
#include "core/map/mapnearby.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace karvel {
namespace {

using test::MapSystem;
using test::ReportBuilder;

// Checks the search for nearby systems in two ways: against small tables with worked answers, and
// against a plain walk over some two thousand random places. Reports are built from coordinate
// texts, SystemPlaces is made from the report, and its answers are compared by system index.
// Offsets are target minus origin with y growing southward, so a negative dy points north. Ties
// are settled differently by the two searches: the list from nearest keeps list order, while
// nearestToward picks the later system.
TEST(CompassOf, EightSectorsNorthUp)
{
    // Each sector spans 45 degrees around its direction, so the border lies 22.5 degrees off it.
    // (3, -10) is about 16.7 degrees off north and stays N; (5, -10) is about 26.6 degrees off and
    // becomes NE. A zero offset has no direction at all.
    const struct {
        double dx, dy;
        std::optional<Compass> compass;
    } cases[] = {
        {0, -10, Compass::N},   {3, -10, Compass::N},    {-3, -10, Compass::N},  {5, -10, Compass::NE},
        {10, -10, Compass::NE}, {10, -4, Compass::E},    {10, 0, Compass::E},    {10, 4, Compass::E},
        {10, 10, Compass::SE},  {0, 10, Compass::S},     {-3, 10, Compass::S},   {-10, 10, Compass::SW},
        {-10, 0, Compass::W},   {-10, -10, Compass::NW}, {-5, -10, Compass::NW}, {-4, -10, Compass::N},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompassOf(c.dx, c.dy), c.compass) << c.dx << ", " << c.dy;
}

/// A report whose systems stand at the places given, named S0, S1, ...
Report reportAt(const std::vector<std::pair<std::string, std::string>>& places)
{
    ReportBuilder builder;
    builder.race("Zorgs");
    // Systems are added in the order of the places, so an index into places is also the system
    // index the tests expect back.
    for (std::size_t i = 0; i < places.size(); ++i)
        builder.system(MapSystem("S" + std::to_string(i), "Zorgs", places[i].first, places[i].second));
    return builder.build();
}

TEST(SystemPlaces, TheNearestSystemInTheDirectionOfEachArrow)
{
    // From S0 at (10, 10).
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> places;
        Heading heading;
        // An index into the row's places, or nothing when no system qualifies. In the cone edge
        // row, index 1 is offset by (3, -3), exactly 45 degrees, and at a distance of 4.24 it
        // beats index 2 at 10.
        std::optional<std::size_t> picked;
    } cases[] = {
        {"straight up", {{"10", "10"}, {"10", "4"}, {"10", "16"}}, Heading::North, 1},
        {"straight down", {{"10", "10"}, {"10", "4"}, {"10", "16"}}, Heading::South, 2},
        {"the nearer of two in the cone", {{"10", "10"}, {"13", "2"}, {"11", "7"}, {"20", "10"}}, Heading::North, 2},
        {"a nearer one outside the cone is passed by", {{"10", "10"}, {"12", "9"}, {"14", "4"}}, Heading::North, 2},
        {"on the cone's edge counts", {{"10", "10"}, {"13", "7"}, {"10", "0"}}, Heading::North, 1},
        {"on the edge, both arrows", {{"10", "10"}, {"13", "7"}, {"30", "10"}}, Heading::East, 1},
        {"a tie goes to the later", {{"10", "10"}, {"7", "9"}, {"7", "11"}, {"10", "13"}}, Heading::West, 2},
        {"a tie goes to the later, two in the cone",
         {{"10", "10"}, {"11", "6"}, {"9", "6"}, {"10", "2"}},
         Heading::North,
         2},
        {"none in the cone", {{"10", "10"}, {"10", "4"}, {"4", "10"}, {"10", "16"}}, Heading::East, std::nullopt},
        {"one at the same place is in no direction", {{"10", "10"}, {"10", "10"}}, Heading::North, std::nullopt},
        {"no place of its own is left out", {{"10", "10"}, {"x", "5"}, {"10", "-30"}}, Heading::North, 2},
        {"to the left, not the right", {{"10", "10"}, {"20", "10"}, {"0", "11"}}, Heading::West, 2},
    };
    for (const auto& c : cases) {
        const Report report = reportAt(c.places);
        const SystemPlaces places(report);
        // S0 is both the origin and the system left out. Its place is dereferenced unchecked, so
        // every row must begin with readable coordinates.
        const std::optional<NearbySystem> found = places.nearestToward(*places.place(0), c.heading, 0);
        EXPECT_EQ(found ? std::optional<std::size_t>(found->system) : std::nullopt, c.picked) << c.what;
    }
}

TEST(SystemPlaces, TheNearestFirstAsAWalkOfEverySystemFindsThem)
{
    // Places on a coarse grid, so that many stand equally far; some without
    // a place; one far off that stretches the cells.
    std::mt19937 random(27);
    // Dividing by 2 and by 4 below gives x from 0 to 30 in halves and y from 0 to 15 in quarters.
    // to_string writes such values exactly, so reading the texts back loses nothing.
    std::uniform_int_distribution<int> coordinate(0, 60);
    std::vector<std::pair<std::string, std::string>> texts;
    for (int i = 0; i < 2000; ++i)
        texts.emplace_back(std::to_string(coordinate(random) / 2.0), std::to_string(coordinate(random) / 4.0));
    texts[7] = {"?", "3"};
    texts[8] = {"5000", "-4000"};
    const Report report = reportAt(texts);
    const SystemPlaces places(report);
    // Only the system with the unreadable x is missing from the size. The others keep their index
    // in the report, which is why place(7) is the empty one.
    EXPECT_EQ(places.size(), texts.size() - 1);
    EXPECT_FALSE(places.place(7));

    // The reference answer: every distance measured from the texts, with no cells involved.
    auto walk = [&](ReportPoint from, std::optional<std::size_t> except) {
        std::vector<std::pair<double, std::size_t>> all;
        for (std::size_t i = 0; i < report.Systems.size(); ++i) {
            // System 7 must be skipped because std::stod throws on "?". An empty except equals no
            // index, so it would leave nothing else out.
            if (i == except || i == 7)
                continue;
            all.emplace_back(std::hypot(std::stod(texts[i].first) - from.x, std::stod(texts[i].second) - from.y), i);
        }
        // Pairs sort by distance first and index second, so equally far systems stay in list
        // order, as nearest is expected to return them.
        std::sort(all.begin(), all.end());
        return all;
    };
    for (const ReportPoint from : {ReportPoint{15, 7.5}, ReportPoint{0, 0}, ReportPoint{-100, 300},
                                   ReportPoint{31.3, 2.2}, ReportPoint{5000, -4000}}) {
        // One, some, and more than there are: of 2000 systems, 1998 remain without system 3 and
        // the one that has no place, so a count of 5000 returns them all.
        for (const std::size_t count : {std::size_t(1), std::size_t(50), std::size_t(5000)}) {
            const std::vector<NearbySystem> found = places.nearest(from, count, 3);
            const auto expected = walk(from, 3);
            ASSERT_EQ(found.size(), std::min(count, expected.size()));
            for (std::size_t i = 0; i < found.size(); ++i) {
                ASSERT_EQ(found[i].system, expected[i].second) << from.x << ", " << from.y << " #" << i;
                EXPECT_DOUBLE_EQ(found[i].distance, expected[i].first);
                EXPECT_DOUBLE_EQ(found[i].dx, std::stod(texts[found[i].system].first) - from.x);
            }
        }
        // Toward each arrow: the nearest in the cone, the later of ties.
        for (const Heading heading : {Heading::North, Heading::East, Heading::South, Heading::West}) {
            std::optional<std::size_t> best;
            double bestDistance = 0;
            for (const auto& [distance, system] : walk(from, 3)) {
                // The walk is ascending, so nothing after a greater distance can win. An equal
                // distance must not stop the loop, or the later of a tie would be missed.
                if (best && distance > bestDistance)
                    break;
                const double dx = std::stod(texts[system].first) - from.x;
                const double dy = std::stod(texts[system].second) - from.y;
                // The cone is judged by WithinHeading here too, so this loop checks the choice
                // among systems; the cone's edge is pinned by the fixed rows of the test before.
                if (WithinHeading(dx, dy, heading)) {
                    best = system; // the later of equally near ones, as they come in list order
                    bestDistance = distance;
                }
            }
            const std::optional<NearbySystem> found = places.nearestToward(from, heading, 3);
            EXPECT_EQ(found ? std::optional<std::size_t>(found->system) : std::nullopt, best)
                << from.x << ", " << from.y << " heading " << static_cast<int>(heading);
        }
    }
    EXPECT_TRUE(SystemPlaces().nearest(ReportPoint{}, 50).empty());

    // Places too far out to count a distance to stretch the cells beyond
    // any number; the others are still found, and they are not.
    const Report far = reportAt(
        {{"1e300", "-1e300"}, {"-1e300", "1e300"}, {"1", "2"}, {"4", "6"}, {"1.7e308", "0"}, {"-1.7e308", "5"}});
    const SystemPlaces stretched(far);
    const std::vector<NearbySystem> near = stretched.nearest(ReportPoint{1, 2}, 50);
    // Of the six, only S2 and S3 are returned. S2 lies on the point itself and counts at distance
    // 0, as no system is left out; S3 is offset by (3, 4), hence 5.
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].system, 2u);
    EXPECT_EQ(near[1].system, 3u);
    EXPECT_DOUBLE_EQ(near[1].distance, 5);
    // With S2 left out, S3 is the answer: its offset (3, 4) points more south than east.
    EXPECT_EQ(stretched.nearestToward(ReportPoint{1, 2}, Heading::South, 2)->system, 3u);
    EXPECT_FALSE(SystemPlaces().nearestToward(ReportPoint{}, Heading::North));
}

} // namespace
} // namespace karvel
