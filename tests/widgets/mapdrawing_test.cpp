// The map area and DrawMap, with its errors.
#include "widgets/mapdrawing.h"

#include "core/error.h"
#include "widgets/maparea.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "support/pictures.h"
#include "support/reportbuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace karvel {
namespace {

using test::CountNonWhite;
using test::Draft;
using test::SetRecords;
using test::White;

// Checks the widget that shows a map picture and the drawing that fills it, mostly by reading back
// pixels grabbed from the widget. A report with a race name, a map size and systems whose
// coordinates are texts goes into DrawMap, which paints a square picture into the area, writes
// MapCenter into the report and returns a layout with the dots and a problem, if there was one.
// The expected numbers follow from 5 pixels per map unit plus 25 for the side, the centre being
// half of that with .5 going to the even neighbour: size 100 gives 525 and 262, size 150 gives 775
// and 388.
Draft<TSystem> makeSystem(std::string name, std::string owner, std::string x, std::string y)
{
    return test::MapSystem(std::move(name), std::move(owner), std::move(x), std::move(y));
}

// The 25 pixel square before a picture is also what DrawMap leaves for a map of size 0 or one it
// cannot draw. Setting a picture pins the widget to it, with minimum and maximum size both equal
// to the picture's.
TEST(MapArea, EmptyBeforeThePictureThenItsSize)
{
    MapArea area;
    EXPECT_EQ(area.size(), QSize(25, 25));
    EXPECT_FALSE(area.hasPicture());

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(White);
    picture.setPixel(3, 4, qRgb(1, 2, 3));
    area.setPicture(picture);
    EXPECT_EQ(area.size(), QSize(40, 30));
    EXPECT_EQ(area.minimumSize(), QSize(40, 30));
    EXPECT_EQ(area.maximumSize(), QSize(40, 30));
    const QImage shown = area.grab().toImage();
    // Must hold before the pixel reads, which count on one widget pixel for each picture pixel.
    ASSERT_EQ(shown.size(), QSize(40, 30));
    EXPECT_EQ(shown.pixel(3, 4), qRgb(1, 2, 3));
    EXPECT_EQ(shown.pixel(4, 4), White);
}

// Each press gives one signal with the button, x and y in that order; the Shift held during the
// second press makes no difference.
TEST(MapArea, AnyButtonRaisesMouseDown)
{
    MapArea area;
    QSignalSpy spy(&area, &MapArea::mouseDown);
    QTest::mousePress(&area, Qt::LeftButton, Qt::NoModifier, QPoint(3, 7));
    QTest::mousePress(&area, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 2));
    QTest::mousePress(&area, Qt::MiddleButton, Qt::NoModifier, QPoint(0, 0));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(spy[0][1].toInt(), 3);
    EXPECT_EQ(spy[0][2].toInt(), 7);
    EXPECT_EQ(spy[1][0].value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(spy[1][1].toInt(), 10);
    EXPECT_EQ(spy[1][2].toInt(), 2);
    EXPECT_EQ(spy[2][0].value<Qt::MouseButton>(), Qt::MiddleButton);
}

class DrawMapTest : public ::testing::Test {
protected:
    // Dots of systems owned by RaceName are green, so Zorgs stands for the player's own systems
    // and Krell for foreign, red ones. A test that needs another size sets MapSize again before it
    // draws.
    void SetUp() override
    {
        report.RaceName = "Zorgs";
        report.MapSize = 100;
    }
    QImage shown() { return area.grab().toImage(); }
    Report report;
    MapArea area;
};

TEST_F(DrawMapTest, DrawsEverySystemAndSetsTheCentre)
{
    SetRecords(report,
               {makeSystem("Home", "Zorgs", "0", "0"), makeSystem("Rim", "Uninhabited", "-12.5", "12.5"),
                makeSystem("Dark", "Unknown", "10", "-10"), makeSystem("Foe", "Krell", "40", "40")});
    const MapLayout layout = DrawMap(&area, report);
    EXPECT_EQ(report.MapCenter, 262);
    EXPECT_EQ(area.size(), QSize(525, 525));
    EXPECT_EQ(layout.dots.size(), 4u);
    EXPECT_FALSE(layout.problem.has_value());
    const QImage picture = shown();
    EXPECT_EQ(picture.pixel(262, 262), qRgb(0, 128, 0));
    // Rim lies 12.5 * 5 = 62.5 pixels from the centre on both axes: 199.5 becomes 200 and 324.5
    // becomes 324. A positive Y goes down the picture.
    EXPECT_EQ(picture.pixel(200, 324), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(312, 212), qRgb(192, 192, 192));
    EXPECT_EQ(picture.pixel(462, 462), qRgb(255, 0, 0));
    // A dot covers 21 pixels, so this sum holds only while no two dots overlap and nothing but
    // dots is painted.
    EXPECT_EQ(CountNonWhite(picture), 4 * 21);
    EXPECT_EQ(SystemAtPoint(report, layout, 200, 324), "Rim");
}

TEST_F(DrawMapTest, MapSize150)
{
    report.MapSize = 150;
    SetRecords(report, {makeSystem("Home", "Zorgs", "0.5", "-0.5")});
    DrawMap(&area, report);
    EXPECT_EQ(area.size(), QSize(775, 775));
    EXPECT_EQ(report.MapCenter, 388);
    // Half a unit is 2.5 pixels: 388 + 2.5 = 390.5 becomes 390, and 388 - 2.5 = 385.5 becomes 386.
    EXPECT_EQ(shown().pixel(390, 386), qRgb(0, 128, 0));
}

TEST_F(DrawMapTest, BadCoordinateIsNamedAfterTheRestIsDrawn)
{
    SetRecords(report,
               {makeSystem("A", "Krell", "0", "0"), makeSystem("B", "Krell", "1.5", "abc"),
                makeSystem("C", "Krell", "20", "20"), makeSystem("D", "Krell", "zz", "0")});
    const MapLayout layout = DrawMap(&area, report);
    ASSERT_TRUE(layout.problem.has_value());
    // B and D both fail, but the layout carries one problem, and it is that of the first bad
    // system in report order.
    EXPECT_EQ(layout.problem->subject(), "abc");
    EXPECT_EQ(layout.problem->subjectKind(), Error::Subject::ReportText);
    EXPECT_STREQ(layout.problem->what(), "'abc' is not a valid floating point value");
    EXPECT_EQ(report.MapCenter, 262);
    const QImage picture = shown();
    EXPECT_EQ(CountNonWhite(picture), 2 * 21);
    EXPECT_EQ(picture.pixel(262, 262), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(362, 362), qRgb(255, 0, 0));
    // B's valid X of 1.5 would put it at 269.5, so 270; white here shows that a system with one
    // bad coordinate gets no dot at all.
    EXPECT_EQ(picture.pixel(270, 262), White);
    EXPECT_EQ(layout.dots.size(), 2u);
}

// The text 1e10 parses as a number, but five times that is far beyond the 32-bit range. Only that
// system is dropped; B after it still gets its dot.
TEST_F(DrawMapTest, CoordinateBeyond32BitsIsAnInvalidOperation)
{
    SetRecords(report, {makeSystem("A", "Krell", "1e10", "0"), makeSystem("B", "Krell", "0", "0")});
    const MapLayout layout = DrawMap(&area, report);
    ASSERT_TRUE(layout.problem.has_value());
    EXPECT_STREQ(layout.problem->what(),
                 "Invalid floating point operation: the coordinate '1e10' lies too far out to be drawn");
    EXPECT_EQ(shown().pixel(262, 262), qRgb(255, 0, 0));
}

TEST_F(DrawMapTest, PictureTooLargeGivesOneErrorAndAnEmptyPicture)
{
    // The sizes cover a side over the limit (10025), one that no 32-bit integer holds, and a
    // negative one (-6 * 5 + 25 = -5). The size error replaces any coordinate error, so "bad" must
    // not turn up in the message.
    for (const double size : {2000.0, 1e12, -6.0}) {
        SCOPED_TRACE(size);
        report.MapSize = size;
        SetRecords(report, {makeSystem("A", "Krell", "0", "0"), makeSystem("B", "Krell", "bad", "0")});
        const MapLayout layout = DrawMap(&area, report);
        ASSERT_TRUE(layout.problem.has_value());
        const std::string message = layout.problem->what();
        EXPECT_NE(message.find("cannot be drawn"), std::string::npos) << message;
        EXPECT_EQ(message.find("bad"), std::string::npos) << message;
        EXPECT_EQ(area.size(), QSize(25, 25));
        EXPECT_EQ(CountNonWhite(shown()), 0);
    }
    report.MapSize = 2000;
    const MapLayout wide = DrawMap(&area, report);
    ASSERT_TRUE(wide.problem.has_value());
    EXPECT_STREQ(wide.problem->what(),
                 "The map of size 2000 cannot be drawn: its picture would be 10025 pixels wide, more than 8192");
}

TEST_F(DrawMapTest, SecondDrawingLeavesNoDotOfTheFirst)
{
    SetRecords(report, {makeSystem("Old", "Krell", "10", "10")});
    DrawMap(&area, report);
    EXPECT_EQ(shown().pixel(312, 312), qRgb(255, 0, 0));

    report.MapSize = 120; // 625 pixels, centre 312
    SetRecords(report, {makeSystem("New", "Zorgs", "-10", "-10")});
    const MapLayout layout = DrawMap(&area, report);
    const QImage picture = shown();
    EXPECT_EQ(picture.size(), QSize(625, 625));
    EXPECT_EQ(picture.pixel(262, 262), qRgb(0, 128, 0));
    // Old stood 50 pixels from the centre, which is 362 with the new centre of 312. The pixel and
    // the lookup below must both come up empty there.
    EXPECT_EQ(picture.pixel(362, 362), White);
    EXPECT_EQ(CountNonWhite(picture), 21);
    EXPECT_EQ(SystemAtPoint(report, layout, 362, 362), "");
}

TEST_F(DrawMapTest, EmptyMapSizeZero)
{
    report.MapSize = 0;
    SetRecords(report, {makeSystem("Mid", "Zorgs", "0", "0")});
    DrawMap(&area, report);
    EXPECT_EQ(area.size(), QSize(25, 25));
    EXPECT_EQ(report.MapCenter, 12);
    EXPECT_EQ(shown().pixel(12, 12), qRgb(0, 128, 0));
}

// Size 1600 gives a side of 8025, just under the limit of 8192. The lowest coordinate, -800.75, is
// 4003.75 pixels from the centre of 4012, so even the outermost dots have their middle inside the
// picture.
TEST(DrawMapLarge, HundredThousandSystemsEachGetADot)
{
    Report report;
    report.RaceName = "Zorgs";
    report.MapSize = 1600;
    report.Systems.reserve(100000);
    for (int i = 0; i < 100000; ++i)
        test::Append(report,
                     makeSystem("S" + std::to_string(i), i % 2 ? "Zorgs" : "Krell",
                                std::to_string(i % 1600 - 800) + ".25", std::to_string(i / 100 % 1600 - 800) + ".75"));
    MapArea area;
    const MapLayout layout = DrawMap(&area, report);
    EXPECT_EQ(layout.dots.size(), 100000u);
    EXPECT_FALSE(layout.problem.has_value());
}

} // namespace
} // namespace karvel
