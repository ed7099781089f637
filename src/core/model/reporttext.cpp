#include "core/model/reporttext.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <stdexcept>
#include <utility>

namespace karvel {

namespace {

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

template <typename Found>
void ReportText::forEachOccurrence(std::string_view needle, std::size_t from, std::size_t to, Found found) const
{
    // The needle is looked for by its rarest byte, judged on the start of the
    // text: memchr finds that byte fast, and only where it stands is the
    // whole needle compared.
    const std::size_t n = needle.size();
    if (n == 0 || to < from || to - from < n)
        return;
    const std::size_t rare = rarestByte(needle);
    const char* const data = m_data;
    const char byte = needle[rare];
    for (std::size_t at = from + rare; at + (n - rare) <= to;) {
        const void* hit = std::memchr(data + at, byte, to - (n - rare) + 1 - at);
        if (!hit)
            return;
        const std::size_t place = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        const std::size_t start = place - rare;
        if (std::memcmp(data + start, needle.data(), n) == 0 && !found(start))
            return;
        at = place + 1;
    }
}

std::size_t ReportText::rarestByte(std::string_view needle) const
{
    std::size_t rare = 0;
    for (std::size_t j = 1; j < needle.size(); ++j) {
        if (m_frequency[static_cast<unsigned char>(needle[j])] < m_frequency[static_cast<unsigned char>(needle[rare])])
            rare = j;
    }
    return rare;
}

ReportText::ReportText(std::string bytes)
    : ReportText(std::move(bytes), TextCutting{}, nullptr)
{
}

ReportText::ReportText(std::unique_ptr<char[]> buffer, std::size_t size, std::size_t skip)
    : ReportText(std::move(buffer), size, skip, TextCutting{}, nullptr)
{
}

ReportText::ReportText(std::string bytes, const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found)
    : m_storage(std::make_shared<Storage>())
{
    m_storage->text = std::move(bytes);
    m_data = m_storage->text.data();
    m_size = m_storage->text.size();
    cutLines(cutting, found);
}

ReportText::ReportText(std::unique_ptr<char[]> buffer, std::size_t size, std::size_t skip, const TextCutting& cutting,
                       std::vector<std::vector<std::int32_t>>* found)
    : m_storage(std::make_shared<Storage>())
{
    m_storage->buffer = std::move(buffer);
    skip = std::min(skip, size);
    m_data = m_storage->buffer.get() + skip;
    m_size = size - skip;
    cutLines(cutting, found);
}

ReportText::ReportText(ReportText&& other) noexcept
    : m_storage(std::move(other.m_storage))
    , m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_starts(std::move(other.m_starts))
    , m_lineTotal(std::exchange(other.m_lineTotal, 0))
    , m_frequency(other.m_frequency)
{
}

ReportText& ReportText::operator=(ReportText&& other) noexcept
{
    if (this != &other) {
        m_storage = std::move(other.m_storage);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_starts = std::move(other.m_starts);
        m_lineTotal = std::exchange(other.m_lineTotal, 0);
        m_frequency = other.m_frequency;
    }
    return *this;
}

void ReportText::countFrequencies(const TextCutting& cutting)
{
    // Byte frequencies choose how texts are searched: of the whole of a
    // small text, of pieces from all over a large one, each piece counted
    // on its own.
    const char* const data = m_data;
    const std::size_t size = m_size;
    const std::size_t pieces = size <= FrequencySample ? 1 : FrequencyPieces;
    const std::size_t piece = std::min(size, FrequencySample / pieces);
    std::vector<std::array<std::uint32_t, 256>> counts(pieces);
    const auto count = [&](std::size_t k) {
        // Four tables, so that a byte that repeats (the blank) does not wait
        // on its own count.
        std::array<std::array<std::uint32_t, 256>, 4> tables{};
        const std::size_t from = k * (size - piece) / std::max<std::size_t>(pieces - 1, 1);
        std::size_t i = from;
        for (; i + 8 <= from + piece; i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, data + i, sizeof word);
            for (int byte = 0; byte < 8; ++byte)
                ++tables[byte % 4][(word >> (8 * byte)) & 0xff];
        }
        for (; i < from + piece; ++i)
            ++tables[0][static_cast<unsigned char>(data[i])];
        for (std::size_t byte = 0; byte < 256; ++byte)
            counts[k][byte] = tables[0][byte] + tables[1][byte] + tables[2][byte] + tables[3][byte];
    };
    if (cutting.run && pieces > 1) {
        cutting.run(pieces, count);
    } else {
        for (std::size_t k = 0; k < pieces; ++k)
            count(k);
    }
    for (const auto& table : counts) {
        for (std::size_t byte = 0; byte < 256; ++byte)
            m_frequency[byte] += table[byte];
    }
}

/// One piece of the text being cut: its bytes, the starts of its lines and
/// the lines (counted from its first) that hold each text looked for.
struct ReportText::Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<std::uint32_t> starts;
    std::vector<std::vector<std::int32_t>> found;
    std::size_t firstLine = 0; ///< the index of its first line in the text
};

