// Map maths: picture side, centre, coordinate scaling, colours, hit test.
#include "core/map/starmap.h"

#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace karvel {
namespace {

using test::Draft;
using test::SetRecords;

// Checks the path from a report's coordinate texts to coloured dots on the picture, and from a
// pixel back to a system's name. MapSide and MapCenterFor fix the picture, MapCoord turns a text
// into a pixel by scaling by five and adding the centre, and LayoutMap puts these together with
// DotColour into one dot per system that converts. NearCoord and SystemAtPoint then answer what
// lies near a pixel. Failed conversions are expected to yield an empty value and a problem text.
Draft<TSystem> makeSystem(std::string name, std::string owner, std::string x, std::string y)
{
    return test::MapSystem(std::move(name), std::move(owner), std::move(x), std::move(y));
}

TEST(MapSide, FiveTimesTheWholeSizePlus25)
{
    // The size is cut toward zero before it is scaled: 100.9 counts as 100 and gives 525, and -0.9
    // counts as 0 and gives 25. The centre is half the side with halves going to the even number:
    // 262.5 becomes 262, 387.5 becomes 388 and -2.5 becomes -2.
    static const struct {
        double size;
        std::int32_t side;
        std::int32_t center;
    } cases[] = {
        {100.0, 525, 262}, {100.9, 525, 262}, {150.0, 775, 388}, {0.0, 25, 12},   {0.99, 25, 12}, {-0.9, 25, 12},
        {1.0, 30, 15},     {3.0, 40, 20},     {-5.0, 0, 0},      {-7.0, -10, -5}, {-6.0, -5, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const auto side = MapSide(c.size);
        ASSERT_TRUE(side.has_value());
        EXPECT_EQ(*side, c.side);
        EXPECT_EQ(MapCenterFor(*side), c.center);
    }
}

TEST(MapSide, NoneWhenItDoesNotFit32Bits)
{
    // 5 x 429496724 + 25 = 2147483645 fits; one more unit does not.
    EXPECT_EQ(MapSide(429496724.0), std::optional<std::int32_t>(2147483645));
    // 5 x 429496725 + 25 = 2147483650, three more than the largest 32-bit number.
    EXPECT_FALSE(MapSide(429496725.0).has_value());
    EXPECT_FALSE(MapSide(1e300).has_value());
    EXPECT_FALSE(MapSide(-1e300).has_value());
    EXPECT_FALSE(MapSide(std::numeric_limits<double>::infinity()).has_value());
    // NaN compares false with any bound, so a range check has to be written in a way that still
    // turns it down.
    EXPECT_FALSE(MapSide(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(MapCoord, NearestIntegerHalfToEvenPlusCentre)
{
    // The text is multiplied by five and rounded, halves to even: "0.5" gives 2.5 and then 2,
    // "1.5" gives 7.5 and then 8, "12.1" gives 60.5 and then 60. With the centre of 262, "0.5"
    // ends at pixel 264. Spaces around the number, a plus sign, an exponent and a missing digit on
    // one side of the point are all accepted.
    static const struct {
        const char* text;
        std::int32_t scaled; // before the centre is added
    } cases[] = {
        {"0", 0},      {"0.5", 2},     {"1.5", 8},     {"2.5", 12},    {"12.5", 62},  {"-12.5", -62},
        {"-0.5", -2},  {"-1.5", -8},   {"0.1", 0},     {"0.3", 2},     {"0.7", 4},    {"12.3", 62},
        {"12.1", 60},  {"-0.3", -2},   {"0.29", 1},    {"0.31", 2},    {"1e1", 50},   {"2.5E-1", 1},
        {" 7 ", 35},   {"+4", 20},     {".5", 2},      {"5.", 25},     {"0.0001", 0}, {"-0", 0},
        {"1e-300", 0}, {"99.99", 500}, {"99.98", 500}, {"99.97", 500}, {"99.9", 500}, {"99.7", 498},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MapCoordResult result = MapCoord(c.text, 262);
        ASSERT_TRUE(result.pixel.has_value());
        EXPECT_EQ(*result.pixel, c.scaled + 262);
        EXPECT_TRUE(result.problem.empty());
    }
}

TEST(MapCoord, TextThatIsNoNumber)
{
    // The whole text has to be one decimal number. Spaces may surround it but not split it, a
    // comma is no decimal point, and hexadecimal, "inf" and "nan" are refused, although C's strtod
    // would take them.
    for (const char* text : {"", " ", "abc", "1,5", "1.2.3", "e5", "1e", "--1", "0x10", "inf", "nan", "1 2"}) {
        SCOPED_TRACE(text);
        const MapCoordResult result = MapCoord(text, 262);
        EXPECT_FALSE(result.pixel.has_value());
        // The problem is the bare template: the '%s' is still in it, and the text it concerns is
        // not filled in at this stage.
        EXPECT_EQ(result.problem, "'%s' is not a valid floating point value");
    }
}

TEST(MapCoord, PixelBeyond32BitsIsAnInvalidOperation)
{
    // 5 x 429496729.4 = 2147483647 is the largest pixel without a centre.
    EXPECT_EQ(MapCoord("429496729.4", 0).pixel, std::optional<std::int32_t>(2147483647));
    // The lower bound is one further out than the upper: 5 x -429496729.6 = -2147483648 is still a
    // 32-bit number.
    EXPECT_EQ(MapCoord("-429496729.6", 0).pixel, std::optional<std::int32_t>(-2147483648));
    // The first pair scales to 2147483647, which fits by itself, and fails only when the centre of
    // 1 is added. The sum has to be checked as well as the scaled value.
    for (const auto& [text, center] :
         {std::pair{"429496729.4", 1}, std::pair{"429496729.8", 0}, std::pair{"-429496729.8", 0},
          std::pair{"1e300", 262}, std::pair{"-1e20", 262}}) {
        SCOPED_TRACE(text);
        const MapCoordResult result = MapCoord(text, center);
        EXPECT_FALSE(result.pixel.has_value());
        EXPECT_EQ(result.problem, "Invalid floating point operation: the coordinate '%s' lies too far out to be drawn");
    }
}

TEST(NearCoord, BothBoundsCount)
{
    // "10" lies at pixel 50 + 262 = 312.
    EXPECT_TRUE(NearCoord("10", 312, 262));
    EXPECT_TRUE(NearCoord("10", 307, 262));
    EXPECT_TRUE(NearCoord("10", 317, 262));
    EXPECT_FALSE(NearCoord("10", 306, 262));
    EXPECT_FALSE(NearCoord("10", 318, 262));
    // A text without a pixel is near nothing, whether it is no number or lies too far out; neither
    // case is an error here.
    EXPECT_FALSE(NearCoord("ten", 312, 262));
    EXPECT_FALSE(NearCoord("1e300", 312, 262));
}

TEST(DotColour, TestedInOrder)
{
    Report report;
    report.RaceName = "Zorgs";
    static const struct {
        const char* owner;
        MapColour colour;
    } cases[] = {
        {"Zorgs", OwnColour},   {"Unknown", UnknownColour}, {"Uninhabited", UninhabitedColour}, {"Krell", OtherColour},
        {"zorgs", OtherColour}, {"unknown", OtherColour},   {"UNINHABITED", OtherColour},       {"", OtherColour},
    };
    // Each pass appends one more system to the same report, and only the one just appended is
    // asked about. Names are compared with case, so "zorgs" is not the player's own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        EXPECT_EQ(DotColour(report, test::Append(report, makeSystem("A", c.owner, "0", "0"))), c.colour);
    }

    // The reporting race's own name wins over the two placeholder words.
    report.RaceName = "Unknown";
    // Were the placeholder words tested first, a race called "Unknown" would see its own systems
    // in the colour for unknown ones.
    EXPECT_EQ(DotColour(report, test::Append(report, makeSystem("A", "Unknown", "0", "0"))), OwnColour);
    report.RaceName = "Uninhabited";
    EXPECT_EQ(DotColour(report, test::Append(report, makeSystem("A", "Uninhabited", "0", "0"))), OwnColour);
    // An empty race name makes every ownerless system the player's own.
    report.RaceName = "";
    EXPECT_EQ(DotColour(report, test::Append(report, makeSystem("A", "", "0", "0"))), OwnColour);
}

TEST(LayoutMap, OneDotPerConvertedSystemAndTheFirstError)
{
    Report report;
    report.RaceName = "Zorgs";
    report.MapSize = 100;
    // Bad fails on y alone and Worse on both axes. Either way the system gets no dot, and the
    // layout goes on with the next one.
    SetRecords(report,
               {
                   makeSystem("Home", "Zorgs", "0", "0"),
                   makeSystem("Bad", "Krell", "1", "x1"),
                   makeSystem("Far", "Krell", "1000", "-1000"), // off the picture, still a dot
                   makeSystem("Worse", "Krell", "y2", "y3"),
                   makeSystem("Last", "Unknown", "-12.5", "12.5"),
               });
    const MapLayout layout = LayoutMap(report);
    ASSERT_EQ(layout.side, std::optional<std::int32_t>(525));
    EXPECT_EQ(layout.center, 262);
    ASSERT_EQ(layout.dots.size(), 3u);
    EXPECT_EQ(layout.dots[0].system, 0u);
    EXPECT_EQ(layout.dots[0].x, 262);
    EXPECT_EQ(layout.dots[0].y, 262);
    EXPECT_EQ(layout.dots[0].colour, OwnColour);
    // A dot carries the system's index in the report, which differs from the dot's own index once
    // a system has been left out: the second dot is system 2.
    EXPECT_EQ(layout.dots[1].system, 2u);
    // 5 x 1000 + 262 = 5262 and 5 x -1000 + 262 = -4738. Dots are not clipped to the side of 525.
    EXPECT_EQ(layout.dots[1].x, 5262);
    EXPECT_EQ(layout.dots[1].y, -4738);
    EXPECT_EQ(layout.dots[2].system, 4u);
    // -12.5 scales to -62.5, which rounds to -62 and lands at 200; 12.5 rounds to 62 and lands at
    // 324.
    EXPECT_EQ(layout.dots[2].x, 200);
    EXPECT_EQ(layout.dots[2].y, 324);
    EXPECT_EQ(layout.dots[2].colour, UnknownColour);
    ASSERT_TRUE(layout.problem.has_value());
    EXPECT_EQ(layout.problem->messageTemplate(), "'%s' is not a valid floating point value");
    // Only the first problem in list order is kept, so the subject is Bad's "x1" and nothing from
    // Worse.
    EXPECT_EQ(layout.problem->subject(), "x1");
    EXPECT_EQ(layout.problem->subjectKind(), Error::Subject::ReportText);
}

TEST(LayoutMap, InPartsAsInOnePass)
{
    // Long enough to be laid out in parts: every dot in list order and the
    // first problem in list order, also when a later part has one of its own.
    for (const std::size_t firstBad : {std::size_t{3}, std::size_t{9000}, std::size_t{20000}}) {
        SCOPED_TRACE(firstBad);
        Report report;
        report.RaceName = "Zorgs";
        report.MapSize = 100;
        for (std::size_t i = 0; i < 20000; ++i) {
            // An index of 20000 is past the last system, so in that round 15000 is the only bad
            // one. In the other two rounds there are two bad ones, and the earlier must be
            // reported.
            const bool bad = i == firstBad || i == 15000;
            test::Append(report,
                         makeSystem("S" + std::to_string(i), i % 3 ? "Krell" : "Zorgs", std::to_string(i % 97) + ".5",
                                    bad ? "y" + std::to_string(i) : "-3"));
        }
        const MapLayout once = LayoutMap(report);
        // The second argument asks for the work in parts. It may change how the layout is made but
        // nothing in the result, so every field is compared with the single pass.
        const MapLayout parts = LayoutMap(report, 4);
        ASSERT_EQ(parts.dots.size(), once.dots.size());
        for (std::size_t i = 0; i < once.dots.size(); ++i) {
            ASSERT_EQ(parts.dots[i].system, once.dots[i].system) << i;
            ASSERT_EQ(parts.dots[i].x, once.dots[i].x) << i;
            ASSERT_EQ(parts.dots[i].y, once.dots[i].y) << i;
            ASSERT_EQ(parts.dots[i].colour, once.dots[i].colour) << i;
        }
        ASSERT_TRUE(parts.problem.has_value());
        EXPECT_EQ(parts.problem->subject(), once.problem->subject());
        // The subjects expected in the three rounds are "y3", "y9000" and "y15000".
        EXPECT_EQ(parts.problem->subject(), "y" + std::to_string(std::min<std::size_t>(firstBad, 15000)));
        EXPECT_EQ(parts.side, once.side);
        EXPECT_EQ(parts.center, once.center);
    }
}

TEST(LayoutMap, XIsConvertedBeforeY)
{
    Report report;
    report.MapSize = 10;
    // Both texts are bad, in different ways, so the message shows which axis was converted first.
    SetRecords(report, {makeSystem("A", "Krell", "1e300", "bad")});
    const MapLayout layout = LayoutMap(report);
    EXPECT_TRUE(layout.dots.empty());
    ASSERT_TRUE(layout.problem.has_value());
    // Unlike the bare template, what() has the coordinate filled in.
    EXPECT_STREQ(layout.problem->what(),
                 "Invalid floating point operation: the coordinate '1e300' lies too far out to be drawn");
}

TEST(LayoutMap, NoSideGivesCentreZero)
{
    Report report;
    // 1e12 is a valid size but its side does not fit 32 bits. The dots are still made, placed
    // around a centre of 0: 5 x 1 = 5 and 5 x 2 = 10.
    report.MapSize = 1e12;
    SetRecords(report, {makeSystem("A", "Krell", "1", "2")});
    const MapLayout layout = LayoutMap(report);
    EXPECT_FALSE(layout.side.has_value());
    EXPECT_EQ(layout.center, 0);
    ASSERT_EQ(layout.dots.size(), 1u);
    EXPECT_EQ(layout.dots[0].x, 5);
    EXPECT_EQ(layout.dots[0].y, 10);
}

class SystemAtPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.RaceName = "Zorgs";
        report.MapSize = 100; // centre 262
    }
    // The layout is made anew on each call, so a test may change or reorder the report's systems
    // between calls. A kept layout would hold indices and pixels of the old list.
    std::string at(std::int32_t x, std::int32_t y) { return SystemAtPoint(report, LayoutMap(report), x, y); }
    Report report;
};

TEST_F(SystemAtPointTest, WithinFivePixelsOnBothAxes)
{
    SetRecords(report, {makeSystem("Alpha", "Zorgs", "10", "-10")}); // pixel 312, 212
    // The area is a square and not a circle: (5, 5) is about 7.07 pixels away and still counts,
    // while (6, 0) is nearer and does not.
    static const struct {
        int dx, dy;
        bool found;
    } cases[] = {
        {0, 0, true},   {5, 5, true},  {-5, -5, true}, {5, -5, true}, {-5, 5, true}, {6, 0, false},
        {-6, 0, false}, {0, 6, false}, {0, -6, false}, {6, 6, false}, {5, 6, false}, {-6, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        EXPECT_EQ(at(312 + c.dx, 212 + c.dy), c.found ? "Alpha" : "");
    }
}

TEST_F(SystemAtPointTest, LastSystemInListOrderWins)
{
    SetRecords(report,
               {
                   makeSystem("First", "Krell", "10", "10"),  // pixel 312, 312
                   makeSystem("Second", "Krell", "11", "11"), // pixel 317, 317
                   makeSystem("Elsewhere", "Krell", "30", "30"),
               });
    // Second lies exactly 5 pixels away on both axes and wins over First, which is right under the
    // point. List order decides, not distance.
    EXPECT_EQ(at(312, 312), "Second");
    EXPECT_EQ(at(317, 317), "Second");
    // Here Second is 10 pixels away, so only First is near.
    EXPECT_EQ(at(307, 307), "First");
    EXPECT_EQ(at(412, 412), "Elsewhere");
    EXPECT_EQ(at(100, 100), "");

    // The names move with the systems, so First now comes after Second and wins wherever both are
    // near. At 322 First is 10 pixels away, which leaves Second.
    std::swap(report.Systems[0], report.Systems[1]);
    EXPECT_EQ(at(312, 312), "First");
    EXPECT_EQ(at(317, 317), "First");
    EXPECT_EQ(at(322, 322), "Second");
}

TEST_F(SystemAtPointTest, SystemWithoutAPixelIsNeverNear)
{
    SetRecords(report,
               {
                   makeSystem("Good", "Krell", "0", "0"),
                   makeSystem("NoX", "Krell", "zero", "0"),
                   makeSystem("Huge", "Krell", "1e300", "0"),
               });
    // The two systems without a pixel come later in the list and must not hide Good.
    EXPECT_EQ(at(262, 262), "Good");
    // Pixel 0 is asked for because a failed conversion taken as 0 would show up there.
    EXPECT_EQ(at(0, 0), "");
}

TEST_F(SystemAtPointTest, EmptyReportFindsNothing)
{
    EXPECT_EQ(at(262, 262), "");
    // An empty report with a default layout must be answered too, with the same empty name.
    EXPECT_EQ(SystemAtPoint(Report{}, MapLayout{}, 12, 12), "");
}

} // namespace
} // namespace karvel
