#pragma once
// The dots of a map sorted into square cells of the picture, so that what
// lies in a part of the map is found without walking every dot.

#include "core/map/mapview.h"
#include "core/map/starmap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace karvel {

/// A spatial index over the dots of one layout. Dots whose pixel lies more
/// than a cell's side outside the picture are not indexed (no part of them
/// is ever shown). Positions are map pixels; a dot's centre is its pixel
/// plus one half on both axes.
class MapIndex {
public:
    MapIndex() = default;
    /// Indexes the layout's dots over a picture of side pixels.
    MapIndex(const MapLayout& layout, int side);

    /// Appends to `out` the indices (into the layout's dots) of the indexed
    /// dots whose pixel lies within left..right and top..bottom (both
    /// bounds included), in list order.
    void dotsIn(double left, double top, double right, double bottom, std::vector<std::uint32_t>& out) const;

    /// The indexed dot whose centre lies nearest to the point and no
    /// further than radius; among equally near dots, the later in the list.
    std::optional<std::size_t> nearest(MapPointF point, double radius) const;

    /// True when no later dot lies on the same pixel as this one and no dot
    /// on another pixel lies closer than `apart` (centre to centre).
    bool standsApart(std::size_t dot, double apart) const;

private:
    /// The cells covering the rectangle, clamped to the grid; false when it
    /// lies off the grid.
    bool cellRange(double left, double top, double right, double bottom, int& column0, int& row0, int& column1,
                   int& row1) const;

    int m_cellSide = 16;
    int m_origin = 0; ///< map pixel of the grid's top-left corner, on both axes
    int m_end = 0;    ///< the first map pixel beyond the indexed part, on both axes
    int m_columns = 0;
    std::vector<std::int32_t> m_x, m_y;   ///< every dot's pixel, in list order
    std::vector<std::uint32_t> m_start;   ///< first entry of each cell, and one past the last
    std::vector<std::uint32_t> m_entries; ///< dot indices, cell by cell, in list order within a cell
};

} // namespace karvel
