#pragma once
// karvel-dump --history PATH...: the turns of one game and race from many
// reports, as one JSON object.

#include "core/error.h"

#include <optional>
#include <string>
#include <string_view>

namespace karvel {

/// Runs karvel-dump --history when it is the first argument, and gives the
/// exit status; --history anywhere else, or without a PATH, is a usage error
/// (usage printed after the reason). None when no argument is --history.
/// errorText renders an error as karvel-dump prints it, with its final ".".
std::optional<int> RunHistory(int argc, char** argv, std::string_view usage,
                              std::string (*errorText)(const Error& error));

} // namespace karvel
