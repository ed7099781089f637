#pragma once
// The texts of a turn archive, each kept once however many turns name it.
// A text is known by a 32-bit TextId: short number texts ("412.50", "-3")
// are held in the id itself, every other text once in the pool.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// A text of an archive. Two ids of one pool are equal exactly when their
/// texts are.
using TextId = std::uint32_t;

/// The bytes of a text of the archive, for as long as this value and its
/// pool live.
class ArchiveText {
public:
    std::string_view view() const { return m_pooled ? m_text : std::string_view(m_chars, m_size); }
    operator std::string_view() const { return view(); }

private:
    friend class TextPool;
    std::string_view m_text;
    char m_chars[8] = {};
    std::uint8_t m_size = 0;
    bool m_pooled = false;
};

/// The texts of an archive, each stored once. Not safe for several threads
/// at once while it changes; reading from several threads is.
class TextPool {
public:
    /// The id of the empty text (held in the id, as it is for every pool).
    static constexpr TextId Empty = 0x80000000u;

    /// The id of text, stored once: a text seen before gets its earlier id.
    TextId intern(std::string_view text);
    /// The same, with the text's Hash() already known.
    TextId intern(std::string_view text, std::uint64_t hash);

    /// The id text has in this pool, without storing it; none when the pool
    /// does not hold it.
    std::optional<TextId> find(std::string_view text) const;
    /// The same, with the text's Hash() already known.
    std::optional<TextId> find(std::string_view text, std::uint64_t hash) const;

    /// Asks for the memory that interning a text of that hash reads first,
    /// and then (once that is at hand) for the text it compares first.
    void prefetch(std::uint64_t hash) const;
    void prefetchText(std::uint64_t hash) const;

    /// The text of an id handed out by this pool.
    ArchiveText text(TextId id) const;

    /// How many texts are stored in the pool (those held in their ids aside).
    std::size_t size() const { return m_starts.size(); }
    /// Bytes of memory the pool holds.
    std::size_t memoryUsed() const;

    /// The hash the pool files a text under.
    static std::uint64_t Hash(std::string_view text);
    /// The id that holds text itself: texts of at most seven characters of
    /// "0123456789.-+eE"; 0 for any other text.
    static TextId Packed(std::string_view text);

private:
    void grow();
    std::string_view stored(std::uint32_t index) const
    {
        const std::uint64_t start = m_starts[index];
        const std::uint64_t end = index + 1 < m_starts.size() ? m_starts[index + 1] : m_bytes.size();
        return std::string_view(m_bytes.data() + start, end - start);
    }

    std::string m_bytes;                 ///< every pooled text, one after the other
    std::vector<std::uint64_t> m_starts; ///< where each pooled text starts in m_bytes
    /// Open addressing over the pooled texts: the index plus 1, 0 for a free
    /// slot; the number of slots is a power of two.
    std::vector<std::uint32_t> m_slots;
};

} // namespace karvel
