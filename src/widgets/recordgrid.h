#pragma once
// Grids of records: a title row, then one row per record that passes a
// filter, one column per chosen field.

#include "core/model/fields.h"
#include "core/model/report.h"
#include "widgets/stringgrid.h"
#include "widgets/translations.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// One column of a record grid: its title and the field it shows.
template <typename Record>
struct GridColumn {
    std::string_view title;
    TextRef Record::*member;
};

/// A title and the name of the field (as the record's field table names it)
/// shown under it.
struct ColumnSpec {
    std::string_view title;
    std::string_view field;
};

/// The columns of a grid from titles and field names; a name that is no
/// field of Record does not compile.
template <typename Record, std::size_t N>
consteval std::array<GridColumn<Record>, N> GridColumns(const ColumnSpec (&specs)[N])
{
    std::array<GridColumn<Record>, N> columns{};
    for (std::size_t i = 0; i < N; ++i)
        columns[i] = {specs[i].title, FieldNamed<Record>(specs[i].field)};
    return columns;
}

/// The column that shows the field of this name (as the record's field
/// table names it); -1 for none.
template <typename Record, std::size_t N>
consteval int ColumnOfField(const std::array<GridColumn<Record>, N>& columns, std::string_view field)
{
    const TextRef Record::*member = FieldNamed<Record>(field);
    for (std::size_t column = 0; column < N; ++column) {
        if (columns[column].member == member)
            return static_cast<int>(column);
    }
    return -1;
}

/// Writes the columns' titles into row 0, column by column from column 0,
/// in the user's language (their titles are marked in the context
/// "Columns").
template <typename Record, std::size_t N>
void SetGridTitles(StringGrid* grid, const std::array<GridColumn<Record>, N>& columns)
{
    for (std::size_t column = 0; column < N; ++column)
        grid->setTitle(static_cast<int>(column), ColumnTitle(columns[column].title));
}

/// The cells of a record grid: one row per record index, in their order,
/// one column per field of columns (a grid wider than them shows empty
/// cells beyond). Reads the records where they lie: it keeps only their
/// indices (4 bytes a row) and owner, which keeps the records alive.
template <typename Record, std::size_t N>
class RecordCells : public GridCells {
public:
    RecordCells(std::shared_ptr<const void> owner, const std::vector<Record>& records,
                const std::array<GridColumn<Record>, N>& columns, std::size_t width, std::vector<std::uint32_t> rows)
        : m_owner(std::move(owner))
        , m_records(&records)
        , m_columns(columns)
        , m_width(width)
        , m_rows(std::move(rows))
        , m_end(m_rows.empty() ? 0 : std::size_t(*std::max_element(m_rows.begin(), m_rows.end())) + 1)
    {
    }

    std::size_t rows() const override { return m_rows.size(); }
    std::size_t columns() const override { return m_width; }
    TextRef cell(std::size_t row, std::size_t column) const override
    {
        const Record* record = recordAt(row);
        return record && column < N ? record->*m_columns[column].member : TextRef();
    }
    void rowCells(std::size_t row, TextRef* out) const override
    {
        const Record* record = recordAt(row);
        for (std::size_t column = 0; column < m_width; ++column)
            out[column] = record && column < N ? record->*m_columns[column].member : TextRef();
    }
    void columnCells(std::size_t column, std::size_t first, std::size_t count, TextRef* out) const override
    {
        if (column >= N || first + count > m_rows.size() || m_end > m_records->size()) {
            GridCells::columnCells(column, first, count, out);
            return;
        }
        const TextRef Record::*member = m_columns[column].member;
        const Record* records = m_records->data();
        const std::uint32_t* rows = m_rows.data() + first;
        for (std::size_t i = 0; i < count; ++i)
            out[i] = records[rows[i]].*member;
    }
    bool sameAs(const GridCells& other) const override
    {
        const auto* cells = dynamic_cast<const RecordCells*>(&other);
        if (!cells || cells->m_owner != m_owner || cells->m_records != m_records || cells->m_width != m_width)
            return false;
        for (std::size_t column = 0; column < N; ++column) {
            if (cells->m_columns[column].member != m_columns[column].member)
                return false;
        }
        return cells->m_rows == m_rows;
    }
    std::size_t rowBytes() const override { return m_rows.capacity() * sizeof(std::uint32_t); }

private:
    /// The record of a row; none outside, or for an index beyond the list
    /// (a list changed in place since).
    const Record* recordAt(std::size_t row) const
    {
        if (row >= m_rows.size() || m_rows[row] >= m_records->size())
            return nullptr;
        return &(*m_records)[m_rows[row]];
    }

    std::shared_ptr<const void> m_owner;
    const std::vector<Record>* m_records;
    std::array<GridColumn<Record>, N> m_columns;
    std::size_t m_width;
    std::vector<std::uint32_t> m_rows;
    std::size_t m_end; ///< one past the highest index in m_rows
};

/// Replaces every row below the title row by one row per record index of
/// rows, in their order, holding the columns' fields; row 0 is fixed only
/// when rows holds some. The grid reads the records where they lie and
/// keeps the report alive while it shows them. The grid's sort and filter
/// stay for a fill of the same report and are dropped for a new one; a fill
/// with the same records as before changes nothing, one with others shows
/// them from the top.
template <typename Record, std::size_t N>
void FillRecordRows(StringGrid* grid, const std::shared_ptr<const Report>& report, const std::vector<Record>& records,
                    const std::array<GridColumn<Record>, N>& columns, std::vector<std::uint32_t> rows)
{
    rows.shrink_to_fit();
    const bool any = !rows.empty();
    grid->setReportGeneration(report->Generation, report->Lineage);
    grid->setTextIsUtf8(report->TextIsUtf8);
    if (grid->setBody(std::make_shared<RecordCells<Record, N>>(
            report, records, columns, static_cast<std::size_t>(grid->columnCount()), std::move(rows))))
        grid->scrollToTop();
    grid->setFixedRows(any ? 1 : 0);
}

/// The same with the records a name index found (a span of its indices).
template <typename Record, std::size_t N>
void FillRecordRows(StringGrid* grid, const std::shared_ptr<const Report>& report, const std::vector<Record>& records,
                    const std::array<GridColumn<Record>, N>& columns, std::span<const std::uint32_t> rows)
{
    FillRecordRows(grid, report, records, columns, std::vector<std::uint32_t>(rows.begin(), rows.end()));
}

/// The same with one row per record of the list that passes, in list order.
template <typename Record, std::size_t N, typename Filter>
void FillRecordGrid(StringGrid* grid, const std::shared_ptr<const Report>& report, const std::vector<Record>& records,
                    const std::array<GridColumn<Record>, N>& columns, Filter passes)
{
    std::vector<std::uint32_t> rows;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (passes(records[i]))
            rows.push_back(static_cast<std::uint32_t>(i));
    }
    FillRecordRows(grid, report, records, columns, std::move(rows));
}

/// A grid of as many columns as columns, with no rows below the title row.
template <typename Record, std::size_t N>
StringGrid* NewRecordGrid(const std::array<GridColumn<Record>, N>& columns, QWidget* parent)
{
    return new StringGrid(static_cast<int>(columns.size()), 1, parent);
}

} // namespace karvel
