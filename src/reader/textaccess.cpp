/*
 * Looks up lines and words of a report by line number and searches a range of lines for a text,
 * all through the report's own line access.
 */
#include "reader/reader.h"
#include "reader/words.h"

#include <algorithm>

namespace karvel {

std::string_view LineText(const Report& report, std::int32_t line)
{
    return report.Text.line(line);
}

std::int32_t FindLine(const Report& report, std::string_view text, std::int32_t from, std::int32_t to)
{
    // An empty text would be found in the first line searched, so it counts as no match.
    if (to < from || text.empty())
        return 0;
    // Lines past the last one read as empty and never match.
    const std::int32_t last = std::min(to, report.Text.lineCount() - 1);
    for (std::int32_t i = std::max(from, 0); i <= last; ++i) {
        if (report.Text.line(i).find(text) != std::string_view::npos)
            return i;
    }
    return 0;
}

std::string_view GetWord(const Report& report, std::int32_t line, int n)
{
    return WordOf(report.Text.line(line), n);
}

} // namespace karvel
