#include "core/reader/words.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvel {

namespace {

bool isWhite(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isWhite(text[i]))
        ++i;
    return text.substr(i);
}

std::string_view trimRight(std::string_view text)
{
    std::size_t n = text.size();
    while (n > 0 && isWhite(text[n - 1]))
        --n;
    return text.substr(0, n);
}
} // namespace

std::string_view TrimWhite(std::string_view text)
{
    return trimRight(trimLeft(text));
}

namespace {

/// The word cut of CutWords, one byte at a time.
void cutWordsByByte(std::string_view line, int count, std::string_view* out)
{
    const std::string_view trimmed = TrimWhite(line);
    const char* p = trimmed.data();
    const char* const end = p + trimmed.size();
    int k = 0;
    while (k < count && p < end) {
        const char* blankAt = p;
        while (blankAt < end && *blankAt != ' ')
            ++blankAt;
        // The piece up to the blank, trimmed: white characters touching the
        // blank go with it.
        const char* wordEnd = blankAt;
        while (wordEnd > p && isWhite(wordEnd[-1]))
            --wordEnd;
        out[k++] = std::string_view(p, static_cast<std::size_t>(wordEnd - p));
        p = blankAt < end ? blankAt + 1 : end;
        while (p < end && isWhite(*p))
            ++p;
    }
    for (; k < count; ++k)
        out[k] = {};
}

#if defined(__SSE2__)
/// The same cut for a line whose only white character is the blank: the
/// words are then its runs of other bytes, found 64 bytes at a time from
/// masks of the blanks. Returns false (having cut nothing) for a line with
/// another white character, which the byte loop cuts instead.
bool cutBlankSeparated(std::string_view line, int count, std::string_view* out)
{
    const char* const data = line.data();
    const std::size_t size = line.size();
    const __m128i blank = _mm_set1_epi8(' ');
    const __m128i space = _mm_set1_epi8(32);
    int k = 0;
    bool inWord = false;
    std::size_t wordStart = 0;
    for (std::size_t base = 0; base < size && k < count; base += 64) {
        // 64 bytes, those past the line read as blanks.
        alignas(16) char padded[64];
        const char* chunk = data + base;
        if (size - base < 64) {
            std::memset(padded, ' ', sizeof padded);
            std::memcpy(padded, chunk, size - base);
            chunk = padded;
        }
        std::uint64_t blanks = 0;
        std::uint64_t otherWhite = 0;
        for (int part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
            const __m128i isBlank = _mm_cmpeq_epi8(bytes, blank);
            const __m128i isWhite = _mm_cmpeq_epi8(_mm_min_epu8(bytes, space), bytes);
            blanks |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(isBlank))) << (16 * part);
            otherWhite |=
                static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_andnot_si128(isBlank, isWhite))))
                << (16 * part);
        }
        if (otherWhite != 0)
            return false;
        const std::uint64_t words = ~blanks; // the bytes that belong to words
        int at = 0;                          // the next byte of the chunk to look at
        while (k < count) {
            if (!inWord) {
                const std::uint64_t ahead = words >> at;
                if (ahead == 0)
                    break;
                at += __builtin_ctzll(ahead);
                wordStart = base + static_cast<std::size_t>(at);
                inWord = true;
            }
            const std::uint64_t blanksAhead = blanks >> at;
            if (blanksAhead == 0)
                break; // the word goes on into the next 64 bytes
            at += __builtin_ctzll(blanksAhead);
            out[k++] = std::string_view(data + wordStart, base + static_cast<std::size_t>(at) - wordStart);
            inWord = false;
        }
    }
    if (inWord && k < count)
        out[k++] = std::string_view(data + wordStart, size - wordStart);
    for (; k < count; ++k)
        out[k] = {};
    return true;
}
#endif

} // namespace

void CutWords(std::string_view line, int count, std::string_view* out)
{
#if defined(__SSE2__)
    if (cutBlankSeparated(line, count, out))
        return;
#endif
    cutWordsByByte(line, count, out);
}

std::string_view WordOf(std::string_view line, int n)
{
    if (n < 1)
        return {};
    std::string_view rest = TrimWhite(line);
    for (int k = 1; !rest.empty(); ++k) {
        const std::size_t blank = rest.find(' ');
        if (blank == std::string_view::npos)
            return k == n ? rest : std::string_view{};
        if (k == n)
            return trimRight(rest.substr(0, blank));
        rest = trimLeft(rest.substr(blank + 1));
    }
    return {};
}

} // namespace karvel