std::size_t ReportText::lineStartFrom(std::size_t offset) const
{
    // A line starts at 0, after an LF, and after a CR that no LF follows.
    if (offset == 0)
        return 0;
    for (std::size_t i = offset - 1; i < m_size; ++i) {
        if (m_data[i] == '\n')
            return i + 1;
        if (m_data[i] == '\r')
            return i + 1 < m_size && m_data[i + 1] == '\n' ? std::min(i + 2, m_size) : i + 1;
    }
    return m_size;
}

void ReportText::cutPieceBySearch(Piece& piece, const TextCutting& cutting) const
{
    const char* const data = m_data;
    const std::size_t size = m_size;
    const std::size_t end = piece.end;
    piece.found.assign(cutting.texts.size(), {});
    // A rough guess keeps the vector from growing many times on big pieces.
    piece.starts.reserve((end - piece.begin) / 48 + 1);

    // The next LF and the next CR at or after the line being cut (end for
    // none in the piece), each looked for again only once passed, so that a
    // text with only one kind of break costs one search for the other.
    std::size_t lfAt = piece.begin;
    std::size_t crAt = piece.begin;
    bool lfKnown = false;
    bool crKnown = false;
    const auto next = [&](char byte, std::size_t from) {
        const void* at = std::memchr(data + from, byte, end - from);
        return at ? static_cast<std::size_t>(static_cast<const char*>(at) - data) : end;
    };
    std::size_t runStart = piece.begin;
    std::size_t runFirst = 0;
    for (std::size_t start = piece.begin; start < end;) {
        if (start - runStart >= cutting.runBytes) {
            findInRun(piece, cutting, runStart, start, runFirst);
            if (cutting.visit)
                cutting.visit(std::string_view(data + runStart, start - runStart), false);
            runStart = start;
            runFirst = piece.starts.size();
        }
        piece.starts.push_back(static_cast<std::uint32_t>(start));
        if (!lfKnown || lfAt < start) {
            lfAt = next('\n', start);
            lfKnown = true;
        }
        if (!crKnown || crAt < start) {
            crAt = next('\r', start);
            crKnown = true;
        }
        // A CR before the LF ends the line there, and a CR directly
        // followed by an LF is one break. A piece ends at a line start, so a
        // line without either break in the piece is the text's last.
        if (crAt < lfAt)
            start = crAt + 1 < size && data[crAt + 1] == '\n' ? crAt + 2 : crAt + 1;
        else
            start = lfAt < end ? lfAt + 1 : end;
    }
    if (runStart < end) {
        findInRun(piece, cutting, runStart, end, runFirst);
        if (cutting.visit)
            cutting.visit(std::string_view(data + runStart, end - runStart), false);
    }
}

