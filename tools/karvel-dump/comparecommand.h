#pragma once
// karvel-dump --compare OLD NEW: the command line of a comparison.

#include "core/error.h"

#include <optional>
#include <string>
#include <string_view>

namespace karvel {

/// Runs `karvel-dump --compare OLD NEW` when the arguments hold --compare:
/// reads OLD, then NEW, and prints their comparison as JSON; gives the exit
/// status (0, 1 when a report cannot be read or the output not written, 2
/// for a usage error: any other option, a missing or further report). Gives
/// nothing when there is no --compare. Messages go to standard error,
/// rendered by errorText; usage is printed after a usage error.
std::optional<int> RunCompare(int argc, char** argv, std::string_view usage,
                              std::string (*errorText)(const Error& error));

} // namespace karvel
