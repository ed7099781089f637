#pragma once
// The entries of a selector: display text beside stored bytes, sorted as
// the selectors sort them.

#include <QString>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// One selector entry: the text shown and the record bytes it stands for.
struct SelectorEntry {
    QString display;
    std::string bytes;
    /// For an all-ASCII display text: the text in lower case, which orders as
    /// the case-insensitive comparison does (a quicker sort key).
    std::string asciiKey;
    bool isAscii = false;

    SelectorEntry() = default;
    SelectorEntry(QString displayText, std::string storedBytes);
};

/// True when a sorts before b: display texts ignoring letter case, then the
/// stored bytes.
bool SelectorEntryLess(const SelectorEntry& a, const SelectorEntry& b);

/// A sorted list of entries that selectors can share.
using SelectorEntries = std::shared_ptr<const std::vector<SelectorEntry>>;

/// The entries for these names, sorted as a selector sorts them (equal
/// entries in the order given). Touches no widget: it may run on any thread.
SelectorEntries SortedSelectorEntries(const std::vector<std::string_view>& names, bool reportIsUtf8);

} // namespace karvel
