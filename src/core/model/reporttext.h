#pragma once
// The loaded text of one report, cut into lines once.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// The bytes of a report and where each of its lines starts. CRLF, LF and a
/// lone CR each end a line; a break at the very end opens no further line.
/// Bytes stay as they are: NUL and other control bytes are ordinary characters.
class ReportText {
public:
    /// A line is read as at most its first MaxLineLength bytes.
    static constexpr std::size_t MaxLineLength = 4096;

    ReportText() = default;
    /// Takes the bytes and cuts them into lines.
    explicit ReportText(std::string bytes);

    /// Number of lines.
    std::int32_t lineCount() const { return static_cast<std::int32_t>(m_starts.size()); }

    /// The line at index, without its break and cut to MaxLineLength bytes;
    /// empty for an index outside the text.
    std::string_view line(std::int32_t index) const
    {
        if (index < 0 || index >= lineCount())
            return {};
        const auto i = static_cast<std::size_t>(index);
        std::size_t length = m_lengths[i];
        if (length > MaxLineLength)
            length = MaxLineLength;
        return std::string_view(m_bytes.data() + m_starts[i], length);
    }

    /// Offset in bytes() where a line starts, and its whole length (not cut).
    std::size_t lineStart(std::int32_t index) const { return m_starts[static_cast<std::size_t>(index)]; }
    std::size_t lineLength(std::int32_t index) const { return m_lengths[static_cast<std::size_t>(index)]; }

    /// The line holding the byte at offset (a break byte belongs to the line
    /// before it); offset must lie inside the text.
    std::int32_t lineAt(std::size_t offset) const;

    /// Every line, ascending, whose text as line() gives it contains text;
    /// none for an empty text.
    std::vector<std::int32_t> linesContaining(std::string_view text) const;
    /// linesContaining for several texts at once, in one pass over the bytes.
    std::vector<std::vector<std::int32_t>> linesContainingEach(const std::vector<std::string_view>& texts) const;

    /// The first line from `from` to `to` inclusive whose text contains
    /// text, or -1 when none does.
    std::int32_t firstLineContaining(std::string_view text, std::int32_t from, std::int32_t to) const;

    /// Number of lines, unbounded.
    std::size_t lineTotal() const { return m_starts.size(); }

    /// The whole text as read.
    const std::string& bytes() const { return m_bytes; }

private:
    /// How much of the text's start its byte frequencies are taken from.
    static constexpr std::size_t FrequencySample = std::size_t(1) << 20;

    /// Calls found(offset) for every place from `from` on where needle lies
    /// whole before `to`, ascending, until found returns false.
    template <typename Found>
    void forEachOccurrence(std::string_view needle, std::size_t from, std::size_t to, Found found) const;

    std::string m_bytes;
    std::array<std::uint32_t, 256> m_frequency{};
    std::vector<std::uint32_t> m_starts;
    std::vector<std::uint32_t> m_lengths;
};

} // namespace karvel
