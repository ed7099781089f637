#pragma once
// The body cells of a grid, read where they lie: a record list seen through
// row indices, a comparison's rows, or fixed texts.

#include "core/model/textref.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace karvel {

/// The cells below a grid's title row, row by row from 0, columns() of them
/// a row. A set of cells is read on the thread that shows it and on the
/// threads that fold or sort it; it never changes while shared, except a
/// TextCells written by the grid that owns it (which waits for the threads
/// first).
class GridCells {
public:
    GridCells() = default;
    GridCells(const GridCells&) = delete;
    GridCells& operator=(const GridCells&) = delete;
    virtual ~GridCells() = default;

    virtual std::size_t rows() const = 0;
    virtual std::size_t columns() const = 0;
    /// A cell's text; empty outside.
    virtual TextRef cell(std::size_t row, std::size_t column) const = 0;
    /// The columns() cells of a row (inside), into out.
    virtual void rowCells(std::size_t row, TextRef* out) const;
    /// The cells of one column (inside) in count rows from first (inside),
    /// into out.
    virtual void columnCells(std::size_t column, std::size_t first, std::size_t count, TextRef* out) const;
    /// Whether other holds the same rows of the same texts, so that showing
    /// it instead changes nothing. By default only the same object does.
    virtual bool sameAs(const GridCells& other) const { return &other == this; }
    /// The memory these cells keep of their own for their rows (not the
    /// texts nor the records they read), in bytes.
    virtual std::size_t rowBytes() const = 0;
};

/// Cells that are texts held cell by cell: fixed texts, such as a small
/// grid's written cells, or the texts a test gives.
class TextCells : public GridCells {
public:
    explicit TextCells(std::size_t columns, std::size_t rows = 0);
    /// Cells given row by row (a last partial row is filled up with empty
    /// cells), whose texts keeper keeps alive.
    TextCells(std::size_t columns, std::vector<TextRef> cells, std::shared_ptr<const void> keeper);
    /// A copy of other's cells, keeping other (and so its texts) alive.
    static std::shared_ptr<TextCells> CopyOf(std::shared_ptr<const GridCells> other);

    std::size_t rows() const override { return m_rows; }
    std::size_t columns() const override { return m_columns; }
    TextRef cell(std::size_t row, std::size_t column) const override
    {
        return row < m_rows && column < m_columns ? m_cells[row * m_columns + column] : TextRef();
    }
    void rowCells(std::size_t row, TextRef* out) const override;
    void columnCells(std::size_t column, std::size_t first, std::size_t count, TextRef* out) const override;
    std::size_t rowBytes() const override { return m_cells.capacity() * sizeof(TextRef); }

    /// Writes a copy of bytes into a cell (inside).
    void setCell(std::size_t row, std::size_t column, std::string_view bytes);
    /// Changes the row count; rows cut off are dropped, new rows are empty.
    void setRows(std::size_t rows);

private:
    std::size_t m_columns = 0;
    std::size_t m_rows = 0;
    std::vector<TextRef> m_cells;
    std::shared_ptr<const void> m_keeper;
    TextStore m_written;
};

} // namespace karvel
