#pragma once
// A record field: a reference to text that the report owns, eight bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

class TextStore;
class ReportText;

/// A text that lives elsewhere: in a report's text, in a TextStore, or in a
/// string literal. It reads as a std::string_view wherever a text is used.
/// It cannot be made from a std::string or any other text that may go away:
/// only a report text, a store or a literal hands them out, and the text it
/// refers to must outlive it (a report owns its texts, so a record's fields
/// are valid as long as its report lives, also after the report is moved).
/// The pointer and the length share one 64-bit word; texts are at most
/// MaxSize bytes.
class TextRef {
public:
    static constexpr std::size_t MaxSize = 0xFFFF;

    /// The empty text.
    constexpr TextRef() = default;
    /// A string literal (static storage).
    template <std::size_t N>
    TextRef(const char (&literal)[N])
        : TextRef(literal, N - 1)
    {
    }
    template <std::size_t N>
    TextRef(const char (&&)[N]) = delete;

    std::string_view view() const
    {
        return {reinterpret_cast<const char*>(m_bits & PointerMask), static_cast<std::size_t>(m_bits >> PointerBits)};
    }
    operator std::string_view() const { return view(); }
    std::size_t size() const { return static_cast<std::size_t>(m_bits >> PointerBits); }
    bool empty() const { return size() == 0; }
    const char* data() const { return view().data(); }

    /// Texts compare by their bytes (with TextRefs, literals, strings and views).
    friend bool operator==(TextRef a, TextRef b) { return a.view() == b.view(); }
    friend bool operator==(TextRef a, std::string_view b) { return a.view() == b; }
    template <std::size_t N>
    friend bool operator==(TextRef a, const char (&literal)[N])
    {
        return a.view() == std::string_view(literal, N - 1);
    }
    friend bool operator<(TextRef a, std::string_view b) { return a.view() < b; }
    friend std::ostream& operator<<(std::ostream& out, TextRef text) { return out << text.view(); }

private:
    friend class TextStore;
    friend class ReportText;

    static constexpr int PointerBits = 48;
    static constexpr std::uint64_t PointerMask = (std::uint64_t(1) << PointerBits) - 1;

    /// Refers to size bytes at data, which must stay where they are.
    TextRef(const char* data, std::size_t size);
    /// The same for a place and size already known to fit.
    struct Checked { };
    TextRef(Checked, const char* data, std::size_t size)
        : m_bits(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(data))
                 | (static_cast<std::uint64_t>(size) << PointerBits))
    {
    }

    std::uint64_t m_bits = 0;
};

/// Texts kept for as long as the store lives. Each is copied once into
/// storage that never moves, so the TextRefs handed out stay valid when the
/// store is moved.
class TextStore {
public:
    TextStore() = default;
    TextStore(TextStore&&) noexcept = default;
    TextStore& operator=(TextStore&&) noexcept = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    /// A copy of text, kept by the store (texts longer than TextRef::MaxSize
    /// are cut to it).
    TextRef keep(std::string_view text);

private:
    static constexpr std::size_t ChunkSize = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    std::size_t m_used = ChunkSize; ///< bytes used of the last chunk
};

} // namespace karvel
