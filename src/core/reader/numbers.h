#pragma once
// Decimal numbers as reports write them, independent of the process locale.

#include <optional>
#include <string_view>

namespace karvel {

/// Reads text as a decimal number: optional blanks, an optional sign, digits
/// with an optional point and optional digits (or a point and digits), an
/// optional exponent (e or E, optional sign, digits), optional blanks. The
/// value is the correctly rounded double. Anything else, and a value that
/// rounds to infinity, gives no value.
std::optional<double> ParseDecimal(std::string_view text);

} // namespace karvel
