#pragma once
// The map as an image file: PNG, or SVG through Qt SVG.

#include <QString>

namespace karvel {

class MapArea;
class MapLegend;

/// The widest and tallest whole map that is written as an image.
inline constexpr int MaxMapImageSide = 16384;

/// Writes the map at its current zoom, as it is drawn (the colour mode,
/// names, rings and marks), the whole map or the part shown in the pane,
/// with the legend below it, to path: SVG (one shape per dot) when svg,
/// else PNG. The file is written under a temporary name beside path and
/// renamed once complete, so a failed write leaves nothing half written. A
/// whole map above MaxMapImageSide pixels a side is refused; an Error says
/// why (the size, or the file and the reason it cannot be written).
void ExportMapImage(const MapArea& map, const MapLegend* legend, const QString& path, bool whole, bool svg);

} // namespace karvel
