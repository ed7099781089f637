#pragma once
// The star map's picture at 100 %: one dot per system on white. Touches no
// widget, so it may be painted off the window's thread (and by karvel-dump).

#include "core/map/mapcolours.h"
#include "core/map/starmap.h"

#include <QImage>

namespace karvel {

/// Paints a layout into a new pure white picture of its side, one filled
/// dot about 5 pixels across per dot of the layout. A side below 1 or above
/// MaxMapSide gives an empty white 25 by 25 picture.
QImage PaintMap(const MapLayout& layout);
/// The same in other colours: each dot in its colour of the colouring, on
/// its palette's background (a colouring of another layout paints no dots).
QImage PaintMap(const MapLayout& layout, const DotColouring& colouring);

} // namespace karvel
