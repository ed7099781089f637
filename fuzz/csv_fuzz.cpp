// libFuzzer target over the CSV form: the input is cut into cells (lines at
// LF, cells at the unit separator 0x1F), written as CSV and as tab-separated
// text, and parsed back; every cell must come back as the viewer shows it,
// with the formula guard's ' where the guard applies.
#include "core/table/csv.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Table = std::vector<std::vector<std::string>>;

/// Parses text in the dialect: fields in double quotes where they hold the
/// separator, a quote, CR or LF, quotes doubled inside; each line ended by
/// the dialect's line end.
Table parse(std::string_view text, const karvel::CsvDialect& dialect)
{
    Table lines;
    std::vector<std::string> line;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    __builtin_trap(); // a quote never closed
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
        }
        if (text.substr(i, dialect.lineEnd.size()) == dialect.lineEnd) {
            line.push_back(std::move(field));
            field.clear();
            lines.push_back(std::move(line));
            line.clear();
            i += dialect.lineEnd.size();
        } else if (i < text.size() && text[i] == dialect.separator) {
            line.push_back(std::move(field));
            field.clear();
            ++i;
        } else if (i < text.size()) {
            if (text[i] == '"' || text[i] == '\r' || text[i] == '\n')
                __builtin_trap(); // a field that needed quotes had none
            field += text[i++];
        }
    }
    if (!line.empty() || !field.empty())
        __builtin_trap(); // the last line has no line end
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const bool utf8 = size > 0 && (data[0] & 1);
    Table cells(1);
    std::size_t from = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == '\n' || input[i] == '\x1f') {
            cells.back().push_back(karvel::DisplayUtf8(input.substr(from, i - from), utf8));
            if (i < input.size() && input[i] == '\n')
                cells.emplace_back();
            from = i + 1;
        }
    }
    for (const karvel::CsvDialect& dialect : {karvel::CsvFile, karvel::TabSeparated}) {
        std::string text;
        for (const std::vector<std::string>& line : cells)
            karvel::AppendCsvLine(
                text, line.size(), [&line](std::size_t i) { return std::string_view(line[i]); }, dialect);
        const Table back = parse(text, dialect);
        if (back.size() != cells.size())
            __builtin_trap();
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (back[row].size() != cells[row].size())
                __builtin_trap();
            for (std::size_t column = 0; column < cells[row].size(); ++column) {
                const std::string& cell = cells[row][column];
                const std::string expected = karvel::NeedsFormulaGuard(cell) ? "'" + cell : cell;
                if (back[row][column] != expected)
                    __builtin_trap();
            }
        }
    }
    return 0;
}
