/*
 * Sorts a column in two parts: cells are classified for comparison, and rows are laid out from
 * ranks already computed, without comparing again.
 */
#include "core/table/cellorder.h"

#include "core/reader/numbers.h"

namespace karvel {

CellClass ClassifyCell(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    if (const std::optional<double> number = ParseDecimal(bytes))
        return {CellKind::Number, *number};
    return {CellKind::Text, 0.0};
}

std::vector<std::uint32_t> RowsByRank(const std::vector<std::uint32_t>& ranks, std::uint32_t count, bool descending)
{
    // A counting sort: where each rank's rows begin, then the rows in order.
    std::vector<std::uint32_t> starts(static_cast<std::size_t>(count) + 1, 0);
    // Counts go one slot up so that the running sum gives each rank's first place: ranks {1, 0, 1}
    // with count 2 give starts {0, 1, 3} and rows {1, 0, 2}.
    for (const std::uint32_t rank : ranks)
        ++starts[(descending ? count - 1 - rank : rank) + 1];
    for (std::size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<std::uint32_t> rows(ranks.size());
    for (std::size_t row = 0; row < ranks.size(); ++row) {
        const std::uint32_t rank = descending ? count - 1 - ranks[row] : ranks[row];
        rows[starts[rank]++] = static_cast<std::uint32_t>(row);
    }
    return rows;
}

} // namespace karvel
