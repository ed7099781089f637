#include "core/history/lastsightings.h"

#include <algorithm>
#include <cstdint>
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
    // (a name the archive never holds was never seen): the first system of
    // each name, and the next of the same name after each.
    constexpr std::uint32_t None = 0xFFFFFFFFu;
    std::vector<std::uint32_t> systems;
    std::vector<std::uint32_t> next;
    std::unordered_map<TextId, std::uint32_t> first;
    for (std::size_t i = 0; i < report.Systems.size(); ++i) {
        const TSystem& system = report.Systems[i];
        if (std::string_view(system.Owner) != "Unknown")
            continue;
        const std::optional<TextId> name = tables.Texts.find(system.Name);
        if (!name)
            continue;
        if (first.empty())
            first.reserve(report.Systems.size() - i);
        const auto [at, added] = first.try_emplace(*name, static_cast<std::uint32_t>(systems.size()));
        next.push_back(None);
        if (!added) {
            // After the others of its name, in list order.
            std::uint32_t last = at->second;
            while (next[last] != None)
                last = next[last];
            next[last] = static_cast<std::uint32_t>(systems.size());
        }
        systems.push_back(static_cast<std::uint32_t>(i));
    }
    if (first.empty())
        return out;
    out.reserve(systems.size());

    // The turns before the shown one, latest first; a name is settled by
    // the first turn that saw it with an owner.
    const double shownValue = *turns[shownTurn].Summary->TurnValue;
    for (std::size_t t = shownTurn; t-- > 0 && !first.empty();) {
        const TurnSummary& turn = *turns[t].Summary;
        if (!turn.TurnValue)
            continue;
        const std::string number(archive.text(turn.TurnNumber).view());
        const double age = shownValue - *turn.TurnValue;
        for (const std::uint32_t id : turn.Systems) {
            const SystemState& state = tables.Systems[id];
            if (unknown && state.Owner == *unknown)
                continue;
            auto found = first.find(state.Name);
            if (found == first.end())
                continue;
            const std::string owner(archive.text(state.Owner).view());
            const std::string population(archive.text(state.Population).view());
            for (std::uint32_t at = found->second; at != None; at = next[at])
                out.push_back({systems[at], number, owner, population, age});
            first.erase(found);
        }
    }
    std::sort(out.begin(), out.end(), [](const LastSighting& a, const LastSighting& b) { return a.system < b.system; });
    return out;
}

} // namespace karvel
