#pragma once
// Painting the star map.

#include "map/starmap.h"
#include "model/report.h"

#include <QImage>

namespace karvel {

class MapArea;

/// Paints a layout into a new pure white picture of its side, one filled
/// dot about 5 pixels across per dot of the layout. A side below 1 or above
/// MaxMapSide gives an empty white 25 by 25 picture.
QImage PaintMap(const MapLayout& layout);

/// Draws the report's map into the map area: lays it out, sets
/// report.MapCenter, paints a fresh picture and shows it. Returns the layout
/// (for the hit test); the map area keeps a copy too (MapArea::layout()), so
/// it is at hand even when the drawing then reports an error. Throws
/// ReportError after the picture is shown when the map size cannot be drawn,
/// or else when a coordinate did not convert (the first one is named).
MapLayout DrawMap(MapArea* image, Report& report);

} // namespace karvel
