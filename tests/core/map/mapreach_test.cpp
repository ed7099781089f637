// What a ship type reaches in a number of turns from one or more systems.
#include "core/map/mapreach.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace karvel {
namespace {

using test::MapSystem;
using test::ReportBuilder;

TEST(SystemsInReach, WithinTheTurnsFromTheNearestCentre)
{
    Report report = ReportBuilder()
                        .race("Zorgs")
                        .system(MapSystem("Home", "Zorgs", "0", "0"))
                        .system(MapSystem("Near", "Klingons", "3", "4"))        // 5 from Home
                        .system(MapSystem("Edge", "Uninhabited", "12", "16"))   // 20 from Home: 2 turns
                        .system(MapSystem("Beyond", "Klingons", "12", "16.01")) // just over 20
                        .system(MapSystem("Far", "Unknown", "0", "-35"))        // 35 from Home, 15 from Out
                        .system(MapSystem("Out", "Zorgs", "0", "-50"))
                        .build();
    report.MapSize = 200;
    const MapLayout layout = LayoutMap(report);

    const std::vector<ReachedSystem> fromHome = SystemsInReach(report, layout, {0}, "10", 2);
    ASSERT_EQ(fromHome.size(), 2u);
    EXPECT_EQ(fromHome[0].system, 1u);
    EXPECT_DOUBLE_EQ(fromHome[0].distance, 5);
    EXPECT_EQ(fromHome[0].turns, 1);
    EXPECT_EQ(fromHome[1].system, 2u);
    EXPECT_DOUBLE_EQ(fromHome[1].distance, std::hypot(12, 16));
    EXPECT_EQ(fromHome[1].turns, 2);

    // From both own systems: Far from Out, nearer than from Home.
    const std::vector<ReachedSystem> fromBoth = SystemsInReach(report, layout, {0, 5}, "10", 2);
    ASSERT_EQ(fromBoth.size(), 3u);
    EXPECT_EQ(fromBoth[2].system, 4u);
    EXPECT_EQ(fromBoth[2].from, 5u);
    EXPECT_DOUBLE_EQ(fromBoth[2].distance, 15);
    EXPECT_EQ(fromBoth[2].turns, 2);

    // More turns reach further; a ship that cannot move reaches nothing.
    EXPECT_EQ(SystemsInReach(report, layout, {0}, "10", 4).size(), 4u);
    EXPECT_TRUE(SystemsInReach(report, layout, {0}, "0", 20).empty());
    EXPECT_TRUE(SystemsInReach(report, layout, {0}, "-", 20).empty());
    EXPECT_EQ(ReachDistance("2.5", 4), std::optional<double>(10));
    EXPECT_FALSE(ReachDistance("0", 4));
}

} // namespace
} // namespace karvel
