#pragma once
// What the star map draws, taken as values: the report (kept alive), the
// picture, the colouring, the zoom, the names and the marks over the map,
// so that the same drawing is made on the window's thread (MapArea) and on
// a worker (the map as an image).

#include "core/map/mapcolours.h"
#include "session/preparedreport.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace karvel {

/// From this zoom on, names are drawn beside the dots.
inline constexpr double MapNamesFrom = 2;

/// Something drawn over the map, never counted by a press: a ring around a
/// place, a mark at it, a line from it to another place, or a small flag
/// beside it (a system's note). A place is a system of the report (shown at
/// its dot) or a map point.
struct MapOverlay {
    enum class Kind { Ring, Mark, Line, Flag };
    Kind kind = Kind::Ring;
    /// A ring's radius in map pixels (as at 100 %, zoomed with the map);
    /// 0 for the ring of a find, a few screen pixels around the dot.
    double radius = 0;
    std::optional<std::size_t> system; ///< index into Report::Systems; when set, `at` is its dot
    MapPointF at;
    std::optional<std::size_t> toSystem; ///< a line's other end, as system and to
    MapPointF to;
    QColor colour = QColor(0, 0, 0);
    QStringList toolTip; ///< plain text lines shown when the pointer rests on a line
};

/// The layers of overlays, in the order they are drawn.
using MapOverlayLayers = std::vector<std::pair<QString, std::vector<MapOverlay>>>;

/// The names drawn: each dot's (an index into the layout's dots) box, in
/// the map control's coordinates.
using MapNames = std::vector<std::pair<std::size_t, QRectF>>;

/// The map as MapArea shows it, in values that any one thread may paint at
/// a time. Coordinates are the map control's (the map at the zoom).
struct MapScene {
    std::shared_ptr<const PreparedReport> prepared; ///< none before any report
    /// The picture at 100 %: the session's, or that of the colouring (when
    /// pictureStale, it is painted from the colouring at its first use).
    QImage picture;
    bool pictureStale = false;
    std::shared_ptr<const DotColouring> colouring;
    double zoom = 1;
    bool namesShown = true;
    MapOverlayLayers overlays;
    QFont font;
    QSize size; ///< the map control's size

    QRect rect() const { return QRect(QPoint(0, 0), size); }
    /// Whether the report's layout is the one the picture shows.
    bool drawable() const;
    /// The picture at 100 % in the colouring shown.
    const QImage& fullPicture() const;
    QColor background() const;

    /// Paints the exposed part (the dots, the names placed as for a pane
    /// showing namesArea, the overlays), as the map control shows it.
    /// Names already placed for namesArea may be given.
    void paint(QPainter& painter, const QRect& exposed, const QRect& namesArea, const MapNames* names = nullptr) const;
    /// The dots only.
    void paintDots(QPainter& painter, const QRect& exposed) const;
    /// The names and the overlays over the dots.
    void paintMarks(QPainter& painter, const QRect& exposed, const QRect& namesArea,
                    const MapNames* names = nullptr) const;
    /// The dots as shapes, one filled round dot per dot in the area, with the
    /// names and overlays, onto a painter of the area's size (an SVG's).
    /// step(done, total) is told the dots drawn now and then; false stops
    /// the drawing (and paintVector returns false).
    bool paintVector(QPainter& painter, const QRect& area,
                     const std::function<bool(std::size_t, std::size_t)>& step = {}) const;
    /// The names drawn for a pane showing `shown`.
    MapNames placeNames(const QRect& shown) const;
    /// Where an overlay (or a line's other end) stands, as a map point;
    /// none for a system without a dot.
    std::optional<MapPointF> placeOf(const MapOverlay& overlay, bool otherEnd) const;
    /// The radius of a ring or half the side of a mark, in screen pixels.
    double overlayRadius() const;

private:
    void paintNames(QPainter& painter, const QRect& exposed, const MapNames& names) const;
    void paintOverlays(QPainter& painter, const QRect& exposed) const;
    mutable QImage m_painted; ///< the stale picture once painted
};

} // namespace karvel
