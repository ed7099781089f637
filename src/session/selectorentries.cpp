#include "session/selectorentries.h"

#include "session/displaytext.h"

#include <algorithm>
#include <cstdint>
#include <future>
#include <iterator>
#include <utility>

namespace karvel {

SelectorEntry::SelectorEntry(QString displayText, std::string storedBytes)
    : display(std::move(displayText))
    , bytes(std::move(storedBytes))
{
    isAscii = true;
    asciiKey.reserve(static_cast<std::size_t>(display.size()));
    for (const QChar c : std::as_const(display)) {
        const char16_t unit = c.unicode();
        if (unit >= 0x80) {
            isAscii = false;
            asciiKey.clear();
            return;
        }
        asciiKey.push_back(unit >= 'A' && unit <= 'Z' ? static_cast<char>(unit - 'A' + 'a') : static_cast<char>(unit));
    }
}

bool SelectorEntryLess(const SelectorEntry& a, const SelectorEntry& b)
{
    const int byText = a.isAscii && b.isAscii ? a.asciiKey.compare(b.asciiKey)
                                              : QString::compare(a.display, b.display, Qt::CaseInsensitive);
    if (byText != 0)
        return byText < 0;
    return a.bytes < b.bytes;
}

namespace {

/// The entries of names[first, last), sorted.
std::vector<SelectorEntry> sortedPart(const std::vector<std::string_view>& names, std::size_t first, std::size_t last,
                                      bool reportIsUtf8)
{
    std::vector<SelectorEntry> unsorted;
    unsorted.reserve(last - first);
    for (std::size_t i = first; i < last; ++i)
        unsorted.emplace_back(DisplayText(names[i], reportIsUtf8), std::string(names[i]));
    // Sorting their places moves four bytes where sorting the entries would
    // move each entry's three strings again and again.
    std::vector<std::uint32_t> order(unsorted.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&unsorted](std::uint32_t a, std::uint32_t b) {
        return SelectorEntryLess(unsorted[a], unsorted[b]);
    });
    std::vector<SelectorEntry> sorted;
    sorted.reserve(unsorted.size());
    for (const std::uint32_t i : order)
        sorted.push_back(std::move(unsorted[i]));
    return sorted;
}

/// From this many names on, the two halves are sorted side by side.
constexpr std::size_t SideBySide = 16384;

} // namespace

SelectorEntries SortedSelectorEntries(const std::vector<std::string_view>& names, bool reportIsUtf8)
{
    auto entries = std::make_shared<std::vector<SelectorEntry>>();
    if (names.size() < SideBySide) {
        *entries = sortedPart(names, 0, names.size(), reportIsUtf8);
        return entries;
    }
    // Each half on a thread of its own, then merged: of equal entries the
    // first half's come first, so equal entries keep the order given.
    const std::size_t half = names.size() / 2;
    auto later = std::async(std::launch::async, [&names, half, reportIsUtf8] {
        return sortedPart(names, half, names.size(), reportIsUtf8);
    });
    std::vector<SelectorEntry> first = sortedPart(names, 0, half, reportIsUtf8);
    std::vector<SelectorEntry> second = later.get();
    entries->reserve(names.size());
    std::merge(std::make_move_iterator(first.begin()), std::make_move_iterator(first.end()),
               std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()),
               std::back_inserter(*entries), SelectorEntryLess);
    return entries;
}

} // namespace karvel
