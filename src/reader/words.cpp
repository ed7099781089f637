#include "reader/words.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvel {

namespace {
// Lines up to this length are cut with bit masks; longer ones byte by byte.
constexpr std::size_t MaskedLength = 512;
bool isWhite(char c) { return static_cast<unsigned char>(c) <= 32; }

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

std::string_view TrimWhite(std::string_view text) { return trimRight(trimLeft(text)); }

void CutWords(std::string_view line, int count, std::string_view* out)
{
    const std::string_view trimmed = TrimWhite(line);
    const char* const base = trimmed.data();
    const std::size_t size = trimmed.size();
    int k = 0;
#if defined(__SSE2__)
    if (size <= MaskedLength) {
        // Bit masks of the white bytes and of the blanks, 64 bytes a word:
        // a word starts at the first byte that is not white, ends at the
        // next blank, and loses the white bytes before that blank.
        std::uint64_t white[MaskedLength / 64 + 1] = {};
        std::uint64_t blank[MaskedLength / 64 + 1] = {};
        const __m128i space = _mm_set1_epi8(' ');
        const __m128i bias = _mm_set1_epi8(static_cast<char>(0x80));
        const __m128i whiteLimit = _mm_set1_epi8(static_cast<char>(' ' ^ 0x80));
        for (std::size_t i = 0; i < size; i += 16) {
            char chunk[16] = {};
            const char* src = base + i;
            if (i + 16 > size) {
                std::memcpy(chunk, src, size - i);
                src = chunk;
            }
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
            // Unsigned byte <= 32: signed compare with the sign bit flipped.
            const auto w = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmplt_epi8(_mm_xor_si128(bytes, bias), whiteLimit), _mm_cmpeq_epi8(bytes, space)))));
            const auto b = static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space))));
            white[i / 64] |= w << (i % 64);
            blank[i / 64] |= b << (i % 64);
        }
        // Bytes past the end count as white and as a blank.
        const std::size_t words = (size + 63) / 64 + 1;
        for (std::size_t i = size; i < words * 64; i = (i / 64 + 1) * 64) {
            const std::uint64_t tail = ~std::uint64_t{0} << (i % 64);
            white[i / 64] |= tail;
            blank[i / 64] |= tail;
        }
        const auto next = [&](const std::uint64_t* mask, std::size_t from, bool set) {
            for (std::size_t w = from / 64; w < words; ++w) {
                std::uint64_t bits = set ? mask[w] : ~mask[w];
                if (w == from / 64)
                    bits &= ~std::uint64_t{0} << (from % 64);
                if (bits)
                    return w * 64 + static_cast<std::size_t>(__builtin_ctzll(bits));
            }
            return size;
        };
        std::size_t p = 0;
        while (k < count && p < size) {
            const std::size_t at = next(blank, p, true);
            std::size_t end = at;
            while (end > p && isWhite(base[end - 1]))
                --end;
            out[k++] = std::string_view(base + p, end - p);
            p = at >= size ? size : next(white, at + 1, false);
        }
        for (; k < count; ++k)
            out[k] = {};
        return;
    }
#endif
    const char* p = base;
    const char* const end = p + size;
    // Words are short: a plain loop beats a library search per word.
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
