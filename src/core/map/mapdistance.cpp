/*
 * Measures the way between two systems and works out how many turns a ship takes for it. The turns
 * are derived from the written distance, rounded to two decimals, rather than from the full
 * double, so they fit the figure DistanceText gives. A speed that is no number or not above zero
 * yields an empty optional, which TurnsText words as "cannot move".
 */
#include "core/map/mapdistance.h"

#include "core/reader/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace karvel {

namespace {

/// Quotients closer than this (relatively) to a whole number count as it:
/// a speed such as 0.29 has no exact double.
constexpr double Tolerance = 1e-12;

std::string fixed(double value, int decimals)
{
    // The largest double has 309 digits before the point, so any finite value fits with the 0 or 2
    // decimals used here.
    char buffer[512];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    return std::string(buffer, end);
}

} // namespace

std::optional<double> SystemDistance(const TSystem& from, const TSystem& to)
{
    const std::optional<double> x1 = ParseDecimal(from.X), y1 = ParseDecimal(from.Y);
    const std::optional<double> x2 = ParseDecimal(to.X), y2 = ParseDecimal(to.Y);
    if (!x1 || !y1 || !x2 || !y2)
        return std::nullopt;
    const double distance = std::hypot(*x2 - *x1, *y2 - *y1);
    if (!std::isfinite(distance) || distance > 1e100)
        return std::nullopt;
    return distance;
}

std::string DistanceText(double distance)
{
    return fixed(distance, 2);
}

std::optional<double> TurnsNeeded(std::string_view distanceText, std::string_view speed)
{
    const std::optional<double> perTurn = ParseDecimal(speed);
    if (!perTurn)
        return std::nullopt;
    return TurnsNeeded(distanceText, *perTurn);
}

std::optional<double> TurnsNeeded(std::string_view distanceText, double perTurn)
{
    const std::optional<double> distance = ParseDecimal(distanceText);
    // Negated comparisons, so that NaN is refused as well.
    if (!distance || !(perTurn > 0) || !(*distance >= 0))
        return std::nullopt;
    // In hundredths, where the distance is a whole number.
    const double hundredths = std::round(*distance * 100);
    const double step = perTurn * 100;
    double turns = std::ceil(hundredths / step);
    if (!std::isfinite(turns))
        return std::nullopt;
    // Takes back a turn that rounding alone added: for "0.87" at 0.29 the step is
    // 28.999999999999996, the quotient lands just above 3 and ceil gives 4, yet 3 steps reach 87
    // within Tolerance.
    if (turns >= 1 && (turns - 1) * step >= hundredths * (1 - Tolerance))
        turns -= 1;
    return turns;
}

std::vector<ShipTypeTurns> OwnShipTypeTurns(const Report& report, const NameIndex& names, std::string_view distanceText)
{
    std::vector<ShipTypeTurns> all;
    for (const std::uint32_t i : names.shipTypesByOwner().records(report.RaceName))
        all.push_back(ShipTypeTurns{i, TurnsNeeded(distanceText, report.ShipTypes[i].Speed)});
    return all;
}

std::string TurnsText(const std::optional<double>& turns)
{
    if (!turns)
        return "cannot move";
    return fixed(*turns, 0) + (*turns == 1 ? " turn" : " turns");
}

} // namespace karvel
