#include "core/history/lastsightings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace karvel {

LastSightings FindLastSightings(const Report& report, const TurnArchive& archive, std::size_t shownTurn)
{
    LastSightings out;
    const std::vector<ArchiveTurn>& turns = archive.turns();
    if (shownTurn >= turns.size() || shownTurn == 0 || !turns[shownTurn].Summary->TurnValue)
        return out;
    const ArchiveTables& tables = archive.tables();
    const std::optional<TextId> unknown = tables.Texts.find("Unknown");

    // The report's unknown systems by the id of their name in the archive
    // (a name the archive never holds was never seen).
    std::unordered_map<TextId, std::vector<std::uint32_t>> wanted;
    for (std::size_t i = 0; i < report.Systems.size(); ++i) {
        const TSystem& system = report.Systems[i];
        if (std::string_view(system.Owner) != "Unknown")
            continue;
        if (const std::optional<TextId> name = tables.Texts.find(system.Name))
            wanted[*name].push_back(static_cast<std::uint32_t>(i));
    }
    if (wanted.empty())
        return out;

    // The turns before the shown one, latest first; a name is settled by
    // the first turn that saw it with an owner.
    const double shownValue = *turns[shownTurn].Summary->TurnValue;
    std::size_t open = wanted.size();
    for (std::size_t t = shownTurn; t-- > 0 && open > 0;) {
        const TurnSummary& turn = *turns[t].Summary;
        if (!turn.TurnValue)
            continue;
        for (const std::uint32_t id : turn.Systems) {
            const SystemState& state = tables.Systems[id];
            if (unknown && state.Owner == *unknown)
                continue;
            auto found = wanted.find(state.Name);
            if (found == wanted.end())
                continue;
            for (const std::uint32_t system : found->second)
                out.push_back({system, std::string(archive.text(turn.TurnNumber).view()),
                               std::string(archive.text(state.Owner).view()),
                               std::string(archive.text(state.Population).view()), shownValue - *turn.TurnValue});
            wanted.erase(found);
            --open;
        }
    }
    std::sort(out.begin(), out.end(), [](const LastSighting& a, const LastSighting& b) { return a.system < b.system; });
    return out;
}

} // namespace karvel
