#include "widgets/gridsort.h"

#include "core/table/cellorder.h"
#include "session/displaytext.h"

#include <QLatin1StringView>
#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace karvel {

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// One distinct cell text's sort key: its class and, for a text, what the
/// comparison needs. An all-ASCII text compares by its bytes in lower case
/// (the first eight of them packed into one number, compared first), as a
/// selector entry's ASCII key does; any other text by its display text.
struct ValueKey {
    CellClass cell;
    std::uint64_t prefix = 0;
    const char* bytes = nullptr;
    std::uint32_t size = 0;
    std::int32_t display = -1; ///< index of the display text, -1 for ASCII
    std::uint32_t id = 0;      ///< which distinct text
};

std::uint64_t lowerPrefix(std::string_view bytes)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto byte = i < bytes.size() ? static_cast<unsigned char>(lowerAscii(bytes[i])) : 0;
        prefix = (prefix << 8) | byte;
    }
    return prefix;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

/// The ASCII texts' comparison ignoring case, past their equal prefixes.
int compareLowerAscii(const ValueKey& a, const ValueKey& b)
{
    if (a.prefix != b.prefix)
        return a.prefix < b.prefix ? -1 : 1;
    const std::uint32_t common = std::min(a.size, b.size);
    for (std::uint32_t i = 8; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a.bytes[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b.bytes[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

int compareBytes(const ValueKey& a, const ValueKey& b)
{
    const int common = std::memcmp(a.bytes, b.bytes, std::min(a.size, b.size));
    if (common != 0)
        return sign(common);
    return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
}

std::uint64_t hashBytes(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash ^ (hash >> 29);
}

/// The distinct texts of one column, and which of them each row holds.
struct DistinctCells {
    std::vector<TextRef> values;
    std::vector<std::uint32_t> ofRow;
};

DistinctCells distinctCells(const GridCells& body, std::size_t column)
{
    const std::size_t rows = body.rows();
    DistinctCells distinct;
    distinct.ofRow.resize(rows);
    std::size_t capacity = 16;
    while (capacity < 2 * rows)
        capacity *= 2;
    std::vector<std::uint32_t> table(capacity, 0); // a value's index plus 1; 0 for a free place
    // The cells come a block at a time, read where they lie.
    constexpr std::size_t Block = 2048;
    std::array<TextRef, Block> block;
    for (std::size_t row = 0; row < rows; ++row) {
        if (row % Block == 0)
            body.columnCells(column, row, std::min(Block, rows - row), block.data());
        // The texts lie all over the report: the ones a few rows on are
        // fetched while this one is hashed.
        constexpr std::size_t Ahead = 16;
        if (row % Block + Ahead < Block && row + Ahead < rows)
            __builtin_prefetch(block[row % Block + Ahead].data());
        const TextRef cell = block[row % Block];
        std::size_t slot = hashBytes(cell) & (capacity - 1);
        while (true) {
            const std::uint32_t taken = table[slot];
            if (taken == 0) {
                distinct.values.push_back(cell);
                table[slot] = static_cast<std::uint32_t>(distinct.values.size());
                distinct.ofRow[row] = static_cast<std::uint32_t>(distinct.values.size() - 1);
                break;
            }
            if (distinct.values[taken - 1] == cell) {
                distinct.ofRow[row] = taken - 1;
                break;
            }
            slot = (slot + 1) & (capacity - 1);
        }
    }
    return distinct;
}

} // namespace

std::vector<std::uint32_t> SortedBodyRows(const GridCells& body, int column, bool descending, bool reportIsUtf8)
{
    if (column < 0 || static_cast<std::size_t>(column) >= body.columns())
        return {};
    // Equal texts are ordered once: the column's distinct texts are ranked,
    // then the rows go in the order of their texts' ranks.
    const DistinctCells distinct = distinctCells(body, static_cast<std::size_t>(column));
    std::vector<ValueKey> keys(distinct.values.size());
    std::vector<QString> displays;
    for (std::size_t id = 0; id < distinct.values.size(); ++id) {
        const TextRef cell = distinct.values[id];
        ValueKey& key = keys[id];
        key.id = static_cast<std::uint32_t>(id);
        key.cell = ClassifyCell(cell);
        if (key.cell.kind != CellKind::Text)
            continue;
        key.bytes = cell.data();
        key.size = static_cast<std::uint32_t>(cell.size());
        if (isAscii(cell)) {
            key.prefix = lowerPrefix(cell);
        } else {
            key.display = static_cast<std::int32_t>(displays.size());
            displays.push_back(DisplayText(cell, reportIsUtf8));
        }
    }

    const auto compareTexts = [&displays](const ValueKey& a, const ValueKey& b) {
        int byText = 0;
        if (a.display < 0 && b.display < 0) {
            byText = compareLowerAscii(a, b);
        } else if (a.display >= 0 && b.display >= 0) {
            byText = QString::compare(displays[static_cast<std::size_t>(a.display)],
                                      displays[static_cast<std::size_t>(b.display)], Qt::CaseInsensitive);
        } else if (a.display >= 0) {
            byText = QString::compare(displays[static_cast<std::size_t>(a.display)], QLatin1StringView(b.bytes, b.size),
                                      Qt::CaseInsensitive);
        } else {
            byText = -QString::compare(displays[static_cast<std::size_t>(b.display)],
                                       QLatin1StringView(a.bytes, a.size), Qt::CaseInsensitive);
        }
        return byText != 0 ? sign(byText) : compareBytes(a, b);
    };
    std::uint32_t count = 0;
    const std::vector<std::uint32_t> valueRanks = RankValues(
        keys,
        [&](const ValueKey& a, const ValueKey& b) {
            return CompareCells(a.cell, b.cell, [&] { return compareTexts(a, b); });
        },
        count);

    std::vector<std::uint32_t> rowRanks(distinct.ofRow.size());
    for (std::size_t row = 0; row < rowRanks.size(); ++row)
        rowRanks[row] = valueRanks[distinct.ofRow[row]];
    return RowsByRank(rowRanks, count, descending);
}

} // namespace karvel
