#pragma once
// Where the systems a report knows only by position were seen before: the
// latest earlier turn of the archive that saw each with an owner.

#include "core/history/turnarchive.h"
#include "core/map/mapcolours.h"
#include "core/model/report.h"

#include <cstddef>

namespace karvel {

/// The sightings of the report's systems whose Owner is "Unknown" (the
/// report stands for the archive's turn shownTurn, a place in its turns()):
/// for each, the latest turn before shownTurn whose state of the system's
/// name has an owner other than "Unknown", with that owner, its Population
/// and the difference of the two turns' numbers. A system that no earlier
/// turn saw so has none.
LastSightings FindLastSightings(const Report& report, const TurnArchive& archive, std::size_t shownTurn);

} // namespace karvel
