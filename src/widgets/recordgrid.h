#pragma once
// Filling the information windows' record grids: a title row, then one row
// per record that passes a filter.

#include "widgets/stringgrid.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// Holds a grid's cell writes back until it goes out of scope, then shows
/// them in one step (also when the fill ends early).
class GridUpdate {
public:
    explicit GridUpdate(StringGrid* grid)
        : m_grid(grid)
    {
        m_grid->beginUpdate();
    }
    ~GridUpdate() { m_grid->endUpdate(); }
    GridUpdate(const GridUpdate&) = delete;
    GridUpdate& operator=(const GridUpdate&) = delete;

private:
    StringGrid* m_grid;
};

/// Writes the titles into row 0, column by column from column 0.
void SetGridTitles(StringGrid* grid, std::initializer_list<std::string_view> titles);

/// Cuts the grid back to its title row (which stops being fixed), then adds
/// one row per record that passes, in list order, holding the record's fields
/// in column order. Row 0 is fixed only when some record passed.
template <typename Record, typename Filter>
void FillRecordGrid(StringGrid* grid, const std::vector<Record>& records,
                    std::initializer_list<std::string Record::*> fields, Filter passes)
{
    const GridUpdate update(grid);
    grid->setRowCount(1);
    // The rows are added in one step rather than one by one: the grid ends
    // the same, and long lists stay quick.
    std::vector<const Record*> passing;
    for (const Record& record : records) {
        if (passes(record))
            passing.push_back(&record);
    }
    const int rows = 1 + static_cast<int>(passing.size());
    grid->setRowCount(rows);
    int row = 1;
    for (const Record* record : passing) {
        int column = 0;
        for (const auto field : fields)
            grid->setCell(column++, row, record->*field);
        ++row;
    }
    grid->setFixedRows(rows > 1 ? 1 : 0);
}

} // namespace karvel
