#pragma once
// The CSV form of a table, shared by the grids' export and karvel-dump:
// UTF-8 texts as the viewer shows them, fields quoted only where needed, and
// a guard that keeps a spreadsheet from running a report text as a formula.
// The same rules with a tab between fields make the text the grids copy.

#include <string>
#include <string_view>

namespace karvel {

/// How fields are separated and lines ended.
struct CsvDialect {
    char separator;
    std::string_view lineEnd;
};

/// Files: a comma between fields, CRLF after every line.
inline constexpr CsvDialect CsvFile{',', "\r\n"};
/// The clipboard: a tab between fields, LF after every line.
inline constexpr CsvDialect TabSeparated{'\t', "\n"};

/// True when a field starts with =, +, -, @, a tab or CR and is neither a
/// number by the reader's number rules nor made of - characters only (the
/// report's "-" and "---"): such a field gets a leading '.
bool NeedsFormulaGuard(std::string_view text);

/// True when the field must stand in double quotes: it holds the separator,
/// a double quote, CR or LF.
bool NeedsQuotes(std::string_view text, const CsvDialect& dialect);

/// Appends one field of UTF-8 text: the guard's ' first where it applies,
/// and the whole in double quotes (each double quote doubled) where needed,
/// the guard inside the quotes.
void AppendCsvField(std::string& out, std::string_view text, const CsvDialect& dialect);

/// Appends a line: the fields separated by the dialect's separator, then
/// its line end. text(i) gives field i of count as UTF-8.
template <typename FieldText>
void AppendCsvLine(std::string& out, std::size_t count, FieldText text, const CsvDialect& dialect)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out.push_back(dialect.separator);
        AppendCsvField(out, text(i), dialect);
    }
    out.append(dialect.lineEnd);
}

/// Appends report bytes as the viewer shows them, in UTF-8: the bytes as
/// they are in a UTF-8 report (each byte that starts no valid UTF-8
/// sequence becomes U+FFFD, as the viewer's display does), each byte one
/// Latin-1 character in any other.
void AppendDisplayUtf8(std::string& out, std::string_view bytes, bool reportIsUtf8);

/// The same as a string.
std::string DisplayUtf8(std::string_view bytes, bool reportIsUtf8);

/// The same as a view: the bytes themselves where they need no change (ASCII,
/// or valid UTF-8 in a UTF-8 report), else the text made in scratch.
std::string_view DisplayUtf8(std::string_view bytes, bool reportIsUtf8, std::string& scratch);

} // namespace karvel
