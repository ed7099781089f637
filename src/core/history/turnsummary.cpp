/*
 * Does the arithmetic behind turn summaries: mixing text ids into hashes, measuring and writing
 * decimal sums, finding one owner's totals and adding up the memory held.
 */
#include "core/history/turnsummary.h"

#include "core/model/fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace karvel {

namespace {

constexpr int MostDecimals = 6;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

template <typename T>
std::size_t bytesOf(const std::vector<T>& list)
{
    return list.capacity() * sizeof(T);
}

} // namespace

// Each id is mixed into the hash left by those before it, so order counts: {1, 2} and {2, 1} do
// not simply cancel out to one value, as a plain xor would make them.
std::uint64_t HashIds(std::initializer_list<TextId> ids)
{
    std::uint64_t hash = 0x9E3779B97F4A7C15ULL;
    for (const TextId id : ids) {
        hash = (hash ^ id) * 0xBF58476D1CE4E5B9ULL;
        hash ^= hash >> 31;
    }
    hash *= 0x94D049BB133111EBULL;
    return hash ^ (hash >> 32);
}

const std::array<std::string_view, EmpireFieldCount>& EmpireFieldNames()
{
    static const std::array<std::string_view, EmpireFieldCount> names = [] {
        std::array<std::string_view, EmpireFieldCount> list{};
        // Starts at the record's field 1, past the name, so entry i here names Fields[i] of an
        // EmpireState.
        for (std::size_t i = 0; i < EmpireFieldCount; ++i)
            list[i] = RecordFields<TEmpire>::fields[i + 1].name;
        return list;
    }();
    return names;
}

int DecimalsOf(std::string_view text)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    int decimals = 0;
    // Stops at the first character that is no digit: "12.50e3" gives 2, and "7." gives 0.
    for (std::size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i)
        ++decimals;
    return decimals;
}

std::optional<std::string> FormatSum(double sum, int decimals)
{
    if (!std::isfinite(sum))
        return std::nullopt;
    // A sign, 309 digits, the point and the decimals.
    std::array<char, 1 + 309 + 1 + MostDecimals + 8> room{};
    // The clamp keeps the text within room, which is sized for at most MostDecimals decimals.
    const auto written = std::to_chars(room.data(), room.data() + room.size(), sum, std::chars_format::fixed,
                                       std::clamp(decimals, 0, MostDecimals));
    if (written.ec != std::errc())
        return std::nullopt;
    std::string_view text(room.data(), static_cast<std::size_t>(written.ptr - room.data()));
    // A small negative sum can round to zero: -0.004 with 2 decimals is written "-0.00" and loses
    // its sign, while "-0.01" holds another digit and keeps it.
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string_view::npos)
        text.remove_prefix(1);
    return std::string(text);
}

const OwnerTotals* TurnSummary::totalsOf(TextId owner) const
{
    // The binary search relies on Totals ascending by Owner. The pointer given back points into
    // Totals, so it lasts only until that vector changes.
    const auto at = std::lower_bound(Totals.begin(), Totals.end(), owner,
                                     [](const OwnerTotals& totals, TextId id) { return totals.Owner < id; });
    return at != Totals.end() && at->Owner == owner ? &*at : nullptr;
}

std::size_t TurnSummary::memoryUsed() const
{
    // Lists are counted by capacity, not size, so room reserved but unfilled is included.
    return sizeof(*this) + bytesOf(Empires) + bytesOf(Systems) + bytesOf(ShipTypes) + bytesOf(Totals) + bytesOf(Forces)
        + bytesOf(OtherSums);
}

} // namespace karvel
