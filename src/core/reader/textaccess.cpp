#include "core/reader/parsers.h"
#include "core/reader/words.h"

namespace karvel {

std::string_view LineText(const Report& report, std::int32_t line)
{
    return report.Text.line(line);
}

std::int32_t FindLine(const Report& report, std::string_view text, std::int32_t from, std::int32_t to)
{
    if (to < from)
        return 0;
    // Lines past the last one read as empty and never match; a match on
    // line 0 reads as 0 like no match at all.
    const std::int32_t line = report.Text.firstLineContaining(text, from, to);
    return line < 0 ? 0 : line;
}

std::string_view GetWord(const Report& report, std::int32_t line, int n)
{
    return WordOf(report.Text.line(line), n);
}

} // namespace karvel
