#pragma once
// The loaded text of one report, cut into lines once, and the storage of
// every text the report's records refer to.

#include "core/model/textref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// How a text is cut into lines: in pieces, side by side, and what is done
/// on the way while the bytes are at hand. Whatever the pieces, the lines
/// are the same.
struct TextCutting {
    /// Runs task(0) to task(count - 1), each once, in any order or side by
    /// side, and returns when all are done; empty: one after the other.
    using RunTasks = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

    /// Offsets into the text where pieces begin besides 0, ascending; each
    /// is moved on to the start of the next line.
    std::vector<std::size_t> cuts;
    RunTasks run;
    /// Texts whose lines are found in the same pass, as linesContainingEach
    /// finds them.
    std::vector<std::string_view> texts;
    /// Called, on the thread that cut them, with runs of whole lines as they
    /// stand in the text (breaks included), and whether the cut saw that
    /// their bytes are all below 128; the runs together make the text.
    std::function<void(std::string_view lines, bool ascii)> visit;
    /// Runs of lines of about this many bytes are searched and visited while
    /// they are in the processor's cache.
    std::size_t runBytes = 64 * 1024;
    /// Whether the pass over the bytes takes the widest steps the processor
    /// has (else the narrowest it can, the same bytes found either way).
    bool widest = true;
};

/// The bytes of a report and where each of its lines starts. CRLF, LF and a
/// lone CR each end a line; a break at the very end opens no further line.
/// Bytes stay as they are: NUL and other control bytes are ordinary
/// characters. The bytes never move: moving a ReportText keeps them where
/// they are, so TextRefs into them stay valid; it cannot be copied.
class ReportText {
public:
    /// A line is read as at most its first MaxLineLength bytes.
    static constexpr std::size_t MaxLineLength = 4096;

    ReportText() = default;
    /// Takes the bytes and cuts them into lines.
    explicit ReportText(std::string bytes);
    /// Takes size bytes of a buffer, from its skip-th byte on, and cuts them
    /// into lines.
    ReportText(std::unique_ptr<char[]> buffer, std::size_t size, std::size_t skip = 0);
    /// The same, cut as cutting says; found, when given, gets the lines of
    /// each of cutting.texts.
    ReportText(std::string bytes, const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found);
    ReportText(std::unique_ptr<char[]> buffer, std::size_t size, std::size_t skip, const TextCutting& cutting,
               std::vector<std::vector<std::int32_t>>* found);
    /// A text moved from has no lines.
    ReportText(ReportText&& other) noexcept;
    ReportText& operator=(ReportText&& other) noexcept;
    ReportText(const ReportText&) = delete;
    ReportText& operator=(const ReportText&) = delete;

    /// Number of lines.
    std::int32_t lineCount() const { return static_cast<std::int32_t>(m_lineTotal); }

    /// The line at index, without its break and cut to MaxLineLength bytes;
    /// empty for an index outside the text.
    std::string_view line(std::int32_t index) const
    {
        if (index < 0 || index >= lineCount())
            return {};
        const auto i = static_cast<std::size_t>(index);
        std::size_t length = lineEnd(i) - m_starts[i];
        if (length > MaxLineLength)
            length = MaxLineLength;
        return std::string_view(m_data + m_starts[i], length);
    }

    /// Whether the line at index has no characters (as line() gives it);
    /// true for an index outside the text. Only a short line's bytes are
    /// looked at: a longer one is not empty by the place of the next.
    bool lineEmpty(std::int32_t index) const
    {
        if (index < 0 || index >= lineCount())
            return true;
        const auto i = static_cast<std::size_t>(index);
        const std::size_t next = i + 1 < m_lineTotal ? m_starts[i + 1] : m_size;
        // A break takes at most two bytes.
        return next - m_starts[i] <= 2 && lineEnd(i) == m_starts[i];
    }

    /// Offset in bytes() where a line starts, and its whole length (not cut).
    std::size_t lineStart(std::int32_t index) const { return m_starts[static_cast<std::size_t>(index)]; }
    std::size_t lineLength(std::int32_t index) const
    {
        const auto i = static_cast<std::size_t>(index);
        return lineEnd(i) - m_starts[i];
    }

    /// The line holding the byte at offset (a break byte belongs to the line
    /// before it); offset must lie inside the text.
    std::int32_t lineAt(std::size_t offset) const;

