#pragma once
// Byte-order marks and UTF-8 checks on a report's raw bytes.

#include <string>
#include <string_view>

namespace karvel {

/// A text that starts with a UTF-16 byte-order mark (FF FE or FE FF) is
/// converted to UTF-8 (unpaired surrogates and a lone last byte become
/// U+FFFD); a UTF-8 byte-order mark at the very start is dropped. Any other
/// text is returned as it is.
std::string NormaliseByteOrder(std::string bytes);

/// True when the whole text is valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

} // namespace karvel
