#pragma once
// How the star map is shown in its pane: the zoom, the conversion between
// points of the map picture and points of the zoomed map, the scroll position
// that keeps a point in place, and the size dots are drawn at.
//
// A map point is a point of the picture at 100 %, in pixels: pixel (x, y)
// covers the square from (x, y) to (x + 1, y + 1), so its centre is
// (x + 0.5, y + 0.5). The zoomed map is the picture scaled by the zoom, with
// its top-left corner at (0, 0).

#include <string>

namespace karvel {

/// A point of the map picture at 100 %, in pixels.
struct MapPointF {
    double x = 0, y = 0;
    friend bool operator==(const MapPointF&, const MapPointF&) = default;
};

/// The smallest zoom there is (unless the whole map needs a smaller one to
/// fit its pane) and the largest.
inline constexpr double SmallestZoom = 1.0 / 8;
inline constexpr double LargestZoom = 64;

/// The zoom at which the whole map of this side fits a pane of this size;
/// 1 when either has no pixels.
double FitZoom(int side, int paneWidth, int paneHeight);

/// The zoom limited to what can be shown: from SmallestZoom (or fit, when
/// smaller) up to LargestZoom.
double ClampZoom(double zoom, double fit);

/// The next zoom of the steps 12.5, 25, 50, 100, 200, 400 ... 6400 % above
/// zoom (limited to LargestZoom).
double ZoomInStep(double zoom);
/// The next step below zoom, limited to ClampZoom's lower bound for fit.
double ZoomOutStep(double zoom, double fit);

/// The step (as ZoomInStep steps) within `tolerance` of the zoom
/// (relatively), else the zoom itself.
double SnappedZoom(double zoom, double tolerance);

/// The zoom as the status bar shows it: "400 %", "12.5 %" (a point before
/// a tenth, whatever the locale).
std::string ZoomText(double zoom);

/// The side of the zoomed map: side x zoom rounded, at least 1 pixel; side
/// itself at 100 %.
int ZoomedSide(int side, double zoom);

/// A point of the zoomed map to the map point it shows, and back.
MapPointF ZoomedToMap(double x, double y, double zoom);
MapPointF MapToZoomed(MapPointF point, double zoom);

/// The scroll position along one axis that shows map coordinate `at` at
/// `paneOffset` pixels from the pane's edge, at this zoom, kept within the
/// scroll range of a zoomed map of zoomedSide pixels in a pane of paneSide
/// pixels (0 when the map is no larger than the pane).
int ScrollToShow(double at, double zoom, double paneOffset, int zoomedSide, int paneSide);

/// The side, in screen pixels, of a dot drawn at this zoom: 5 at 100 %
/// (as in the picture), growing slowly with the zoom up to 16 and shrinking
/// with it down to 2.
int DotSide(double zoom);

} // namespace karvel
