// The map control at zooms other than 100 %: dots drawn afresh at the
// zoom's scale, what lies under the pointer, the tooltip, the names beside
// the dots, the overlays and the exposure that can be set back.
#include "widgets/maparea.h"

#include "core/map/mapview.h"
#include "session/reportsession.h"
#include "support/reportbuilder.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace karvel {
namespace {

const QRgb White = qRgb(255, 255, 255);

QString plain(const QString& toolTip)
{
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

/// A map of side 525 (centre 262) in a scroll area of 400 x 300.
class MapAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = new MapArea(&session);
        box.setWidget(area);
        box.resize(400, 300);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }

    void show(Report report)
    {
        report.MapSize = 100;
        session.setReport(std::move(report));
        area->showReport();
        QCoreApplication::processEvents();
    }

    /// The systems Home (ours, at the centre), Vega (another empire's) and
    /// Rigel (uninhabited), 20 report units (100 pixels) apart.
    Report threeSystems()
    {
        test::ReportBuilder builder;
        builder.race("Zorgs")
            .system(test::MakeSystem("Home", "Zorgs", "1000.00", "900.00", "800.00", "9.50"))
            .system(test::MapSystem("Vega", "<b>Klingons</b>", "20", "0"))
            .system(test::MapSystem("Rigel", "Uninhabited", "0", "20"));
        Report report = builder.build();
        // MakeSystem puts every system at 1.5, 2.5: Home goes to the centre.
        report.Systems[0].X = report.keep("0");
        report.Systems[0].Y = report.keep("0");
        return report;
    }

    /// The control's pixels as they are shown.
    QImage shown() { return area->grab().toImage(); }

    ReportSession session;
    QScrollArea box;
    MapArea* area = nullptr;
};

TEST_F(MapAreaTest, DotsAreDrawnAfreshAtTheZoomsScale)
{
    show(threeSystems());
    for (const double zoom : {0.5, 2.0, 3.0, 8.0}) {
        SCOPED_TRACE(zoom);
        area->setNamesShown(false);
        area->setZoom(zoom);
        EXPECT_EQ(area->size(), QSize(ZoomedSide(525, zoom), ZoomedSide(525, zoom)));
        const QImage picture = shown();
        const int side = DotSide(zoom);
        // Each dot is round and crisp: its own colour, on pure white.
        QSet<QRgb> colours;
        int painted = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                colours.insert(picture.pixel(x, y));
                painted += picture.pixel(x, y) != White;
            }
        }
        EXPECT_EQ(colours, (QSet<QRgb>{White, qRgb(0, 128, 0), qRgb(255, 0, 0), qRgb(0, 0, 255)}));
        EXPECT_GT(painted, 3 * side * side / 2);
        EXPECT_LE(painted, 3 * side * side);
        // Centred on the system's place at the zoom.
        const auto at = [&](double mapX, double mapY) {
            return picture.pixel(static_cast<int>(std::floor(mapX * zoom)), static_cast<int>(std::floor(mapY * zoom)));
        };
        EXPECT_EQ(at(262.5, 262.5), qRgb(0, 128, 0));
        EXPECT_EQ(at(362.5, 262.5), qRgb(255, 0, 0));
        EXPECT_EQ(at(262.5, 362.5), qRgb(0, 0, 255));
        EXPECT_EQ(at(262.5 + (side / 2.0 + 1) / zoom, 262.5), White);
    }
}

TEST_F(MapAreaTest, AtOneHundredPercentThePicturePixelForPixel)
{
    show(threeSystems());
    area->setZoom(4);
    area->setZoom(1);
    EXPECT_EQ(area->size(), QSize(525, 525));
    EXPECT_EQ(shown(), area->picture().convertToFormat(shown().format()));
    EXPECT_EQ(area->picture(), session.picture());
}