/// The texts looked for while the text is cut, by their rarest byte.
struct ReportText::Needles {
    struct Needle {
        std::size_t which; ///< its index in the texts
        std::string_view text;
        std::size_t rare;           ///< where its rarest byte stands in it
        std::uint64_t head = 0;     ///< its first eight bytes (or fewer) as a word...
        std::uint64_t headMask = 0; ///< ...and which bytes of the word they are
    };
    /// The texts' rarest bytes, each once, at most MaxBytes of them.
    static constexpr std::size_t MaxBytes = 8;
    std::vector<unsigned char> bytes;
    std::array<std::vector<Needle>, 256> byByte;
    /// Whether the pass of sixteen bytes at a time can look for them all.
    bool inBlocks = false;
};

#if defined(__SSE2__)
namespace {

/// Which bytes of a chunk of 64 are line breaks, the rare bytes looked for,
/// and bytes of 128 or more: a bit each.
struct ChunkBits {
    std::uint64_t breaks = 0;
    std::uint64_t rares = 0;
    std::uint64_t highs = 0;
};

/// Calls onChunk(at, bits) for each chunk of 64 bytes from begin to end;
/// the last few bytes are looked at from a copy, whose other bytes count
/// for nothing. bitsOf gives a whole chunk's bits.
template <typename BitsOf, typename OnChunk>
inline void forEachChunk(const char* data, std::size_t begin, std::size_t end, BitsOf bitsOf, OnChunk onChunk)
{
    alignas(32) char tail[64] = {};
    for (std::size_t at = begin; at < end; at += 64) {
        const char* chunk = data + at;
        std::uint64_t valid = ~std::uint64_t(0);
        if (end - at < 64) {
            std::memcpy(tail, chunk, end - at);
            chunk = tail;
            valid = (std::uint64_t(1) << (end - at)) - 1;
        }
        ChunkBits bits = bitsOf(chunk);
        bits.breaks &= valid;
        bits.rares &= valid;
        bits.highs &= valid;
        onChunk(at, bits);
    }
}

/// The pass with sixteen bytes a step, on every x86-64 processor.
template <typename OnChunk>
void scanBySixteen(const char* data, std::size_t begin, std::size_t end, const std::vector<unsigned char>& rareBytes,
                   OnChunk onChunk)
{
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    __m128i rare[8];
    const std::size_t rareCount = std::min<std::size_t>(rareBytes.size(), 8);
    for (std::size_t k = 0; k < rareCount; ++k)
        rare[k] = _mm_set1_epi8(static_cast<char>(rareBytes[k]));
    const auto bitsOf = [&](const char* chunk) {
        ChunkBits bits;
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
            const auto shift = 16 * part;
            bits.highs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(bytes))) << shift;
            const __m128i isBreak = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr));
            bits.breaks |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isBreak))) << shift;
            if (rareCount > 0) {
                __m128i any = _mm_cmpeq_epi8(bytes, rare[0]);
                for (std::size_t k = 1; k < rareCount; ++k)
                    any = _mm_or_si128(any, _mm_cmpeq_epi8(bytes, rare[k]));
                bits.rares |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(any))) << shift;
            }
        }
        return bits;
    };
    forEachChunk(data, begin, end, bitsOf, onChunk);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KARVEL_SCAN_BY_32 1
