/*
 * Turns report bytes into UTF-8 and UTF-8 texts into delimited fields. The two halves are
 * separate: a caller converts with DisplayUtf8 first and passes the result to AppendCsvField,
 * which decides on the formula guard and the quotes independently. Conversion copies only when a
 * text has to change, so the view returned may point either at the input or at the caller's
 * scratch string.
 */
#include "core/table/csv.h"

#include "core/reader/numbers.h"

#include <algorithm>

namespace karvel {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD"; // U+FFFD

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF)
{
    return byte >= low && byte <= high;
}

/// The length of the valid UTF-8 sequence at the start of bytes, or a
/// negative number when none starts there.
int sequenceLength(std::string_view bytes)
{
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    int length = 0;
    // Narrowed for four lead bytes: after E0 and F0 a lower second byte would be an overlong form,
    // after ED a higher one a surrogate, and after F4 a higher one a code point above U+10FFFF. C0
    // and C1 are refused as leads because they could only begin overlong forms.
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        if (static_cast<std::size_t>(i) >= bytes.size()
            || !isContinuation(at(i), i == 1 ? low : 0x80, i == 1 ? high : 0xBF))
            return -i;
    }
    return length;
}

bool onlyDashes(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '-'; });
}

} // namespace

bool NeedsFormulaGuard(std::string_view text)
{
    if (text.empty())
        return false;
    switch (text.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        break;
    default:
        return false;
    }
    // The dash test comes first, so "-" and "---" pass unguarded without being parsed as numbers.
    return !onlyDashes(text) && !ParseDecimal(text);
}

bool NeedsQuotes(std::string_view text, const CsvDialect& dialect)
{
    return std::any_of(text.begin(), text.end(),
                       [&](char c) { return c == dialect.separator || c == '"' || c == '\r' || c == '\n'; });
}

void AppendCsvField(std::string& out, std::string_view text, const CsvDialect& dialect)
{
    // Judged on the raw text, before any quoting: =a,b in a comma file becomes "'=a,b".
    const bool guarded = NeedsFormulaGuard(text);
    if (!NeedsQuotes(text, dialect)) {
        if (guarded)
            out.push_back('\'');
        out.append(text);
        return;
    }
    out.push_back('"');
    if (guarded)
        out.push_back('\'');
    for (const char c : text) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

void AppendDisplayUtf8(std::string& out, std::string_view bytes, bool reportIsUtf8)
{
    if (!reportIsUtf8) {
        for (const char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte < 0x80) {
                out.push_back(c);
            } else {
                // Latin-1 codes equal their code points, so two bytes are enough: E9 becomes C3
                // A9.
                out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
                out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
            }
        }
        return;
    }
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Runs of ASCII and valid sequences go out in one piece.
        std::size_t run = i;
        int length = 0;
        while (run < bytes.size() && (length = sequenceLength(bytes.substr(run))) > 0)
            run += static_cast<std::size_t>(length);
        out.append(bytes.substr(i, run - i));
        if (run == bytes.size())
            break;
        out.append(Replacement);
        // Skips one byte, not the whole broken sequence: E2 82 41 gives two replacement characters
        // and then A, since 82 cannot start a sequence either.
        i = run + 1;
    }
}

std::string_view DisplayUtf8(std::string_view bytes, bool reportIsUtf8, std::string& scratch)
{
    std::size_t i = 0;
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    if (i == bytes.size())
        return bytes;
    // The scan goes on from the first byte that is not ASCII; all before it is already known to be
    // valid.
    if (reportIsUtf8) {
        int length = 0;
        while (i < bytes.size() && (length = sequenceLength(bytes.substr(i))) > 0)
            i += static_cast<std::size_t>(length);
        if (i == bytes.size())
            return bytes;
    }
    // The view returned from here lasts only until scratch is next changed or destroyed.
    scratch.clear();
    AppendDisplayUtf8(scratch, bytes, reportIsUtf8);
    return scratch;
}

std::string DisplayUtf8(std::string_view bytes, bool reportIsUtf8)
{
    std::string out;
    out.reserve(bytes.size());
    AppendDisplayUtf8(out, bytes, reportIsUtf8);
    return out;
}

} // namespace karvel
