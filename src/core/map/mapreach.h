#pragma once
// What a ship type reaches in a number of turns: the systems within the
// distance it travels, by the rule the measuring tool counts turns with.

#include "core/map/starmap.h"
#include "core/model/report.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace karvel {

/// A system within reach, from its nearest centre.
struct ReachedSystem {
    std::size_t system = 0; ///< index into Report::Systems
    std::size_t from = 0;   ///< the nearest centre, an index into Report::Systems
    double distance = 0;    ///< report units
    double turns = 0;       ///< the turns it needs (TurnsNeeded of the distance's text)
};

/// The distance a ship of this speed (a report text) travels in that many
/// turns, in report units; none when it cannot move.
std::optional<double> ReachDistance(std::string_view speed, int turns);

/// Every system of the layout (but the centres) that a ship of this speed
/// reaches in at most `turns` turns from one of the centres (indices into
/// Report::Systems), as TurnsNeeded counts the turns of a distance written
/// as DistanceText writes it, each with its nearest centre (the earlier of
/// equally near ones), in the layout's order. None for a ship that cannot
/// move.
std::vector<ReachedSystem> SystemsInReach(const Report& report, const MapLayout& layout,
                                          const std::vector<std::size_t>& centres, std::string_view speed, int turns);

} // namespace karvel
