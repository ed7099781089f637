// What a ship type reaches in a number of turns from one or more systems.
#include "core/map/mapreach.h"

#include "core/map/mapdistance.h"
#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace karvel {
namespace {

using test::MapSystem;
using test::ReportBuilder;

// Checks which systems a ship of a given speed reaches within a number of turns, and from which
// centre. A report is built and laid out first, since SystemsInReach takes both the report and its
// layout, with the centres given as system indices. A small report has distances that can be
// worked out by hand; a large random one is compared with a plain loop over every dot and every
// centre. Results are expected in list order, without the centres themselves.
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

    // Speed 10 for 2 turns reaches 20. Edge at exactly 20 is in, Beyond at about 20.008 is out,
    // and Home is not listed as reached from itself.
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
    // Far comes last because results follow the report's order, not the distance: Near and Edge
    // precede it in the list. At 15 from Out it takes 2 turns, since one covers only 10.
    EXPECT_EQ(fromBoth[2].system, 4u);
    EXPECT_EQ(fromBoth[2].from, 5u);
    EXPECT_DOUBLE_EQ(fromBoth[2].distance, 15);
    EXPECT_EQ(fromBoth[2].turns, 2);

    // More turns reach further; a ship that cannot move reaches nothing.
    EXPECT_EQ(SystemsInReach(report, layout, {0}, "10", 4).size(), 4u);
    EXPECT_TRUE(SystemsInReach(report, layout, {0}, "0", 20).empty());
    // A speed that is no number is treated like a speed of 0: an empty result, not an error.
    EXPECT_TRUE(SystemsInReach(report, layout, {0}, "-", 20).empty());
    EXPECT_EQ(ReachDistance("2.5", 4), std::optional<double>(10));
    EXPECT_FALSE(ReachDistance("0", 4));
}

TEST(SystemsInReach, ManySystemsGiveWhatEveryCentreMeasuredOneByOneGives)
{
    // Far more systems than the reach takes at a time, with ties: systems
    // on a centre's place, centres on one place, and systems halfway
    // between two centres.
    std::mt19937 random(26);
    std::uniform_int_distribution<int> coordinate(0, 200000);
    ReportBuilder builder;
    builder.race("Zorgs");
    std::vector<std::size_t> centres;
    std::vector<std::pair<double, double>> places;
    // Adding 100 before dropping the first digit keeps a leading zero in the fraction: 12305
    // becomes "123" and "05", so "123.05" and not "123.5".
    auto text = [](int hundredths) {
        const std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
        return std::to_string(hundredths / 100) + "." + fraction;
    };
    auto add = [&](int x, int y, bool own) {
        const std::string name = "S" + std::to_string(places.size());
        builder.system(MapSystem(name, own ? "Zorgs" : "Klingons", text(x), text(y)));
        // The size is taken before the place is appended, so it is the index of the system just
        // added.
        if (own)
            centres.push_back(places.size());
        // Dividing the whole number by 100.0 gives the double nearest to the written decimal. The
        // exact comparisons at the end rely on places and texts meaning the same number.
        places.emplace_back(x / 100.0, y / 100.0);
    };
    for (int i = 0; i < 30000; ++i) {
        const int x = coordinate(random), y = coordinate(random);
        add(x, y, i % 97 == 0);
        // The extra systems share one place or lie on a line: a foreign one and a centre at (x,
        // y), a centre 20 to the right, and a foreign one 10 from both. For i = 0 the first system
        // is a centre too, so two centres stand on one place.
        if (i % 997 == 0) {
            add(x, y, false);
            add(x, y, true);
            add(x + 2000, y, true);
            add(x + 1000, y, false);
        }
    }
    Report report = builder.build();
    report.MapSize = 2000;
    const MapLayout layout = LayoutMap(report);
    // Each system must have its dot, as the reference loop below goes over the dots and would
    // silently miss any that were dropped.
    ASSERT_EQ(layout.dots.size(), places.size());

    for (const auto& [speed, turns] : {std::pair{"10.5", 3}, std::pair{"72.40", 20}}) {
        // The small margin makes this only a rough cut: a distance just above speed times turns
        // still goes on to TurnsNeeded, which decides.
        const double most = std::stod(speed) * turns + 0.01;
        std::vector<ReachedSystem> expected;
        for (const MapDot& dot : layout.dots) {
            if (std::find(centres.begin(), centres.end(), dot.system) != centres.end())
                continue;
            std::optional<std::pair<std::size_t, double>> best;
            for (const std::size_t c : centres) {
                const double d = std::hypot(places[dot.system].first - places[c].first,
                                            places[dot.system].second - places[c].second);
                // Strictly less, so the first centre in the list keeps a tie. S1 shares its place
                // with the centres S0 and S2 and is expected from S0.
                if (!best || d < best->second)
                    best = std::pair{c, d};
            }
            if (!best || best->second > most)
                continue;
            // Turns are worked out from the distance as text, not from the raw double, so the
            // text's form of the distance decides at the limit.
            const std::optional<double> needed = TurnsNeeded(DistanceText(best->second), speed);
            if (needed && *needed <= turns)
                expected.push_back({dot.system, best->first, best->second, *needed});
        }
        const std::vector<ReachedSystem> reached = SystemsInReach(report, layout, centres, speed, turns);
        ASSERT_EQ(reached.size(), expected.size()) << speed;
        // Guards against a comparison that passes because hardly anything was in reach.
        ASSERT_GT(reached.size(), 100u);
        for (std::size_t i = 0; i < reached.size(); ++i) {
            EXPECT_EQ(reached[i].system, expected[i].system) << i;
            EXPECT_EQ(reached[i].from, expected[i].from) << i;
            // Exact equality on doubles is meant: the search must come to the very distance this
            // loop measures, not one close to it.
            EXPECT_EQ(reached[i].distance, expected[i].distance) << i;
            EXPECT_EQ(reached[i].turns, expected[i].turns) << i;
        }
    }
}

} // namespace
} // namespace karvel
