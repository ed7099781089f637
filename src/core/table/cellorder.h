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

/// Sorts keys that each carry their row (a member `row`, the row's place in
/// report order) by a three-way comparison of their cells, ascending or
/// descending. Keys whose cells compare equal stay in report order in both
/// directions, as a stable sort keeps them.
template <typename Key, typename Compare>
void SortRowKeys(std::vector<Key>& keys, bool descending, Compare compare)
{
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int order = compare(a, b);
        if (order != 0)
            return descending ? order > 0 : order < 0;
        return a.row < b.row;
    });
}

} // namespace karvel