    /// Every line, ascending, whose text as line() gives it contains text;
    /// none for an empty text.
    std::vector<std::int32_t> linesContaining(std::string_view text) const;
    /// The same for the lines from `from` to `to` inclusive only.
    std::vector<std::int32_t> linesContaining(std::string_view text, std::int32_t from, std::int32_t to) const;
    /// linesContaining for several texts at once.
    std::vector<std::vector<std::int32_t>> linesContainingEach(const std::vector<std::string_view>& texts) const;

    /// The first line from `from` to `to` inclusive whose text contains
    /// text, or -1 when none does.
    std::int32_t firstLineContaining(std::string_view text, std::int32_t from, std::int32_t to) const;

    /// Number of lines, unbounded.
    std::size_t lineTotal() const { return m_lineTotal; }

    /// Lets the index of the lines go, for a text whose lines are looked up
    /// no more once it was read: there are no lines afterwards (lineCount()
    /// is 0), while the bytes and every text handed out stay as they are.
    void releaseLines()
    {
        m_starts.reset();
        m_lineTotal = 0;
    }

    /// The whole text as read.
    std::string_view bytes() const { return std::string_view(m_data, m_size); }

    /// A field for a piece of the text, which must lie inside bytes() (a
    /// piece that does not is a programming error: std::logic_error).
    TextRef ref(std::string_view piece) const
    {
        if (piece.empty())
            return {};
        if (piece.data() < m_data || piece.data() + piece.size() > m_data + m_size || piece.size() > TextRef::MaxSize)
            outside();
        // The bytes were checked once, when the text was made.
        return TextRef(TextRef::Checked{}, piece.data(), piece.size());
    }

    /// A copy of text kept beside the report's own, for as long as the text
    /// or what shares it (owner()) lives.
    TextRef keep(std::string_view text);

    /// A share of the storage of the text and the kept texts: whatever holds
    /// it may go on reading TextRefs of this text after the ReportText is gone.
    std::shared_ptr<const void> owner() const { return m_storage; }

private:
    /// Where the bytes live (in one of the two), and the kept texts.
    struct Storage {
        std::string text;
        std::unique_ptr<char[]> buffer;
        TextStore kept;
    };

    struct Piece;
    struct Needles;

    /// Cuts the bytes at m_data into lines as cutting says.
    void cutLines(const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found);
    /// Counts the bytes of the frequency sample, its pieces as cutting runs tasks.
    void countFrequencies(const TextCutting& cutting);
    /// The first line start at or after offset (m_size for none).
    std::size_t lineStartFrom(std::size_t offset) const;
    /// Cuts piece.begin to piece.end into lines, finding the texts on the
    /// way: in one pass over the bytes, sixteen at a time, looking for the
    /// line breaks and the texts' rarest bytes at once, where it can.
    void cutPiece(Piece& piece, const TextCutting& cutting, const Needles& needles) const;
    /// The same with a search of its own for each text in each run of lines.
    void cutPieceBySearch(Piece& piece, const TextCutting& cutting) const;
    /// Finds the texts in the lines of run from `from` to `to`, whose starts
    /// are lines[first] onwards, into piece.found.
    void findInRun(Piece& piece, const TextCutting& cutting, std::size_t from, std::size_t to, std::size_t first) const;
    [[noreturn]] static void outside();

    /// Where line i's text ends (before its break).
    std::size_t lineEnd(std::size_t i) const
    {
        std::size_t end = i + 1 < m_lineTotal ? m_starts[i + 1] : m_size;
        const std::size_t start = m_starts[i];
        // A line holds no CR or LF, so any at its end are its break.
        if (end > start && m_data[end - 1] == '\n')
            --end;
        if (end > start && m_data[end - 1] == '\r')
            --end;
        return end;
    }

    /// How much of the text its byte frequencies are taken from, in how
    /// many pieces.
    static constexpr std::size_t FrequencySample = std::size_t(1) << 20;
    static constexpr std::size_t FrequencyPieces = 16;

    /// The index of the needle's byte that is rarest in the text.
    std::size_t rarestByte(std::string_view needle) const;

    /// Calls found(offset) for every place from `from` on where needle lies
    /// whole before `to`, ascending, until found returns false.
    template <typename Found>
    void forEachOccurrence(std::string_view needle, std::size_t from, std::size_t to, Found found) const;

    std::shared_ptr<Storage> m_storage;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    std::unique_ptr<std::uint32_t[]> m_starts;
    std::size_t m_lineTotal = 0;
    std::array<std::uint32_t, 256> m_frequency{};
};

} // namespace karvel
