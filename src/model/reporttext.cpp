#include "model/reporttext.h"

#include <algorithm>
#include <cstring>
#include <string.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvel {

ReportText::ReportText(std::string bytes)
    : m_bytes(std::move(bytes))
{
    const char* const data = m_bytes.data();
    const std::size_t size = m_bytes.size();
    // A rough guess keeps the vectors from growing many times on big texts.
    m_starts.reserve(size / 40 + 1);
    m_lengths.reserve(size / 40 + 1);

    std::size_t start = 0;
    std::size_t i = 0;
    while (i < size) {
        // memchr finds the next LF quickly; a CR before it ends a line too.
        const void* lf = std::memchr(data + i, '\n', size - i);
        const std::size_t lfAt = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
        const void* cr = std::memchr(data + i, '\r', lfAt - i);
        std::size_t end;
        std::size_t next;
        if (cr) {
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - data);
            next = (end + 1 < size && data[end + 1] == '\n') ? end + 2 : end + 1;
        } else if (lf) {
            end = lfAt;
            next = lfAt + 1;
        } else {
            end = size;
            next = size;
        }
        m_starts.push_back(static_cast<std::uint32_t>(start));
        m_lengths.push_back(static_cast<std::uint32_t>(end - start));
        start = next;
        i = next;
    }
}

std::int32_t ReportText::lineAt(std::size_t offset) const
{
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), static_cast<std::uint32_t>(offset));
    return static_cast<std::int32_t>(after - m_starts.begin()) - 1;
}

namespace {
bool holdsLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}
} // namespace

std::int32_t ReportText::firstLineContaining(std::string_view text, std::int32_t from, std::int32_t to) const
{
    // One search over the bytes of the whole range; a find that lies past a
    // line's first MaxLineLength bytes does not count, and the search goes on
    // from the next line.
    if (text.empty() || holdsLineBreak(text))
        return -1;
    from = std::max(from, 0);
    to = std::min(to, lineCount() - 1);
    const char* const data = m_bytes.data();
    std::int32_t line = from;
    while (line <= to) {
        const std::size_t begin = lineStart(line);
        const std::size_t end = lineStart(to) + lineLength(to);
        if (end - begin < text.size())
            return -1;
        const void* hit = ::memmem(data + begin, end - begin, text.data(), text.size());
        if (!hit)
            return -1;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - data);
        line = lineAt(at);
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if (at + text.size() <= lineStart(line) + visible)
            return line;
        ++line;
    }
    return -1;
}

namespace {

/// Calls found(offset) for every place where needle starts in bytes, in
/// ascending order. Compares sixteen places at a time on their first and
/// last byte, then checks the candidates whole.
template <typename Found>
void forEachMatch(std::string_view bytes, std::string_view needle, Found found)
{
    const std::size_t n = needle.size();
    if (n == 0 || bytes.size() < n)
        return;
    const char* const data = bytes.data();
    const std::size_t places = bytes.size() - n + 1;
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(needle.front());
    const __m128i last = _mm_set1_epi8(needle.back());
    for (; i + 16 <= places; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + n - 1));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first),
                                                                             _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (std::memcmp(data + i + bit, needle.data(), n) == 0)
                found(i + bit);
            mask &= mask - 1;
        }
    }
#endif
    for (; i < places; ++i) {
        if (data[i] == needle.front() && std::memcmp(data + i, needle.data(), n) == 0)
            found(i);
    }
}

} // namespace

std::vector<std::int32_t> ReportText::linesContaining(std::string_view text) const
{
    std::vector<std::int32_t> lines;
    if (text.empty() || holdsLineBreak(text))
        return lines;
    std::int32_t line = 0;
    forEachMatch(m_bytes, text, [&](std::size_t at) {
        // Matches come in ascending order: move the line forward to the one
        // holding this match.
        if (!lines.empty() && at < lineStart(lines.back()) + lineLength(lines.back()))
            return;
        while (line + 1 < lineCount() && lineStart(line + 1) <= at)
            line = (at - lineStart(line + 1) > 4096) ? lineAt(at) : line + 1;
        const std::size_t visible = std::min<std::size_t>(lineLength(line), MaxLineLength);
        if (at + text.size() <= lineStart(line) + visible && (lines.empty() || lines.back() != line))
            lines.push_back(line);
    });
    return lines;
}

} // namespace karvel
