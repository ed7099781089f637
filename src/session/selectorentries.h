#pragma once
// The entries of a selector: display text beside stored bytes, sorted as
// the selectors sort them.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// One selector entry: the text shown and the record bytes it stands for.
/// An entry whose text shown is its bytes, all ASCII (as most names are),
/// keeps the bytes alone.
/// A text kept only where it is needed: a null pointer (eight bytes) where
/// there is none, as for most entries.
class RareText {
public:
    RareText() = default;
    RareText(const RareText& other)
        : m_text(other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr)
    {
    }
    RareText(RareText&&) noexcept = default;
    RareText& operator=(const RareText& other)
    {
        if (this != &other)
            m_text = other.m_text ? std::make_unique<QString>(*other.m_text) : nullptr;
        return *this;
    }
    RareText& operator=(RareText&&) noexcept = default;
    ~RareText() = default;
    RareText& operator=(QString text)
    {
        m_text = std::make_unique<QString>(std::move(text));
        return *this;
    }
    bool isNull() const { return !m_text; }
    /// The text; an empty one when there is none.
    const QString& text() const;

private:
    std::unique_ptr<QString> m_text;
};

struct SelectorEntry {
    std::string bytes;
    /// The text shown, when it is not the ASCII bytes (never a null string
    /// then, if empty); a null string otherwise.
    RareText unusual;
    /// The place in its list of the record the entry stands for, when the
    /// entries were made from a list (SortedSelectorEntries); NoRecord for
    /// an entry added by its text alone.
    std::uint32_t record = NoRecord;
    static constexpr std::uint32_t NoRecord = 0xffffffffu;

    SelectorEntry() = default;
    SelectorEntry(QString displayText, std::string storedBytes);

    /// Whether the text shown is the bytes, all ASCII: its lower case then
    /// orders as the case-insensitive comparison does (a quicker sort key).
    /// An entry keeps no flag of its own for it.
    bool isAscii() const { return unusual.isNull(); }
    /// The text shown.
    QString display() const
    {
        return isAscii() ? QString::fromLatin1(bytes.data(), std::ssize(bytes)) : unusual.text();
    }
    /// Three-way comparison of the texts shown ignoring case (negative, 0,
    /// positive), as QString::compare with Qt::CaseInsensitive.
    int compareDisplay(const SelectorEntry& other) const;
    /// The same with a text.
    int compareDisplay(const QString& text) const;
    bool sameDisplay(const SelectorEntry& other) const;
};

/// Three-way comparison of two ASCII texts by their lower case.
int CompareLowerAscii(std::string_view a, std::string_view b);

/// True when a sorts before b: display texts ignoring letter case, then the
/// stored bytes.
bool SelectorEntryLess(const SelectorEntry& a, const SelectorEntry& b);

/// A sorted list of entries that selectors can share.
using SelectorEntries = std::shared_ptr<const std::vector<SelectorEntry>>;

/// The entries for these names, sorted as a selector sorts them (equal
/// entries in the order given), each with its name's place in names (at
/// most 2^32 - 1 names). Touches no widget: it may run on any thread.
SelectorEntries SortedSelectorEntries(const std::vector<std::string_view>& names, bool reportIsUtf8);

} // namespace karvel
