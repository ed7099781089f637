#pragma once
// Reading a turn report into a fresh model: what the program calls.

#include "core/model/report.h"

#include <cstdint>
#include <string>

namespace karvel {

/// Files larger than this are refused before they are read.
inline constexpr std::uint64_t MaxReportFileSize = std::uint64_t(1) << 30;

/// Reads a report from its bytes into a fresh model (byte-order marks
/// handled as the file reader does). Throws Error on a bad size, and when
/// tables that run on into each other would read far more rows than the
/// text has lines (a message about the file, its path left empty).
Report ReadReportText(std::string bytes);

/// Reads the file at path into a fresh model. Throws Error with "Cannot
/// open file %s" when it cannot be read, and when it is too large; a message
/// about the file as a whole names its path.
Report ReadReportFile(const std::string& path);

} // namespace karvel