TEST_F(MapAreaTest, WhatLiesUnderThePointer)
{
    show(threeSystems());
    area->setZoom(4);
    const QPoint vega(363 * 4 - 2, 263 * 4 - 2);
    ASSERT_TRUE(area->dotAt(vega).has_value());
    EXPECT_EQ(session.layout().dots[*area->dotAt(vega)].system, 1u);
    // A few pixels beside the dot still find it; further off, nothing.
    const int reach = DotSide(4) / 2;
    EXPECT_TRUE(area->dotAt(vega + QPoint(reach + 2, 0)).has_value());
    EXPECT_FALSE(area->dotAt(vega + QPoint(reach + 6, 0)).has_value());
    EXPECT_FALSE(area->dotAt(QPoint(10, 10)).has_value());
    // A press at another zoom answers everywhere on the map.
    EXPECT_TRUE(area->pressAt(QPoint(10, 10)).answered);
    EXPECT_FALSE(area->pressAt(QPoint(10, 10)).dot.has_value());
    EXPECT_EQ(area->pressAt(vega).dot, area->dotAt(vega));
    EXPECT_FALSE(area->pressAt(QPoint(-1, 5)).answered);
    // At 100 % only painted pixels are answered.
    area->setZoom(1);
    EXPECT_FALSE(area->pressAt(QPoint(10, 10)).answered);
    EXPECT_TRUE(area->pressAt(QPoint(262, 262)).answered);
    EXPECT_EQ(area->pressAt(QPoint(262, 262)).dot, std::optional<std::size_t>(0));
}

TEST_F(MapAreaTest, ToolTipIsPlainTextWithWhatTheReportGives)
{
    show(threeSystems());
    area->setZoom(2);
    const QString home = area->toolTipAt(QPoint(525, 525));
    EXPECT_EQ(plain(home),
              QStringLiteral("Home\nOwner: Zorgs\nSize: 1000.00\nPopulation: 900.00\nIndustry: 800.00\n"
                             "Resources: 9.50"));
    // An owner that looks like markup shows its characters.
    const QString vega = area->toolTipAt(QPoint(725, 525));
    EXPECT_EQ(plain(vega), QStringLiteral("Vega\nOwner: <b>Klingons</b>"));
    EXPECT_FALSE(vega.contains(QStringLiteral("<b>")));
    EXPECT_EQ(area->toolTipAt(QPoint(20, 20)), QString());
}

TEST_F(MapAreaTest, NamesFromTwoHundredPercentForSystemsApart)
{
    test::ReportBuilder builder;
    builder.race("Zorgs");
    // A row of systems 10 report units (50 pixels) apart, and a pair 1 unit apart.
    for (int i = 0; i < 6; ++i)
        builder.system(test::MapSystem("Row" + std::to_string(i), "Zorgs", std::to_string(10 * i - 25), "0"));
    builder.system(test::MapSystem("PairA", "Krell", "0", "30"));
    builder.system(test::MapSystem("PairB", "Krell", "1", "30"));
    show(builder.build());
    box.resize(900, 700);
    QCoreApplication::processEvents();

    auto shownNames = [&] {
        QStringList names;
        for (const auto& [dot, box] : area->shownNames())
            names.append(
                QString::fromUtf8(std::string(session.report().Systems[session.layout().dots[dot].system].Name)));
        names.sort();
        return names;
    };
    area->setZoom(1);
    EXPECT_TRUE(shownNames().isEmpty());
    area->setZoom(2); // the row 100 pixels apart, the pair 10
    area->centreOn(MapPointF{262, 300});
    const auto names = area->shownNames();
    EXPECT_EQ(shownNames(),
              (QStringList{QStringLiteral("Row0"), QStringLiteral("Row1"), QStringLiteral("Row2"),
                           QStringLiteral("Row3"), QStringLiteral("Row4"), QStringLiteral("Row5")}));
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(names[i].second.intersects(names[j].second));
    // Drawn: the name's box is no longer white.
    const QImage picture = shown();
    const QRectF first = names.front().second;
    int inked = 0;
    for (int y = static_cast<int>(first.top()); y < first.bottom(); ++y)
        for (int x = static_cast<int>(first.left()); x < first.right(); ++x)
            inked += picture.pixel(x, y) != White;
    EXPECT_GT(inked, 10);
    area->setZoom(32); // the pair 160 pixels apart
    area->centreOn(MapPointF{265, 412});
    EXPECT_TRUE(shownNames().contains(QStringLiteral("PairA")));
    EXPECT_TRUE(shownNames().contains(QStringLiteral("PairB")));
    area->setNamesShown(false);
    EXPECT_TRUE(shownNames().isEmpty());
}

