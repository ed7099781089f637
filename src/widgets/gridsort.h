#pragma once
// The order of a grid's body rows when the user sorts one column.

#include "widgets/gridcells.h"

#include <cstdint>
#include <vector>

namespace karvel {

/// The body rows (from 0) of a grid's body, ordered by the cells of one
/// column: cells that read as
/// numbers by the reader's number rules first, by value; then texts as the
/// selectors order them (their display texts ignoring letter case, then
/// their bytes); then empty cells. Descending reverses that order; cells
/// that compare equal keep report order both ways.
std::vector<std::uint32_t> SortedBodyRows(const GridCells& body, int column, bool descending, bool reportIsUtf8);

} // namespace karvel
