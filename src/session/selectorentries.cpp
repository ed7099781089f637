#include "session/selectorentries.h"

#include "session/displaytext.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <iterator>
#include <utility>

namespace karvel {

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int CompareLowerAscii(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(lowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(lowerAscii(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

const QString& RareText::text() const
{
    static const QString none;
    return m_text ? *m_text : none;
}

SelectorEntry::SelectorEntry(QString displayText, std::string storedBytes)
    : bytes(std::move(storedBytes))
{
    // The text shown is the bytes when each of its units is the ASCII byte
    // at its place.
    const bool ascii =
        static_cast<std::size_t>(displayText.size()) == bytes.size()
        && std::equal(bytes.begin(), bytes.end(), displayText.begin(), [](char byte, QChar unit) {
               return static_cast<unsigned char>(byte) < 0x80 && unit.unicode() == static_cast<unsigned char>(byte);
           });
    if (!ascii)
        unusual = displayText.isNull() ? QString(0, QChar()) : std::move(displayText);
}

int SelectorEntry::compareDisplay(const SelectorEntry& other) const
{
    if (isAscii() && other.isAscii())
        return CompareLowerAscii(bytes, other.bytes);
    if (isAscii())
        return QString::compare(QLatin1StringView(bytes.data(), std::ssize(bytes)), other.unusual.text(),
                                Qt::CaseInsensitive);
    if (other.isAscii())
        return QString::compare(unusual.text(), QLatin1StringView(other.bytes.data(), std::ssize(other.bytes)),
                                Qt::CaseInsensitive);
    return QString::compare(unusual.text(), other.unusual.text(), Qt::CaseInsensitive);
}

int SelectorEntry::compareDisplay(const QString& text) const
{
    if (isAscii())
        return QString::compare(QLatin1StringView(bytes.data(), std::ssize(bytes)), text, Qt::CaseInsensitive);
    return QString::compare(unusual.text(), text, Qt::CaseInsensitive);
}

bool SelectorEntry::sameDisplay(const SelectorEntry& other) const
{
    // An ASCII text shown never equals one that holds other letters.
    if (isAscii() != other.isAscii())
        return false;
    return isAscii() ? bytes == other.bytes : unusual.text() == other.unusual.text();
}

bool SelectorEntryLess(const SelectorEntry& a, const SelectorEntry& b)
{
    const int byText = a.compareDisplay(b);
    if (byText != 0)
        return byText < 0;
    return a.bytes < b.bytes;
}

namespace {

/// The first eight bytes of an ASCII text's lower case, the first byte
/// highest, zeros after a shorter text: two texts whose keys differ order
/// as their keys do, by their lower case.
std::uint64_t lowerPrefix(std::string_view text)
{
    std::uint64_t key = 0;
    const std::size_t size = std::min<std::size_t>(text.size(), 8);
    for (std::size_t i = 0; i < 8; ++i)
        key = key << 8 | (i < size ? static_cast<unsigned char>(lowerAscii(text[i])) : 0u);
    return key;
}

bool isAsciiText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

/// The entries of names[first, last), sorted.
std::vector<SelectorEntry> sortedPart(const std::vector<std::string_view>& names, std::size_t first, std::size_t last,
                                      bool reportIsUtf8)
{
    std::vector<SelectorEntry> unsorted(last - first);
    // Sorting their places moves a few bytes where sorting the entries would
    // move each entry's three strings again and again. Beside each place, the
    // lower case of an ASCII name's first bytes, made once for the sort: where
    // they differ they order the names as the comparison of their texts does.
    struct Place {
        std::uint64_t key = 0;
        std::uint32_t entry = 0;
        bool ascii = false;
    };
    std::vector<Place> order(unsorted.size());
    for (std::size_t i = first; i < last; ++i) {
        SelectorEntry& entry = unsorted[i - first];
        // An ASCII name is shown as its bytes, in UTF-8 as in Latin-1.
        if (isAsciiText(names[i]))
            entry.bytes = std::string(names[i]);
        else
            entry = SelectorEntry(DisplayText(names[i], reportIsUtf8), std::string(names[i]));
        entry.record = static_cast<std::uint32_t>(i);
        order[i - first] = {entry.isAscii() ? lowerPrefix(entry.bytes) : 0, static_cast<std::uint32_t>(i - first),
                            entry.isAscii()};
    }
    std::stable_sort(order.begin(), order.end(), [&unsorted](const Place& a, const Place& b) {
        const SelectorEntry& x = unsorted[a.entry];
        const SelectorEntry& y = unsorted[b.entry];
        if (!a.ascii || !b.ascii)
            return SelectorEntryLess(x, y);
        if (a.key != b.key)
            return a.key < b.key;
        const int byText = CompareLowerAscii(x.bytes, y.bytes);
        return byText != 0 ? byText < 0 : x.bytes < y.bytes;
    });
    std::vector<SelectorEntry> sorted;
    sorted.reserve(unsorted.size());
    for (const Place& place : order)
        sorted.push_back(std::move(unsorted[place.entry]));
    return sorted;
}

/// From this many names on, a list is sorted in parts side by side.
constexpr std::size_t SideBySide = 16384;

} // namespace

namespace {

/// The entries of names[first, end) sorted: in parts on threads of their own
/// (two parts for each level of depth), then merged: of equal entries the
/// earlier part's come first, so equal entries keep the order given.
std::vector<SelectorEntry> sortedParts(const std::vector<std::string_view>& names, std::size_t first, std::size_t end,
                                       bool reportIsUtf8, int depth)
{
    if (depth == 0 || end - first < SideBySide)
        return sortedPart(names, first, end, reportIsUtf8);
    const std::size_t middle = first + (end - first) / 2;
    auto later = std::async(std::launch::async, [&names, middle, end, reportIsUtf8, depth] {
        return sortedParts(names, middle, end, reportIsUtf8, depth - 1);
    });
    std::vector<SelectorEntry> earlier = sortedParts(names, first, middle, reportIsUtf8, depth - 1);
    std::vector<SelectorEntry> second = later.get();
    std::vector<SelectorEntry> merged;
    merged.reserve(end - first);
    std::merge(std::make_move_iterator(earlier.begin()), std::make_move_iterator(earlier.end()),
               std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()),
               std::back_inserter(merged), SelectorEntryLess);
    return merged;
}

} // namespace

SelectorEntries SortedSelectorEntries(const std::vector<std::string_view>& names, bool reportIsUtf8)
{
    // In quarters side by side (a list too short for it in one part).
    auto entries = std::make_shared<std::vector<SelectorEntry>>(sortedParts(names, 0, names.size(), reportIsUtf8, 2));
    return entries;
}

} // namespace karvel

// A selector of a large report holds an entry per system: its bytes, a
// pointer for a rare other text, and the record's place.
static_assert(sizeof(karvel::SelectorEntry) <= sizeof(std::string) + 16);
