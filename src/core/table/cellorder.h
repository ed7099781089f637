#pragma once
// The order of a grid's cells when the user sorts a column: cells that read
// as numbers first, by value; then texts, in the order the caller compares
// them by; then empty cells. Equal cells keep the order of their rows.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace karvel {

/// What a cell reads as, for sorting; the kinds in their ascending order.
enum class CellKind : std::uint8_t { Number, Text, Empty };

/// A cell's kind and, for a number, its value.
struct CellClass {
    CellKind kind = CellKind::Empty;
    double number = 0.0;
};

/// Number when the text reads as a number by the reader's number rules
/// (ParseDecimal), Empty for no bytes at all, else Text.
CellClass ClassifyCell(std::string_view bytes);

/// Three-way comparison (negative, zero, positive) of two classified cells in
/// ascending order: numbers by value, then texts by compareTexts() (called
/// only when both are texts), then empty cells.
template <typename CompareTexts>
int CompareCells(const CellClass& a, const CellClass& b, CompareTexts&& compareTexts)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case CellKind::Number:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case CellKind::Text:
        return compareTexts();
    case CellKind::Empty:
        break;
    }
    return 0;
}

/// Ranks values: sorts keys (one a value, each carrying its value's index
/// as a member `id`) ascending by a three-way comparison and gives each value
/// its place among the different ones, values that compare equal sharing
/// one rank. Returns the ranks by value index; count gets how many ranks.
template <typename Key, typename Compare>
std::vector<std::uint32_t> RankValues(std::vector<Key>& keys, Compare compare, std::uint32_t& count)
{
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) { return compare(a, b) < 0; });
    std::vector<std::uint32_t> ranks(keys.size());
    count = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i == 0 || compare(keys[i - 1], keys[i]) != 0)
            ++count;
        ranks[keys[i].id] = count - 1;
    }
    return ranks;
}

/// The rows (from 0) ordered by their ranks (each below count), ascending or
/// descending; rows of one rank stay in report order both ways, as a stable
/// sort keeps them.
std::vector<std::uint32_t> RowsByRank(const std::vector<std::uint32_t>& ranks, std::uint32_t count, bool descending);

} // namespace karvel
