#pragma once
// Drawing the star map into the map area.

#include "core/map/starmap.h"
#include "core/model/report.h"

namespace karvel {

class MapArea;

/// Draws the report's map into the map area: lays it out, sets
/// report.MapCenter, paints a fresh picture (PaintMap) and shows it. Returns
/// the layout, for the hit test and with the problem that kept the map from
/// being drawn whole, if any (the caller shows it once everything else is
/// shown).
MapLayout DrawMap(MapArea* image, Report& report);

} // namespace karvel
