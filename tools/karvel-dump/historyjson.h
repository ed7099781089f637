#pragma once
// The JSON form of a turn archive, as karvel-dump --history prints it.

#include "core/history/turnarchive.h"
#include "jsonwriter.h"

#include <string>

namespace karvel {

/// Writes {"Game", "Race", "Turns", "Empires", "Systems", "ShipTypes",
/// "Forces"}: the archive's game and race, its standing turns in order
/// ({"TurnNumber", "File"}), then each list's keys in the place of their
/// first records with one entry per turn in every per-turn array (null
/// where the turn has no record of the key). Texts and file names are
/// written byte for byte as Latin-1 characters, as the dump writes them.
void WriteHistoryJson(JsonWriter& json, const TurnArchive& archive);

/// The same JSON as one string.
std::string HistoryJson(const TurnArchive& archive);

} // namespace karvel