TEST_F(MapAreaTest, ANameThatDoesNotFitRightOfItsDotGoesLeftOfIt)
{
    // At 200 % the map is 1050 wide: the east edge's dots lie at 1025, the
    // west edge's at 25, each well apart from the others.
    const struct {
        const char* name;
        const char* x;
        const char* y;
        bool right;
    } cases[] = {
        {"Farthest Eastern Outpost", "50", "0", false},
        {"E", "50", "-40", true},
        {"Farthest Western Outpost", "-50", "0", true},
    };
    test::ReportBuilder builder;
    builder.race("Zorgs");
    for (const auto& c : cases)
        builder.system(test::MapSystem(c.name, "Zorgs", c.x, c.y));
    show(builder.build());
    area->setZoom(2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t system = static_cast<std::size_t>(&c - cases);
        const std::optional<std::size_t> dot = area->dotOfSystem(system);
        ASSERT_TRUE(dot.has_value());
        const MapPointF centre = MapToZoomed(area->dotCentre(*dot), 2);
        area->centreOn(area->dotCentre(*dot));
        QCoreApplication::processEvents();
        std::optional<QRectF> box;
        for (const auto& [shownDot, place] : area->shownNames()) {
            if (shownDot == *dot)
                box = place;
        }
        ASSERT_TRUE(box.has_value()) << "the name is shown";
        EXPECT_TRUE(QRectF(area->rect()).contains(*box)) << "never cut at the map's edge";
        if (c.right)
            EXPECT_GT(box->left(), centre.x);
        else
            EXPECT_LT(box->right(), centre.x);
    }
}

TEST_F(MapAreaTest, OverlaysAreDrawnAndALineHasItsToolTip)
{
    show(threeSystems());
    area->setZoom(2);
    MapOverlay ring;
    ring.system = 1;
    ring.colour = QColor(200, 0, 200);
    MapOverlay line;
    line.kind = MapOverlay::Kind::Line;
    line.system = 0;
    line.toSystem = 2;
    line.toolTip = QStringList{QStringLiteral("Home - Rigel: 20.00"), QStringLiteral("<i>Scout</i>: 2 turns")};
    area->setOverlays(QStringLiteral("test"), {ring, line});
    const QImage picture = shown();
    int ringPixels = 0;
    for (int y = 495; y < 555; ++y)
        for (int x = 695; x < 755; ++x)
            ringPixels += qRed(picture.pixel(x, y)) > 100 && qBlue(picture.pixel(x, y)) > 100
                && qGreen(picture.pixel(x, y)) < 100;
    EXPECT_GT(ringPixels, 20);
    // Half way along the line from Home to Rigel.
    EXPECT_EQ(plain(area->toolTipAt(QPoint(525, 625))), QStringLiteral("Home - Rigel: 20.00\n<i>Scout</i>: 2 turns"));
    EXPECT_EQ(area->overlays(QStringLiteral("test")).size(), 2u);
    // Overlays do not count for what lies under the pointer.
    EXPECT_FALSE(area->dotAt(QPoint(525, 625)).has_value());
    area->showReport();
    EXPECT_TRUE(area->overlays(QStringLiteral("test")).empty());
}