/// The same pass with thirty-two bytes a step, for processors with AVX2;
/// everything it calls is compiled into it for them.
template <typename OnChunk>
__attribute__((target("avx2"), flatten)) void scanByThirtyTwo(const char* data, std::size_t begin, std::size_t end,
                                                              const std::vector<unsigned char>& rareBytes,
                                                              OnChunk onChunk)
{
    const __m256i lf = _mm256_set1_epi8('\n');
    const __m256i cr = _mm256_set1_epi8('\r');
    __m256i rare[8];
    const std::size_t rareCount = std::min<std::size_t>(rareBytes.size(), 8);
    for (std::size_t k = 0; k < rareCount; ++k)
        rare[k] = _mm256_set1_epi8(static_cast<char>(rareBytes[k]));
    const auto bitsOf = [&](const char* chunk) __attribute__((target("avx2")))
    {
        ChunkBits bits;
        for (int part = 0; part < 2; ++part) {
            const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(chunk + 32 * part));
            const auto shift = 32 * part;
            bits.highs |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(bytes))) << shift;
            const __m256i isBreak = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, lf), _mm256_cmpeq_epi8(bytes, cr));
            bits.breaks |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(isBreak))) << shift;
            if (rareCount > 0) {
                __m256i any = _mm256_cmpeq_epi8(bytes, rare[0]);
                for (std::size_t k = 1; k < rareCount; ++k)
                    any = _mm256_or_si256(any, _mm256_cmpeq_epi8(bytes, rare[k]));
                bits.rares |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm256_movemask_epi8(any))) << shift;
            }
        }
        return bits;
    };
    forEachChunk(data, begin, end, bitsOf, onChunk);
}
#endif

} // namespace
#endif

void ReportText::cutPiece(Piece& piece, const TextCutting& cutting, const Needles& needles) const
{
#if defined(__SSE2__)
    if (!needles.inBlocks)
        return cutPieceBySearch(piece, cutting);
    const char* const data = m_data;
    const std::size_t size = m_size;
    const std::size_t end = piece.end;
    piece.found.assign(cutting.texts.size(), {});
    if (piece.begin >= end)
        return;
    // A rough guess keeps the vector from growing many times on big pieces.
    piece.starts.reserve((end - piece.begin) / 48 + 1);
    std::vector<std::size_t> lastFound(cutting.texts.size(), SIZE_MAX);

    std::size_t lineStart = piece.begin;
    std::size_t line = 0; // counted from the piece's first
    std::size_t runStart = piece.begin;
    // Whether the run has a byte of 128 or more: of the chunks before the one
    // being looked at, and in that one (its bytes' top bits) from `from` to `to`.
    bool runHigh = false;
    std::size_t chunkAt = piece.begin;
    std::uint64_t highs = 0;
    const auto highIn = [&](std::size_t from, std::size_t to) {
        from = std::max(from, chunkAt) - chunkAt;
        to = std::min(to, chunkAt + 64) - chunkAt;
        if (from >= to)
            return false;
        std::uint64_t bits = highs >> from;
        if (to - from < 64)
            bits &= (std::uint64_t(1) << (to - from)) - 1;
        return bits != 0;
    };
    piece.starts.push_back(static_cast<std::uint32_t>(lineStart));
    // A line ends at its first CR or LF; a CR directly followed by an LF is
    // one break, whose LF is passed over when it comes.
    const auto onBreak = [&](std::size_t at) {
        if (at < lineStart)
            return;
        lineStart = data[at] == '\r' && at + 1 < size && data[at + 1] == '\n' ? at + 2 : at + 1;
        if (lineStart >= end)
            return;
        if (lineStart - runStart >= cutting.runBytes) {
            if (cutting.visit)
                cutting.visit(std::string_view(data + runStart, lineStart - runStart),
                              !(runHigh || highIn(runStart, lineStart)));
            runStart = lineStart;
            runHigh = false;
        }
        piece.starts.push_back(static_cast<std::uint32_t>(lineStart));
        ++line;
    };
    // A rare byte of a text: the text found there when it stands whole in
    // the line, within the line's first MaxLineLength bytes.
    const auto onRare = [&](std::size_t at) {
        for (const Needles::Needle& needle : needles.byByte[static_cast<unsigned char>(data[at])]) {
            if (at < lineStart + needle.rare || lastFound[needle.which] == line)
                continue;
            const std::size_t from = at - needle.rare;
            const std::size_t n = needle.text.size();
            if (from + n > lineStart + MaxLineLength || from + n > end)
                continue;
            // Most rare bytes stand in other words: eight bytes compared at
            // once tell most of them apart before the whole text is.
            if (from + 8 <= size) {
                std::uint64_t word = 0;
                std::memcpy(&word, data + from, sizeof word);
                if ((word & needle.headMask) != needle.head)
                    continue;
            }
            if (std::memcmp(data + from, needle.text.data(), n) != 0)
                continue;
            lastFound[needle.which] = line;
            piece.found[needle.which].push_back(static_cast<std::int32_t>(line));
        }
    };
    // In the order of the bytes: each rare byte is judged in its line.
    const auto onChunk = [&](std::size_t at, const ChunkBits& bits) {
        chunkAt = at;
        highs = bits.highs;
        for (std::uint64_t both = bits.breaks | bits.rares; both != 0; both &= both - 1) {
            const int bit = __builtin_ctzll(both);
            if ((bits.breaks >> bit) & 1U)
                onBreak(at + static_cast<std::size_t>(bit));
            else
                onRare(at + static_cast<std::size_t>(bit));
        }
        runHigh = runHigh || highIn(runStart, at + 64);
    };
#if defined(KARVEL_SCAN_BY_32)
    static const bool thirtyTwo = __builtin_cpu_supports("avx2");
    if (thirtyTwo && cutting.widest)
        scanByThirtyTwo(data, piece.begin, end, needles.bytes, onChunk);
    else
        scanBySixteen(data, piece.begin, end, needles.bytes, onChunk);
#else
    scanBySixteen(data, piece.begin, end, needles.bytes, onChunk);
#endif
    if (cutting.visit)
        cutting.visit(std::string_view(data + runStart, end - runStart), !runHigh);
#else
    (void)needles;
    cutPieceBySearch(piece, cutting);
#endif
}

