#pragma once
// Painting the star map at any zoom but 100 %: dots drawn afresh at the
// zoom's scale, straight into a picture of the part that is shown.

#include "core/map/mapcolours.h"
#include "core/map/mapindex.h"
#include "core/map/starmap.h"

#include <QImage>
#include <QRect>

#include <vector>

namespace karvel {

/// Paints the part `area` of the map zoomed by `zoom` into `target` (whose
/// top-left pixel shows area's top-left): a pure white background, and each
/// dot of the layout that reaches into the area as a filled round dot of
/// DotSide(zoom) pixels centred on its place, later dots over earlier ones.
/// Only the dots the index finds in the area are touched. With a colouring
/// of the layout, the dots take its colours on its background.
void PaintZoomedDots(QImage& target, const QRect& area, double zoom, const MapLayout& layout, const MapIndex& index,
                     const DotColouring* colouring = nullptr);

/// The rows of a round dot of this side: for each row from the top, the
/// first column it covers and how many. Side 5 gives the 5 by 5 square
/// without its corners of the picture at 100 %.
struct DotRow {
    int first = 0, count = 0;
};
std::vector<DotRow> DotShape(int side);

} // namespace karvel
