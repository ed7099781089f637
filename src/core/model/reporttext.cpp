#include "core/model/reporttext.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvel {

namespace {

bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

/// Calls found(offset) for every place where needle starts in bytes at or
/// after `from`, ascending, until found returns false. Sixteen places are
/// compared at a time on their first and last byte; candidates are then
/// checked whole.
template <typename Found>
void forEachMatch(std::string_view bytes, std::size_t from, std::string_view needle, Found found)
{
    const std::size_t n = needle.size();
    if (n == 0 || bytes.size() < n)
        return;
    const char* const data = bytes.data();
    const std::size_t places = bytes.size() - n + 1;
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    for (; i + 16 <= places; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + n - 1));
        unsigned mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (std::memcmp(data + i + bit, needle.data(), n) == 0 && !found(i + bit))
                return;
            mask &= mask - 1;
        }
    }
#endif
    for (; i < places; ++i) {
        if (data[i] == needle.front() && std::memcmp(data + i, needle.data(), n) == 0 && !found(i))
            return;
    }
}

} // namespace

ReportText::ReportText(std::string bytes)
    : m_bytes(std::move(bytes))
{
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    // A rough guess keeps the vectors from growing many times on big texts.
    m_starts.reserve(size / 48 + 1);
    m_lengths.reserve(size / 48 + 1);

    std::size_t start = 0;
    while (start < size) {
        // memchr finds the next LF quickly; a CR before it ends the line
        // there, and a CR directly followed by an LF is one break.
        const void* lf = std::memchr(data + start, '\n', size - start);
        const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        const void* cr = std::memchr(data + start, '\r', lfAt - start);
        std::size_t end = lfAt;
        std::size_t next = lf ? lfAt + 1 : size;
        if (cr) {
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
            next = (end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
        }
        m_starts.push_back(static_cast<std::uint32_t>(start));
        m_lengths.push_back(static_cast<std::uint32_t>(end - start));
        start = next;
    }
}

std::int32_t ReportText::lineAt(std::size_t offset) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<std::uint32_t>(offset));
    return static_cast<std::int32_t>(after - m_starts.begin()) - 1;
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
    const std::string_view range(m_bytes.data(), lineStart(to) + lineLength(to));
    std::int32_t result = -1;
    forEachMatch(range, lineStart(from), text, [&](std::size_t at) {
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

    std::vector<std::size_t> searched;
    for (std::size_t which = 0; which < texts.size(); ++which) {
        if (!texts[which].empty() && !holdsLineBreak(texts[which]) && texts[which].size() <= m_bytes.size())
            searched.push_back(which);
    }
    // Each text is searched for by its rarest byte, judged on the first
    // megabyte of the text: memchr finds that byte fast, and only where it
    // stands is the whole text compared.
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    std::array<std::size_t, 256> frequency{};
    for (std::size_t i = 0; i < std::min<std::size_t>(size, std::size_t(1) << 20); ++i)
        ++frequency[static_cast<unsigned char>(data[i])];
    for (std::size_t which : searched) {
        const std::string_view text = texts[which];
        std::size_t rare = 0;
        for (std::size_t j = 1; j < text.size(); ++j) {
            if (frequency[static_cast<unsigned char>(text[j])] < frequency[static_cast<unsigned char>(text[rare])])
                rare = j;
        }
        const char byte = text[rare];
        for (std::size_t from = rare; from < size;) {
            const void* found = std::memchr(data + from, byte, size - from);
            if (!found)
                break;
            const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(found) - data);
            const std::size_t startAt = at - rare;
            if (startAt + text.size() <= size && std::memcmp(data + startAt, text.data(), text.size()) == 0)
                record(which, startAt);
            from = at + 1;
        }
    }
    return lines;
}

} // namespace karvel
