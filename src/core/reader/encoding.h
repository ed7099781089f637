#pragma once
// Byte-order marks and UTF-8 checks on a report's raw bytes.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace karvel {

/// For a text that starts with a UTF-16 byte-order mark (FF FE or FE FF):
/// the text converted to UTF-8 (unpaired surrogates and a lone last byte
/// become U+FFFD); none for any other text.
std::optional<std::string> FromUtf16(std::string_view bytes);

/// 3 when the text starts with a UTF-8 byte-order mark (which is dropped),
/// else 0.
std::size_t Utf8MarkLength(std::string_view bytes);

/// True when the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

} // namespace karvel
