/*
 * Turns UTF-16 input into UTF-8 and tests whether other bytes are well-formed UTF-8. The
 * byte-order mark alone decides the path: its two bytes select the byte order, and the units after
 * it are decoded one by one into code points and encoded again. Without that mark nothing is
 * converted, and a caller can go on to measure a UTF-8 mark and validate the bytes. Damaged UTF-16
 * is repaired with replacement characters, while damaged UTF-8 is only reported. No state is kept
 * between calls.
 */
#include "core/reader/encoding.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace karvel {

namespace {

// Expects a code point up to 0x10FFFF that is no surrogate; it checks neither. For example, 0x20AC
// takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string fromUtf16(std::string_view bytes, bool bigEndian)
{
    constexpr std::uint32_t Replacement = 0xFFFD;
    std::string out;
    // Only a first estimate: ASCII needs half the input size, and the string grows when other
    // characters need more.
    out.reserve(bytes.size() / 2 + bytes.size() / 8);
    const auto unit = [&](std::size_t at) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::size_t i = 0;
    while (i + 1 < bytes.size()) {
        const std::uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 < bytes.size()) {
                const std::uint32_t low = unit(i);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // The second unit is consumed only when it completes a pair. Otherwise it is
                    // decoded afresh in the next round, so D800 0041 gives U+FFFD and then "A".
                    i += 2;
                    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                    appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                    continue;
                }
            }
            appendUtf8(out, Replacement);
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            appendUtf8(out, Replacement);
        } else {
            appendUtf8(out, u);
        }
    }
    if (i < bytes.size())
        appendUtf8(out, Replacement);
    return out;
}

} // namespace

std::optional<std::string> FromUtf16(std::string_view bytes)
{
    // A text of just the two mark bytes still counts as UTF-16 and converts to an empty string,
    // not to no value.
    if (bytes.size() < 2)
        return std::nullopt;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    if (b0 == 0xFF && b1 == 0xFE)
        return fromUtf16(bytes.substr(2), false);
    if (b0 == 0xFE && b1 == 0xFF)
        return fromUtf16(bytes.substr(2), true);
    return std::nullopt;
}

std::size_t Utf8MarkLength(std::string_view bytes)
{
    return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
}

bool IsValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII sixteen, then eight bytes at a time.
#if defined(__SSE2__)
        if (end - p >= 16 && _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) == 0) {
            p += 16;
            continue;
        }
#endif
        // The mask tests the top bit of each byte, so the machine's byte order does not matter;
        // memcpy allows an unaligned p.
        if (end - p >= 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, p, 8);
            if ((chunk & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // C0 and C1 are left out because they could only encode values below 0x80, so two-byte
        // forms need no range check later.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte counts too: E2 82 at the end leaves 2 bytes with extra 2, and is rejected
        // before p[2] is read.
        if (end - p <= extra)
            return false;
        for (int k = 1; k <= extra; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (p[k] & 0x3F);
        }
        // Refuses overlong forms, surrogates and values past Unicode's end: E0 80 80 decodes to 0,
        // F4 90 80 80 to 0x110000.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
            || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace karvel
