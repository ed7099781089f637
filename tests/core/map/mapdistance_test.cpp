// Distances between systems and the turns ships need for them.
#include "core/map/mapdistance.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

namespace karvel {
namespace {

TEST(SystemDistance, StraightLineInReportCoordinates)
{
    Report report;
    test::SetRecords(
        report,
        {test::MapSystem("Velka", "Vellani", "-12.50", "8.75"), test::MapSystem("Corva", "Belvik", "12.50", "-8.25"),
         test::MapSystem("Lost", "Unknown", "north", "0"), test::MapSystem("Far", "Unknown", "1e300", "1e300")});
    // The differences are 25 and -17, so the distance is the root of 625 + 289 = 914, about
    // 30.232.
    const std::optional<double> distance = SystemDistance(report.Systems[0], report.Systems[1]);
    ASSERT_TRUE(distance.has_value());
    EXPECT_EQ(DistanceText(*distance), "30.23");
    // Compared as exact doubles: swapping the systems only flips the signs of the differences,
    // which squaring removes.
    EXPECT_EQ(SystemDistance(report.Systems[1], report.Systems[0]), distance);
    EXPECT_EQ(DistanceText(*SystemDistance(report.Systems[0], report.Systems[0])), "0.00");
    EXPECT_FALSE(SystemDistance(report.Systems[0], report.Systems[2]).has_value());
    // 1e300 reads as a number, but its square is beyond a double's range; the answer must be no
    // distance, not infinity.
    EXPECT_FALSE(SystemDistance(report.Systems[0], report.Systems[3]).has_value());
}

TEST(DistanceText, TwoDecimalsWithAPoint)
{
    EXPECT_EQ(DistanceText(30.232), "30.23");
    EXPECT_EQ(DistanceText(29.996), "30.00");
    EXPECT_EQ(DistanceText(0.125), "0.12"); // the double nearest to 0.125 is exactly it: half to even
    EXPECT_EQ(DistanceText(1234567.891), "1234567.89");
}

TEST(TurnsNeeded, DistanceDividedBySpeedRoundedUp)
{
    // Distance and speed go in as report text. 29.00 at 0.29 and 0.90 at 0.3 divide evenly, yet
    // those decimals have no exact binary form, so a bare ceiling of the quotient risks one turn
    // too many. A zero, negative, blank or unreadable speed gives no answer, while a zero distance
    // needs 0 turns.
    static const struct {
        const char* distance;
        const char* speed;
        std::optional<double> turns;
    } cases[] = {
        {"30.23", "14.00", 3},         {"30.23", "42.00", 1},        {"30.00", "10.00", 3},
        {"30.01", "10.00", 4},         {"29.00", "0.29", 100},       {"0.90", "0.3", 3},
        {"0.00", "6.00", 0},           {"30.23", "0", std::nullopt}, {"30.23", "0.00", std::nullopt},
        {"30.23", "-5", std::nullopt}, {"30.23", "", std::nullopt},  {"30.23", "fast", std::nullopt},
        {"100.00", "1e-3", 100000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TurnsNeeded(c.distance, c.speed), c.turns) << c.distance << " at " << c.speed;
}

TEST(TurnsNeeded, OwnShipTypesOnlyInListOrder)
{
    Report report;
    // The race name decides which ship types count as own, so Belvik's Dart is left out below.
    report.RaceName = report.keep("Vellani");
    test::SetRecords(report,
                     {test::MakeShipType("Drake", "Vellani", "1", "1", "1", "1", "0", "3", "14.00"),
                      test::MakeShipType("Dart", "Belvik", "2", "0", "0", "0", "1"),
                      test::MakeShipType("Bastion", "Vellani", "2", "3", "3", "6", "0", "14", "6.00"),
                      test::MakeShipType("Base", "Vellani", "0", "0", "0", "9", "0", "9", "0.00")});
    const std::vector<ShipTypeTurns> turns = OwnShipTypeTurns(report, NameIndex(report), "30.23");
    ASSERT_EQ(turns.size(), 3u);
    // shipType is the place in the report's whole list, not among the own types, hence 0, 2 and 3.
    EXPECT_EQ(turns[0].shipType, 0u);
    EXPECT_EQ(TurnsText(turns[0].turns), "3 turns");
    EXPECT_EQ(turns[1].shipType, 2u);
    // 30.23 / 6.00 is 5.04, rounded up to 6.
    EXPECT_EQ(TurnsText(turns[1].turns), "6 turns");
    EXPECT_EQ(turns[2].shipType, 3u);
    // A type with speed 0 stays in the list, without a number of turns.
    EXPECT_EQ(TurnsText(turns[2].turns), "cannot move");
    EXPECT_EQ(TurnsText(1), "1 turn");
}

} // namespace
} // namespace karvel