void ReportText::findInRun(Piece& piece, const TextCutting& cutting, std::size_t from, std::size_t to,
                           std::size_t first) const
{
    // Each text is looked for by its rarest byte; a text lies within one
    // line, so within the run. Lines are counted from the piece's first.
    const std::uint32_t* const starts = piece.starts.data();
    const std::size_t lines = piece.starts.size();
    for (std::size_t which = 0; which < cutting.texts.size(); ++which) {
        const std::string_view text = cutting.texts[which];
        if (text.empty() || holdsLineBreak(text) || text.size() > to - from)
            continue;
        std::vector<std::int32_t>& found = piece.found[which];
        forEachOccurrence(text, from, to, [&](std::size_t at) {
            const std::size_t line =
                static_cast<std::size_t>(std::upper_bound(starts + first, starts + lines, at) - starts) - 1;
            if (!found.empty() && static_cast<std::size_t>(found.back()) == line)
                return true;
            std::size_t lineEnd = line + 1 < lines ? starts[line + 1] : to;
            const std::size_t lineStart = starts[line];
            if (lineEnd > lineStart && m_data[lineEnd - 1] == '\n')
                --lineEnd;
            if (lineEnd > lineStart && m_data[lineEnd - 1] == '\r')
                --lineEnd;
            const std::size_t visible = std::min<std::size_t>(lineEnd - lineStart, MaxLineLength);
            if (at + text.size() <= lineStart + visible)
                found.push_back(static_cast<std::int32_t>(line));
            return true;
        });
    }
}

