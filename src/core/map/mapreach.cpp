#include "core/map/mapreach.h"

#include "core/map/mapdistance.h"
#include "core/reader/numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace karvel {

std::optional<double> ReachDistance(std::string_view speed, int turns)
{
    const std::optional<double> perTurn = ParseDecimal(speed);
    if (!perTurn || !(*perTurn > 0) || turns < 0)
        return std::nullopt;
    return *perTurn * turns;
}

std::vector<ReachedSystem> SystemsInReach(const Report& report, const MapLayout& layout, const MapIndex& index,
                                          const std::vector<std::size_t>& centres, std::string_view speed, int turns)
{
    std::vector<ReachedSystem> reached;
    const std::optional<double> reach = ReachDistance(speed, turns);
    if (!reach || index.dotCount() != layout.dots.size())
        return reached;
    // The dot of each system, and the best centre found for each dot.
    std::vector<std::int64_t> dotOf(report.Systems.size(), -1);
    for (std::size_t i = 0; i < layout.dots.size(); ++i) {
        if (layout.dots[i].system < dotOf.size())
            dotOf[layout.dots[i].system] = static_cast<std::int64_t>(i);
    }
    std::vector<ReachedSystem> best(layout.dots.size(),
                                    ReachedSystem{0, 0, std::numeric_limits<double>::infinity(), 0});
    std::vector<bool> isCentre(report.Systems.size(), false);
    for (const std::size_t centre : centres) {
        if (centre < isCentre.size())
            isCentre[centre] = true;
    }
    // Pixels are rounded: a margin of a few pixels finds every candidate.
    const double radius = *reach * MapScale + 3;
    std::vector<std::uint32_t> candidates;
    for (const std::size_t centre : centres) {
        if (centre >= dotOf.size() || dotOf[centre] < 0)
            continue;
        const MapDot& at = layout.dots[static_cast<std::size_t>(dotOf[centre])];
        candidates.clear();
        index.dotsIn(at.x - radius, at.y - radius, at.x + radius, at.y + radius, candidates);
        const TSystem& from = report.Systems[centre];
        for (const std::uint32_t dot : candidates) {
            const std::size_t system = layout.dots[dot].system;
            if (system >= report.Systems.size() || isCentre[system])
                continue;
            const std::optional<double> distance = SystemDistance(from, report.Systems[system]);
            if (!distance || !(*distance < best[dot].distance))
                continue;
            const std::optional<double> needed = TurnsNeeded(DistanceText(*distance), speed);
            if (!needed || *needed > turns)
                continue;
            best[dot] = ReachedSystem{system, centre, *distance, *needed};
        }
    }
    for (const ReachedSystem& entry : best) {
        if (std::isfinite(entry.distance))
            reached.push_back(entry);
    }
    return reached;
}

} // namespace karvel
