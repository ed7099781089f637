#pragma once
// Cutting a report line into blank-separated words.

#include <string_view>

namespace karvel {

/// Trims white characters (codes 0 to 32) from both ends.
std::string_view TrimWhite(std::string_view text);

/// The n-th word (from 1) of the trimmed line: the line is cut at each blank,
/// every remainder trimmed again; empty for n below 1 or past the last word.
std::string_view WordOf(std::string_view line, int n);

/// Words 1 to count of the line in one pass, into out[0] to out[count - 1];
/// words past the last are empty.
void CutWords(std::string_view line, int count, std::string_view* out);

} // namespace karvel
