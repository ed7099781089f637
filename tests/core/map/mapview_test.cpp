// The zoom maths: steps and limits, the zoom's text, map points and points
// of the zoomed map, and the scroll position that keeps a point in place.
#include "core/map/mapview.h"

#include <gtest/gtest.h>

#include <cmath>

namespace karvel {
namespace {

TEST(Zoom, StepsUpAndDownBetweenTheLimits)
{
    double zoom = 1;
    std::vector<double> up;
    while (zoom < LargestZoom) {
        zoom = ZoomInStep(zoom);
        up.push_back(zoom);
    }
    EXPECT_EQ(up, (std::vector<double>{2, 4, 8, 16, 32, 64}));
    EXPECT_EQ(ZoomInStep(64), 64);

    const double fit = 0.4;
    std::vector<double> down;
    for (zoom = 1; zoom > SmallestZoom;) {
        zoom = ZoomOutStep(zoom, fit);
        down.push_back(zoom);
    }
    EXPECT_EQ(down, (std::vector<double>{0.5, 0.25, 0.125}));
    // A fit smaller than an eighth is the smallest zoom; steps between
    // steps go to the next one.
    EXPECT_DOUBLE_EQ(ZoomOutStep(0.125, 0.05), 0.05);
    EXPECT_DOUBLE_EQ(ZoomOutStep(0.05, 0.05), 0.05);
    EXPECT_EQ(ZoomInStep(0.3125), 0.5);
    EXPECT_EQ(ZoomOutStep(3, 1), 2);
    EXPECT_EQ(ZoomInStep(3), 4);
    // The wheel's zooms near a step take it.
    EXPECT_EQ(SnappedZoom(1.02, 0.03), 1);
    EXPECT_EQ(SnappedZoom(3.95, 0.03), 4);
    EXPECT_EQ(SnappedZoom(1.1, 0.03), 1.1);
}

TEST(Zoom, ClampedToWhatCanBeShown)
{
    static const struct {
        double zoom, fit, clamped;
    } cases[] = {
        {0.01, 0.5, 0.125}, {0.01, 0.05, 0.05}, {100, 0.5, 64}, {3, 0.5, 3}, {NAN, 0.5, 1}, {INFINITY, 0.5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampZoom(c.zoom, c.fit), c.clamped) << c.zoom << " with fit " << c.fit;
}

TEST(Zoom, FitTheWholeMapInThePane)
{
    EXPECT_DOUBLE_EQ(FitZoom(2560, 1000, 800), 800.0 / 2560);
    EXPECT_DOUBLE_EQ(FitZoom(525, 300, 1050), 300.0 / 525);
    EXPECT_EQ(FitZoom(0, 300, 300), 1);
    EXPECT_EQ(FitZoom(525, 0, 300), 1);
}

TEST(Zoom, Text)
{
    static const struct {
        double zoom;
        const char* text;
    } cases[] = {
        {1, "100 %"},       {4, "400 %"},        {64, "6400 %"},    {0.125, "12.5 %"}, {0.5, "50 %"},
        {0.3125, "31.3 %"}, {1.0 / 3, "33.3 %"}, {2.8284, "283 %"}, {0.999, "99.9 %"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoomText(c.zoom), c.text) << c.zoom;
}

TEST(Zoom, MapPointsAndZoomedPointsAtSeveralZooms)
{
    for (const double zoom : {0.125, 0.3125, 1.0, 2.0, 8.0, 64.0}) {
        SCOPED_TRACE(zoom);
        const MapPointF point{262.5, 1023.25};
        const MapPointF zoomed = MapToZoomed(point, zoom);
        EXPECT_DOUBLE_EQ(zoomed.x, 262.5 * zoom);
        EXPECT_DOUBLE_EQ(zoomed.y, 1023.25 * zoom);
        const MapPointF back = ZoomedToMap(zoomed.x, zoomed.y, zoom);
        EXPECT_DOUBLE_EQ(back.x, point.x);
        EXPECT_DOUBLE_EQ(back.y, point.y);
    }
    // At 100 % a pixel of the control is the pixel of the picture.
    EXPECT_EQ(ZoomedToMap(17, 40, 1), (MapPointF{17, 40}));
    EXPECT_EQ(ZoomedSide(2560, 1), 2560);
    EXPECT_EQ(ZoomedSide(2560, 8), 20480);
    EXPECT_EQ(ZoomedSide(2560, 0.3125), 800);
    EXPECT_EQ(ZoomedSide(25, 0.01), 1);
}

TEST(Zoom, ThePointUnderThePointerStaysPut)
{
    // A map of 2560 pixels in a pane of 1000 x 800: the pointer rests at a
    // point of the pane; zooming keeps the map point under it there.
    const int side = 2560;
    const int pane = 1000;
    const double zooms[] = {1, 2, 8, 64, 1.5, 0.5, 1};
    for (const double pointer : {0.0, 137.0, 500.0, 999.0}) {
        double zoom = 1;
        int scroll = 700;
        for (const double next : zooms) {
            SCOPED_TRACE(testing::Message() << "pointer " << pointer << ", " << zoom << " to " << next);
            const double under = ZoomedToMap(scroll + pointer, 0, zoom).x;
            const int zoomed = ZoomedSide(side, next);
            const int range = std::max(0, zoomed - pane);
            scroll = ScrollToShow(under, next, pointer, zoomed, pane);
            const double wanted = under * next - pointer;
            if (wanted >= 0 && wanted <= range) {
                // Within the scroll range: in place to the pixel.
                EXPECT_NEAR(ZoomedToMap(scroll + pointer, 0, next).x, under, 0.5 / next + 1e-9);
            } else {
                EXPECT_EQ(scroll, wanted < 0 ? 0 : range);
            }
            zoom = next;
        }
    }
    // A map smaller than the pane does not scroll.
    EXPECT_EQ(ScrollToShow(100, 0.25, 500, 640, 1000), 0);
    EXPECT_EQ(ScrollToShow(NAN, 2, 500, 5120, 1000), 0);
}

TEST(Zoom, DotSides)
{
    EXPECT_EQ(DotSide(1), 5);
    EXPECT_EQ(DotSide(0.125), 2);
    EXPECT_EQ(DotSide(64), 16);
    int previous = 0;
    for (double zoom = 0.05; zoom <= 64; zoom *= 1.1) {
        const int side = DotSide(zoom);
        EXPECT_GE(side, previous) << zoom;
        EXPECT_GE(side, 2);
        EXPECT_LE(side, 16);
        previous = side;
    }
}

} // namespace
} // namespace karvel
