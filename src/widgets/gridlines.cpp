/*
 * Turns a GridLines snapshot into CSV text without touching the grid. WriteGridLines puts out the
 * title line and then a line for each listed body row, blanking unmarked cells by a byte map that
 * markedCells builds beforehand, and hands the text to flush in pieces. GridLinesText runs the
 * same writer with a piece larger than the row count, so that one final flush yields the whole
 * text.
 */
#include "widgets/gridlines.h"

#include <algorithm>

namespace karvel {

namespace {

/// Which cells of the lines the ranges mark, line by line.
std::vector<std::uint8_t> markedCells(const GridLines& lines)
{
    const std::size_t height = lines.rows.size();
    std::vector<std::uint8_t> marked(lines.width * height, 0);
    for (const GridLines::Range& range : lines.marked) {
        const std::size_t left = std::max(range.left, lines.left);
        // The end is exclusive here, though the range is inclusive. With left 2 and width 3, a
        // range over columns 1 to 3 is cut to 2 up to 4, which marks the first two cells of the
        // line.
        const std::size_t right = std::min(range.right + 1, lines.left + lines.width);
        if (left >= right)
            continue;
        for (std::size_t line = range.top; line <= range.bottom && line < height; ++line)
            std::fill(marked.begin() + static_cast<std::ptrdiff_t>(line * lines.width + left - lines.left),
                      marked.begin() + static_cast<std::ptrdiff_t>(line * lines.width + right - lines.left), 1);
    }
    return marked;
}

} // namespace

bool WriteGridLines(const GridLines& lines, const CsvDialect& dialect,
                    const std::function<bool(std::string& out, std::size_t linesDone)>& flush, std::size_t piece)
{
    // A piece of 0 would divide by zero in the remainder below.
    piece = std::max<std::size_t>(piece, 1);
    std::string out;
    out.reserve((std::min(piece, lines.rows.size()) + 1) * std::max<std::size_t>(lines.width, 1) * 8);
    std::string text;
    AppendCsvLine(
        out, lines.width,
        [&](std::size_t i) {
            return DisplayUtf8(i < lines.titles.size() ? std::string_view(lines.titles[i]) : std::string_view(),
                               lines.utf8, text);
        },
        dialect);
    const std::vector<std::uint8_t> marked = lines.marked.empty() ? std::vector<std::uint8_t>() : markedCells(lines);
    const GridCells& body = *lines.body;
    // rowCells is given no length, so it is used only when the body's row fits cells exactly.
    const bool wholeRows = body.columns() == lines.gridColumns;
    std::vector<TextRef> cells(lines.gridColumns);
    for (std::size_t line = 0; line < lines.rows.size(); ++line) {
        const std::size_t row = lines.rows[line];
        if (wholeRows) {
            body.rowCells(row, cells.data());
        } else {
            for (std::size_t column = 0; column < lines.gridColumns; ++column)
                cells[column] = body.cell(row, column);
        }
        AppendCsvLine(
            out, lines.width,
            [&](std::size_t i) -> std::string_view {
                if (!marked.empty() && !marked[line * lines.width + i])
                    return {};
                // cells counts from the grid's first column, but i and the marks count from the
                // first column written.
                return DisplayUtf8(cells[lines.left + i], lines.utf8, text);
            },
            dialect);
        if ((line + 1) % piece == 0 && !flush(out, line + 1))
            return false;
    }
    // This runs even when the last line just filled a piece: 8192 rows in pieces of 4096 flush at
    // 4096, at 8192 and once more at 8192.
    return flush(out, lines.rows.size());
}

std::string GridLinesText(const GridLines& lines, const CsvDialect& dialect)
{
    std::string whole;
    WriteGridLines(
        lines, dialect,
        [&](std::string& out, std::size_t) {
            whole = std::move(out);
            return true;
        },
        lines.rows.size() + 1);
    return whole;
}

} // namespace karvel