void ReportText::cutLines(const TextCutting& cutting, std::vector<std::vector<std::int32_t>>* found)
{
    const std::size_t size = m_size;
    // Every field refers into these bytes; check once that they can be referred to.
    if (size > 0)
        (void)TextRef(m_data, 0), (void)TextRef(m_data + size - 1, 0);
    countFrequencies(cutting);

    // The pieces, each from a line start to the next piece's.
    std::vector<Piece> pieces(1);
    for (const std::size_t cut : cutting.cuts) {
        const std::size_t begin = std::max(pieces.back().begin, lineStartFrom(std::min(cut, size)));
        if (begin > pieces.back().begin && begin < size)
            pieces.emplace_back().begin = begin;
    }
    for (std::size_t k = 0; k < pieces.size(); ++k)
        pieces[k].end = k + 1 < pieces.size() ? pieces[k + 1].begin : size;
    const auto run = [&cutting](std::size_t count, const std::function<void(std::size_t)>& task) {
        if (cutting.run) {
            cutting.run(count, task);
        } else {
            for (std::size_t k = 0; k < count; ++k)
                task(k);
        }
    };
    Needles needles;
    for (std::size_t which = 0; which < cutting.texts.size(); ++which) {
        const std::string_view text = cutting.texts[which];
        if (text.empty() || holdsLineBreak(text) || text.size() > size)
            continue;
        const std::size_t rare = rarestByte(text);
        const auto byte = static_cast<unsigned char>(text[rare]);
        if (needles.byByte[byte].empty())
            needles.bytes.push_back(byte);
        Needles::Needle needle{which, text, rare};
        const std::size_t headSize = std::min<std::size_t>(text.size(), 8);
        std::memcpy(&needle.head, text.data(), headSize);
        needle.headMask = headSize == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * headSize)) - 1;
        needles.byByte[byte].push_back(needle);
    }
    needles.inBlocks = needles.bytes.size() <= Needles::MaxBytes;
    run(pieces.size(), [&](std::size_t k) { cutPiece(pieces[k], cutting, needles); });

    // The pieces' lines put together: counted, then copied side by side.
    std::size_t lines = 0;
    std::vector<std::size_t> foundCount(cutting.texts.size(), 0);
    for (Piece& piece : pieces) {
        piece.firstLine = lines;
        lines += piece.starts.size();
        for (std::size_t which = 0; which < foundCount.size(); ++which)
            foundCount[which] += piece.found[which].size();
    }
    m_starts = std::make_unique_for_overwrite<std::uint32_t[]>(lines);
    m_lineTotal = lines;
    if (found) {
        found->assign(cutting.texts.size(), {});
        for (std::size_t which = 0; which < foundCount.size(); ++which)
            (*found)[which].resize(foundCount[which]);
    }
    std::vector<std::size_t> foundAt(pieces.size() * foundCount.size(), 0);
    for (std::size_t which = 0; which < foundCount.size(); ++which) {
        std::size_t at = 0;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            foundAt[k * foundCount.size() + which] = at;
            at += pieces[k].found[which].size();
        }
    }
    run(pieces.size(), [&](std::size_t k) {
        Piece& piece = pieces[k];
        std::copy(piece.starts.begin(), piece.starts.end(), m_starts.get() + piece.firstLine);
        piece.starts = {};
        if (!found)
            return;
        for (std::size_t which = 0; which < foundCount.size(); ++which) {
            std::int32_t* out = (*found)[which].data() + foundAt[k * foundCount.size() + which];
            for (const std::int32_t line : piece.found[which])
                *out++ = static_cast<std::int32_t>(piece.firstLine) + line;
        }
    });
}

void ReportText::outside()
{
    throw std::logic_error("a text field must refer into its report's text");
}

TextRef ReportText::keep(std::string_view text)
{
    if (!m_storage)
        m_storage = std::make_shared<Storage>();
    return m_storage->kept.keep(text);
}

std::int32_t ReportText::lineAt(std::size_t offset) const
{
    const std::uint32_t* const begin = m_starts.get();
    const auto after = std::upper_bound(begin, begin + m_lineTotal, static_cast<std::uint32_t>(offset));
    return static_cast<std::int32_t>(after - begin) - 1;
}

