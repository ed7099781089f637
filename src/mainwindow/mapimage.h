#pragma once
// The map as an image file: PNG, or SVG through Qt SVG, written on a worker
// from what the map showed when it was asked for.

#include "widgets/maplegend.h"
#include "widgets/mapscene.h"

#include <QRect>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace karvel {

class MapArea;

/// The widest and tallest whole map that is written as an image.
inline constexpr int MaxMapImageSide = 16384;

/// What an image of the map is made of, taken on the window's thread: the
/// map as it is drawn (MapScene: the colour mode, names, rings and marks),
/// the part of it to write and the legend's line. Any one thread may write
/// it while the windows go on.
struct MapImageJob {
    MapScene scene;
    QRect area; ///< in the map control's coordinates
    std::optional<MapLegendLine> legend;
    bool svg = false;
};

/// Takes the map at its current zoom, the whole map or the part shown in
/// the pane, with the legend (if any) below it: SVG (one shape per dot) when
/// svg, else PNG. A whole map above MaxMapImageSide pixels a side is
/// refused: an Error names its size.
MapImageJob TakeMapImage(const MapArea& map, const MapLegend* legend, bool whole, bool svg);

/// Writes the image to path under a temporary name beside it, renamed once
/// complete. step(done, total) is told how far the writing is (a PNG's rows,
/// an SVG's dots) and says whether to go on: once it says no, the writing
/// stops, leaves no file and the file that was there as it was, and false
/// is returned. An Error names the file and the reason when it cannot be
/// written (nothing is left then either).
bool WriteMapImage(const MapImageJob& job, const QString& path,
                   const std::function<bool(std::size_t done, std::size_t total)>& step = {});

} // namespace karvel
