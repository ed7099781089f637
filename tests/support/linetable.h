#pragma once
// Builds report texts whose line numbers matter from a line-to-text table.

#include <map>
#include <string>

namespace karvel::test {

/// A text of `lineCount` lines, LF-separated: the given lines hold their
/// texts, all others the filler (which must not be empty where a table must
/// not end).
inline std::string LineTable(const std::map<int, std::string>& lines, int lineCount, const std::string& filler = "-")
{
    std::string text;
    for (int i = 0; i < lineCount; ++i) {
        const auto it = lines.find(i);
        text += it != lines.end() ? it->second : filler;
        text += '\n';
    }
    return text;
}

} // namespace karvel::test