TEST_F(MapAreaTest, AnOverlayOutsideThePartPaintedReachesIntoItAsItDoes)
{
    // A ring and a mark whose centres lie just outside the part painted
    // still show their edge in it; overlays far from it change none of its
    // pixels.
    show(threeSystems());
    area->setZoom(1);
    const QRect part(200, 150, 80, 60);
    const QString layer = QStringLiteral("test");
    const QImage empty = area->renderArea(part);
    const auto near = [](MapOverlay::Kind kind, double x, double y) {
        MapOverlay overlay;
        overlay.kind = kind;
        overlay.at = MapPointF{x, y};
        overlay.radius = kind == MapOverlay::Kind::Ring ? 9.5 : 0;
        overlay.colour = QColor(200, 0, 200);
        return overlay;
    };
    for (const MapOverlay& overlay :
         {near(MapOverlay::Kind::Ring, 192.0, 180.0), near(MapOverlay::Kind::Ring, 240.0, 218.0),
          near(MapOverlay::Kind::Mark, 283.0, 170.0), near(MapOverlay::Kind::Mark, 240.0, 143.0)}) {
        area->setOverlays(layer, {overlay});
        EXPECT_NE(area->renderArea(part), empty) << overlay.at.x << "," << overlay.at.y;
    }
    std::vector<MapOverlay> some{near(MapOverlay::Kind::Ring, 192.0, 180.0)};
    area->setOverlays(layer, some);
    const QImage one = area->renderArea(part);
    for (int k = 0; k < 200; ++k)
        some.push_back(near(static_cast<MapOverlay::Kind>(k % 4 == 2 ? 3 : k % 4), 20.0 + k, 400.0 + k % 50));
    area->setOverlays(layer, some);
    EXPECT_EQ(area->renderArea(part), one);
}

TEST_F(MapAreaTest, ExposureSetBackAndZoomAroundThePointer)
{
    show(threeSystems());
    area->setZoom(8);
    area->centreOn(MapPointF{362.5, 262.5});
    QCoreApplication::processEvents();
    const MapExposure seen = area->exposure();
    EXPECT_EQ(seen.zoom, 8);
    EXPECT_NEAR(seen.centre.x, 362.5, 0.1);
    EXPECT_NEAR(seen.centre.y, 262.5, 0.1);
    area->zoomToFit();
    EXPECT_DOUBLE_EQ(area->zoom(), area->fitZoom());
    area->setExposure(seen);
    EXPECT_EQ(area->zoom(), 8);
    EXPECT_NEAR(area->centre().x, 362.5, 0.1);
    EXPECT_NEAR(area->centre().y, 262.5, 0.1);

    // Zooming around a point of the control keeps it where it is on the screen.
    const QPoint pointer(area->mapFrom(box.viewport(), QPoint(100, 80)));
    const MapPointF under = ZoomedToMap(pointer.x(), pointer.y(), area->zoom());
    area->zoomAround(3, pointer);
    QCoreApplication::processEvents();
    const QPoint after = area->mapFrom(box.viewport(), QPoint(100, 80));
    const MapPointF now = ZoomedToMap(after.x(), after.y(), area->zoom());
    EXPECT_NEAR(now.x, under.x, 1.0 / 3);
    EXPECT_NEAR(now.y, under.y, 1.0 / 3);
    // The limits.
    area->setZoom(1000);
    EXPECT_EQ(area->zoom(), LargestZoom);
    area->setZoom(0.0001);
    EXPECT_DOUBLE_EQ(area->zoom(), std::min(SmallestZoom, area->fitZoom()));
}

TEST_F(MapAreaTest, AMapThatCannotBeDrawnStaysEmptyAtEveryZoom)
{
    Report report = threeSystems();
    session.setReport(std::move(report)); // map size 0: a side of 25
    test::ReportBuilder builder;
    builder.race("Zorgs").system(test::MapSystem("Far", "Zorgs", "0", "0"));
    Report huge = builder.build();
    huge.MapSize = 5000; // wider than is drawn
    session.setReport(std::move(huge));
    area->showReport();
    area->setZoom(4);
    const QImage picture = shown();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ASSERT_EQ(picture.pixel(x, y), White);
    EXPECT_FALSE(area->dotAt(QPoint(50, 50)).has_value());
}

} // namespace
} // namespace karvel
