/*
 * Reads grid cells in bulk, by row or by column. GridCells does it with one virtual cell() call
 * per cell, while TextCells overrides that with direct reads of a row-major vector, where a cell
 * lies at row * columns + column.
 */
#include "widgets/gridcells.h"

#include <algorithm>

namespace karvel {

// The caller's out must have room for columns() entries.
void GridCells::rowCells(std::size_t row, TextRef* out) const
{
    const std::size_t width = columns();
    for (std::size_t column = 0; column < width; ++column)
        out[column] = cell(row, column);
}

void GridCells::columnCells(std::size_t column, std::size_t first, std::size_t count, TextRef* out) const
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = cell(first + i, column);
}

TextCells::TextCells(std::size_t columns, std::size_t rows)
    : m_columns(columns)
    , m_rows(rows)
    , m_cells(m_rows * columns)
{
}

// The row count is rounded up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows, filled up to 9
// cells. It is taken before cells is moved from, which relies on m_rows being declared before
// m_cells. Zero columns give no rows.
TextCells::TextCells(std::size_t columns, std::vector<TextRef> cells, std::shared_ptr<const void> keeper)
    : m_columns(columns)
    , m_rows(columns == 0 ? 0 : (cells.size() + columns - 1) / columns)
    , m_cells(std::move(cells))
    , m_keeper(std::move(keeper))
{
    m_cells.resize(m_rows * m_columns);
}

std::shared_ptr<TextCells> TextCells::CopyOf(std::shared_ptr<const GridCells> other)
{
    const std::size_t columns = other->columns();
    std::vector<TextRef> cells(other->rows() * columns);
    for (std::size_t row = 0; row < other->rows(); ++row)
        other->rowCells(row, cells.data() + row * columns);
    // The source is handed over as keeper only after its last read.
    return std::make_shared<TextCells>(columns, std::move(cells), std::move(other));
}

void TextCells::rowCells(std::size_t row, TextRef* out) const
{
    std::copy_n(m_cells.begin() + static_cast<std::ptrdiff_t>(row * m_columns), m_columns, out);
}

void TextCells::columnCells(std::size_t column, std::size_t first, std::size_t count, TextRef* out) const
{
    // Starts at the column's cell in row first and steps one whole row at a time; nothing is
    // checked against the bounds.
    const TextRef* from = m_cells.data() + first * m_columns + column;
    for (std::size_t i = 0; i < count; ++i, from += m_columns)
        out[i] = *from;
}

void TextCells::setCell(std::size_t row, std::size_t column, std::string_view bytes)
{
    // A write outside the grid is ignored. m_written holds the copied bytes, so the caller's
    // buffer may go away afterwards.
    if (row < m_rows && column < m_columns)
        m_cells[row * m_columns + column] = m_written.keep(bytes);
}

void TextCells::setRows(std::size_t rows)
{
    m_rows = rows;
    // The column count stays the same, so the remaining cells keep their indices.
    m_cells.resize(rows * m_columns);
}

} // namespace karvel
