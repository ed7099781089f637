#include "core/reader/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace karvel {

namespace {
/// Numbers of at most this many digits and no exponent are read without
/// from_chars: their digits fit a double exactly.
constexpr std::size_t FastDigits = 15;
constexpr double PowersOfTen[FastDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// For a well-formed decimal out of double's range: whether its magnitude is
// at least 1 (an overflow) rather than below it (an underflow).
bool isOverflow(const char* first, const char* last)
{
    long digitsBeforePoint = 0;
    long firstNonZero = -1;
    long index = 0;
    bool afterPoint = false;
    const char* p = first;
    for (; p < last && *p != 'e' && *p != 'E'; ++p) {
        if (*p == '.') {
            afterPoint = true;
            continue;
        }
        if (firstNonZero < 0 && *p != '0')
            firstNonZero = index;
        if (!afterPoint)
            ++digitsBeforePoint;
        ++index;
    }
    if (firstNonZero < 0)
        return false;
    long exponent = 0;
    if (p < last) {
        const char* e = p + 1;
        const bool negative = *e == '-';
        if (*e == '+' || *e == '-')
            ++e;
        if (std::from_chars(e, last, exponent).ec != std::errc())
            return !negative; // an exponent too long for a long
        if (negative)
            exponent = -exponent;
    }
    return digitsBeforePoint - firstNonZero - 1 + exponent >= 0;
}
} // namespace

std::optional<double> ParseDecimal(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;

    std::size_t i = begin;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t magnitude = i;

    // Check the syntax ourselves: from_chars alone would take "inf", "nan"
    // and hexadecimal forms.
    std::size_t intDigits = 0;
    while (i < end && isDigit(text[i])) {
        ++i;
        ++intDigits;
    }
    std::size_t fracDigits = 0;
    if (i < end && text[i] == '.') {
        ++i;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++fracDigits;
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    const bool withExponent = i < end && (text[i] == 'e' || text[i] == 'E');
    if (withExponent) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < end && isDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != end)
        return std::nullopt;
    if (!withExponent && intDigits + fracDigits <= FastDigits) {
        // The digits make an integer below 2^53 and the power of ten is
        // exact, so one division gives the correctly rounded value.
        std::uint64_t digits = 0;
        for (std::size_t at = magnitude; at < end; ++at) {
            if (text[at] != '.')
                digits = 10 * digits + static_cast<std::uint64_t>(text[at] - '0');
        }
        const double value = static_cast<double>(digits) / PowersOfTen[fracDigits];
        return negative ? -value : value;
    }

    double value = 0.0;
    const char* first = text.data() + magnitude;
    const char* last = text.data() + end;
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ptr != last)
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // Too large (no value) or too small (rounds to zero).
        if (!isOverflow(first, last))
            value = 0.0;
        else
            return std::nullopt;
    } else if (result.ec != std::errc()) {
        return std::nullopt;
    }
    if (std::isinf(value))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace karvel
