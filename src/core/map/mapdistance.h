#pragma once
// Distances between systems in report coordinates, and the turns a ship
// needs to cover them.

#include "core/model/nameindex.h"
#include "core/model/report.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace karvel {

/// The straight-line distance between two systems in report coordinates
/// (their X and Y read as numbers by the reader's rules); none when a
/// coordinate is no number or the distance is too large to count.
std::optional<double> SystemDistance(const TSystem& from, const TSystem& to);

/// A distance with two decimals and a point, whatever the locale: "30.23".
std::string DistanceText(double distance);

/// The turns a ship of this speed (a report text) needs to cover a distance
/// written as DistanceText writes it: the distance divided by the speed,
/// rounded up. None when the speed is no number or not above 0: the ship
/// cannot move.
std::optional<double> TurnsNeeded(std::string_view distanceText, std::string_view speed);
/// The same for a speed already read as a number (as ParseDecimal reads it).
std::optional<double> TurnsNeeded(std::string_view distanceText, double perTurn);

/// One of the reporting race's ship types and the turns it needs.
struct ShipTypeTurns {
    std::size_t shipType = 0; ///< index into Report::ShipTypes
    std::optional<double> turns;
};

/// For each of the reporting race's own ship types (Owner equal to the race
/// name, as the name index finds them), in list order, the turns it needs
/// for the distance.
std::vector<ShipTypeTurns> OwnShipTypeTurns(const Report& report, const NameIndex& names,
                                            std::string_view distanceText);

/// "1 turn", "3 turns" or "cannot move".
std::string TurnsText(const std::optional<double>& turns);

} // namespace karvel
