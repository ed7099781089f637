#pragma once
// Grids of records: a title row, then one row per record that passes a
// filter, one column per chosen field.

#include "core/model/fields.h"
#include "core/model/report.h"
#include "widgets/stringgrid.h"

#include <array>
#include <cstddef>
#include <cstdint>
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

/// Writes the columns' titles into row 0, column by column from column 0.
template <typename Record, std::size_t N>
void SetGridTitles(StringGrid* grid, const std::array<GridColumn<Record>, N>& columns)
{
    for (std::size_t column = 0; column < N; ++column)
        grid->setCell(static_cast<int>(column), 0, columns[column].title);
}

/// Replaces every row below the title row by one row per record of the
/// report's list that passes, in list order, holding the columns' fields;
/// row 0 is fixed only when some record passed. The cells refer to the
/// report's texts, which the grid keeps alive while it shows them; the
/// earlier fill's cell storage is reused. The grid's sort and filter stay
/// for a fill of the same report and are dropped for a new one.
template <typename Record, std::size_t N, typename Filter>
void FillRecordGrid(StringGrid* grid, const Report& report, const std::vector<Record>& records,
                    const std::array<GridColumn<Record>, N>& columns, Filter passes)
{
    std::vector<const Record*> passing;
    // The records shown stand for the cells: a key made of them tells the
    // grid whether a refill of the same report shows the same cells.
    std::uint64_t key = 0xcbf29ce484222325ULL ^ N;
    for (const Record& record : records) {
        if (passes(record)) {
            passing.push_back(&record);
            key = (key ^ static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&record))) * 0x100000001b3ULL;
        }
    }
    key = (key ^ passing.size()) * 0x100000001b3ULL;
    const std::size_t width = static_cast<std::size_t>(grid->columnCount());
    std::vector<TextRef> cells = grid->takeBodyCells();
    cells.clear();
    cells.reserve(passing.size() * width);
    for (const Record* record : passing) {
        for (std::size_t column = 0; column < width; ++column)
            cells.push_back(column < N ? record->*columns[column].member : TextRef());
    }
    grid->setReportGeneration(report.Generation, report.Lineage);
    grid->setTextIsUtf8(report.TextIsUtf8);
    grid->setBodyCells(std::move(cells), report.Text.owner(), key);
    grid->setFixedRows(passing.empty() ? 0 : 1);
}

} // namespace karvel
