#pragma once
// Painting the star map.

#include "core/map/starmap.h"
#include "core/model/report.h"

#include <QImage>

namespace karvel {

class MapArea;

/// Paints a layout into a new pure white picture of its side, one filled
/// dot about 5 pixels across per dot of the layout. A side below 1 or above
/// MaxMapSide gives an empty white 25 by 25 picture.
QImage PaintMap(const MapLayout& layout);

/// Draws the report's map into the map area: lays it out, sets
/// report.MapCenter, paints a fresh picture and shows it. Returns the layout,
/// for the hit test and with the problem that kept the map from being drawn
/// whole, if any (the caller shows it once everything else is shown).
MapLayout DrawMap(MapArea* image, Report& report);

} // namespace karvel