std::int32_t ReportText::firstLineContaining(std::string_view text, std::int32_t from, std::int32_t to) const
{
    // One search over the bytes of the whole range; a find that lies past a
    // line's first MaxLineLength bytes does not count, and the search goes on.
    if (text.empty() || holdsLineBreak(text))
        return -1;
    from = std::max(from, 0);
    to = std::min(to, lineCount() - 1);
    if (from > to)
        return -1;
    std::int32_t result = -1;
    forEachOccurrence(text, lineStart(from), lineStart(to) + lineLength(to), [&](std::size_t at) {
        const std::int32_t line = lineAt(at);
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if (at + text.size() > lineStart(line) + visible)
            return true;
        result = line;
        return false;
    });
    return result;
}

std::vector<std::int32_t> ReportText::linesContaining(std::string_view text) const
{
    return std::move(linesContainingEach({text}).front());
}

std::vector<std::int32_t> ReportText::linesContaining(std::string_view text, std::int32_t from, std::int32_t to) const
{
    std::vector<std::int32_t> lines;
    from = std::max(from, 0);
    to = std::min(to, lineCount() - 1);
    if (text.empty() || holdsLineBreak(text) || from > to)
        return lines;
    std::int32_t line = from;
    forEachOccurrence(text, lineStart(from), lineStart(to) + lineLength(to), [&](std::size_t at) {
        while (line + 1 < lineCount() && lineStart(line + 1) <= at)
            ++line;
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if ((lines.empty() || lines.back() != line) && at + text.size() <= lineStart(line) + visible)
            lines.push_back(line);
        return true;
    });
    return lines;
}

std::vector<std::vector<std::int32_t>> ReportText::linesContainingEach(const std::vector<std::string_view>& texts) const
{
    std::vector<std::vector<std::int32_t>> lines(texts.size());
    std::vector<std::int32_t> cursor(texts.size(), 0);
    // Matches of one text come in ascending order: its cursor moves forward
    // to the line holding each (by search when it lies far ahead).
    const auto record = [&](std::size_t which, std::size_t at) {
        std::int32_t& line = cursor[which];
        std::vector<std::int32_t>& found = lines[which];
        if (line + 1 < lineCount() && lineStart(line + 1) <= at) {
            line = at - lineStart(line + 1) > MaxLineLength ? lineAt(at) : line + 1;
            while (line + 1 < lineCount() && lineStart(line + 1) <= at)
                ++line;
        }
        if (!found.empty() && found.back() == line)
            return;
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if (at + texts[which].size() <= lineStart(line) + visible)
            found.push_back(line);
    };

    // Texts whose rarest byte is the same are looked for in one pass: at
    // each place of that byte, each of them is compared whole.
    struct Searched {
        std::size_t which;
        std::size_t rare;
    };
    std::array<std::vector<Searched>, 256> byByte;
    for (std::size_t which = 0; which < texts.size(); ++which) {
        const std::string_view text = texts[which];
        if (text.empty() || holdsLineBreak(text) || text.size() > m_size)
            continue;
        const std::size_t rare = rarestByte(text);
        byByte[static_cast<unsigned char>(text[rare])].push_back({which, rare});
    }
    for (std::size_t byte = 0; byte < byByte.size(); ++byte) {
        const std::vector<Searched>& group = byByte[byte];
        if (group.empty())
            continue;
        for (std::size_t at = 0; at < m_size;) {
            const void* hit = std::memchr(m_data + at, static_cast<int>(byte), m_size - at);
            if (!hit)
                break;
            const auto place = static_cast<std::size_t>(static_cast<const char*>(hit) - m_data);
            for (const Searched& searched : group) {
                const std::string_view text = texts[searched.which];
                if (place >= searched.rare && place - searched.rare + text.size() <= m_size
                    && std::memcmp(m_data + place - searched.rare, text.data(), text.size()) == 0)
                    record(searched.which, place - searched.rare);
            }
            at = place + 1;
        }
    }
    return lines;
}

} // namespace karvel
