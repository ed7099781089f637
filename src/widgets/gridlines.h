#pragma once
// The lines a grid's copy or export writes, taken from the grid in one step
// so that they can be written on another thread.

#include "core/table/csv.h"
#include "widgets/gridcells.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace karvel {

/// What a copy or an export of a grid reads: the body cells (kept alive
/// with whatever they read, the report included), the titles, and the body
/// rows in the order they are written. It holds no reference to the grid,
/// so it may be written on any thread while the grid goes on changing.
struct GridLines {
    /// A rectangle of cells marked for a copy: lines (from 0, the first row
    /// written) and grid columns, both inclusive.
    struct Range {
        std::size_t top = 0;
        std::size_t bottom = 0;
        std::size_t left = 0;
        std::size_t right = 0;
    };

    std::shared_ptr<const GridCells> body;
    /// The grid's columns (a row has this many cells; the body may have
    /// fewer or more).
    std::size_t gridColumns = 0;
    /// The columns written: width of them from left.
    std::size_t left = 0;
    std::size_t width = 0;
    /// The title bytes of the columns written.
    std::vector<std::string> titles;
    /// The body rows (from 0) written after the title line, in order.
    std::vector<std::uint32_t> rows;
    /// The cells written; none marked means every cell, else a cell that no
    /// range marks is written empty.
    std::vector<Range> marked;
    bool utf8 = false;
};

/// Writes the title line and then a line for each row in the dialect. Every
/// piece lines, and at the end, flush(out, linesDone) is called; it may take
/// out's bytes away, and returns false to stop the writing. Returns false
/// when flush stopped it.
bool WriteGridLines(const GridLines& lines, const CsvDialect& dialect,
                    const std::function<bool(std::string& out, std::size_t linesDone)>& flush,
                    std::size_t piece = 4096);

/// The whole text WriteGridLines writes, in one string.
std::string GridLinesText(const GridLines& lines, const CsvDialect& dialect);

} // namespace karvel
