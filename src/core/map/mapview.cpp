/*
 * Stateless arithmetic that turns zooms, map points and pane sizes into one another. Zoom stepping
 * and snapping share one ascending table, in which each step doubles the last. Positions stay in
 * doubles until a scroll offset or a side in whole pixels is needed.
 */
#include "core/map/mapview.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace karvel {

namespace {

constexpr std::array ZoomSteps{0.125, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0};

/// Zooms closer than this count as the same step.
constexpr double SameZoom = 1e-6;

} // namespace

double FitZoom(int side, int paneWidth, int paneHeight)
{
    if (side < 1 || paneWidth < 1 || paneHeight < 1)
        return 1;
    return static_cast<double>(std::min(paneWidth, paneHeight)) / side;
}

double ClampZoom(double zoom, double fit)
{
    // A fit of 0.05 lowers the floor to 0.05, while a larger fit leaves it at 1/8, so the bounds
    // given to clamp stay in order.
    const double smallest = std::min(SmallestZoom, fit);
    if (!std::isfinite(zoom))
        return 1;
    return std::clamp(zoom, smallest, LargestZoom);
}

double ZoomInStep(double zoom)
{
    for (const double step : ZoomSteps) {
        // The slack carries a zoom lying a rounding error under a step past it: 0.9999999 goes to
        // 2, not 1.
        if (step > zoom * (1 + SameZoom))
            return step;
    }
    return LargestZoom;
}

double ZoomOutStep(double zoom, double fit)
{
    double below = std::min(SmallestZoom, fit);
    for (const double step : ZoomSteps) {
        if (step < zoom * (1 - SameZoom))
            below = std::max(below, step);
    }
    return ClampZoom(below, fit);
}

double SnappedZoom(double zoom, double tolerance)
{
    for (const double step : ZoomSteps) {
        if (std::fabs(zoom / step - 1) < tolerance)
            return step;
    }
    return zoom;
}

std::string ZoomText(double zoom)
{
    const double percent = zoom * 100;
    const double tenths = std::round(percent * 10) / 10;
    // Testing the rounded tenths also catches 99.97, which becomes 100.0 and shows as "100 %".
    const bool whole = percent >= 100 || std::fabs(tenths - std::round(tenths)) < 1e-9;
    char buffer[32];
    const auto [end, error] = whole
        ? std::to_chars(buffer, buffer + sizeof buffer, std::round(percent), std::chars_format::fixed, 0)
        : std::to_chars(buffer, buffer + sizeof buffer, tenths, std::chars_format::fixed, 1);
    if (error != std::errc())
        return "? %";
    return std::string(buffer, end) + " %";
}

int ZoomedSide(int side, double zoom)
{
    if (zoom == 1)
        return std::max(1, side);
    const double zoomed = std::round(static_cast<double>(side) * zoom);
    // Clamped while still a double, since converting a value beyond int's range is undefined.
    return static_cast<int>(std::clamp(zoomed, 1.0, 16777215.0));
}

MapPointF ZoomedToMap(double x, double y, double zoom)
{
    return {x / zoom, y / zoom};
}

MapPointF MapToZoomed(MapPointF point, double zoom)
{
    return {point.x * zoom, point.y * zoom};
}

int ScrollToShow(double at, double zoom, double paneOffset, int zoomedSide, int paneSide)
{
    const int range = std::max(0, zoomedSide - paneSide);
    const double wanted = std::round(at * zoom - paneOffset);
    // Written as a negation so that NaN also gives 0 and never reaches the cast.
    if (!(wanted > 0))
        return 0;
    return wanted >= range ? range : static_cast<int>(wanted);
}

int DotSide(double zoom)
{
    if (zoom == 1)
        return 5;
    // Zoom 4 gives about 8.7, drawn as 9; zoom 0.5 gives 2.5, drawn as 3.
    const double side = zoom > 1 ? 5 * std::pow(zoom, 0.4) : 5 * zoom;
    return static_cast<int>(std::clamp(std::round(side), 2.0, 16.0));
}

} // namespace karvel
