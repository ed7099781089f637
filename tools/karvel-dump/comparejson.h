#pragma once
// The JSON form of a comparison of two reports, as karvel-dump --compare
// prints it.

#include "core/compare/reportchanges.h"
#include "core/model/report.h"
#include "jsonwriter.h"

#include <string>

namespace karvel {

/// Writes {"Old", "New", "Systems", "Empires", "ShipTypes", "Forces"}: the
/// two reports' GameName, RaceName and TurnNumber, then each list's items
/// with their key, change and fields (a missing old or new text and a
/// missing difference as null), then the forces with their two sums as
/// numbers (whole sums without a fraction). Texts are written byte for byte
/// as Latin-1 characters, as the dump writes them.
void WriteChangesJson(JsonWriter& json, const ReportChanges& changes);

/// The same JSON as one string.
std::string ChangesJson(const ReportChanges& changes);

/// The lines karvel-dump prints before comparing reports of different games
/// or races (games first), each ending in a line feed; empty when both are
/// the same. Names are written as the dump writes texts.
std::string DifferentReportsNotice(const ReportChanges& changes);

} // namespace karvel
