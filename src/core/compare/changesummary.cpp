#include "core/compare/changesummary.h"

#include "core/reader/numbers.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace karvel {

namespace {

constexpr std::string_view UnknownOwner = "Unknown";

bool isTechnology(std::string_view field)
{
    return field == "Drive" || field == "Weapons" || field == "Shields" || field == "Cargo";
}

/// The systems the report says its race owns (a name's last record counts)
/// where it has groups of another owner.
std::size_t enemyShipsAtOwnSystems(const Report& report, const NameIndex& names)
{
    const RecordKeys<1>& places = names.groupsByLocation();
    std::size_t threatened = 0;
    for (std::size_t k = 0; k < places.keyCount(); ++k) {
        const std::optional<std::size_t> system = names.systems().last(places.key(k)[0].view());
        if (!system || report.Systems[*system].Owner != report.RaceName)
            continue;
        const std::span<const std::uint32_t> groups = places.recordsOf(k);
        if (std::any_of(groups.begin(), groups.end(),
                        [&](std::uint32_t group) { return report.Groups[group].Owner != report.RaceName; }))
            ++threatened;
    }
    return threatened;
}

/// The Owner change of a system that changed owner; none for any other item.
std::optional<FieldChange> ownerChange(const ChangeList& systems, const ItemChange& system)
{
    if (system.Kind != Change::Changed)
        return std::nullopt;
    for (const FieldChange& field : systems.fields(system)) {
        if (field.Field == "Owner" && field.Old && field.New && *field.Old != UnknownOwner
            && *field.New != UnknownOwner)
            return field;
    }
    return std::nullopt;
}

} // namespace

bool ChangedOwner(const ChangeList& systems, const ItemChange& system)
{
    return ownerChange(systems, system).has_value();
}

ChangeSummary SummarizeChanges(const ReportChanges& changes, const Report& newReport, const NameIndex& newNames)
{
    ChangeSummary summary;
    const std::string_view you = changes.New.RaceName;
    for (const ItemChange& system : changes.Systems) {
        if (system.Kind == Change::Appeared) {
            ++summary.AppearedSystems;
        } else if (system.Kind == Change::Vanished) {
            ++summary.VanishedSystems;
        } else if (const std::optional<FieldChange> owner = ownerChange(changes.Systems, system)) {
            ++summary.OwnerChanges;
            summary.ToYou += *owner->New == you;
            summary.FromYou += *owner->Old == you;
        } else {
            ++summary.OtherwiseChangedSystems;
        }
    }
    for (const ItemChange& empire : changes.Empires) {
        if (empire.Kind == Change::Appeared) {
            ++summary.AppearedEmpires;
            continue;
        }
        if (empire.Kind == Change::Vanished) {
            ++summary.VanishedEmpires;
            continue;
        }
        for (const FieldChange& field : changes.Empires.fields(empire)) {
            if (isTechnology(field.Field)) {
                ++summary.TechnologyChanges;
                break;
            }
        }
    }
    for (const ItemChange& type : changes.ShipTypes) {
        summary.NewShipTypes += type.Kind == Change::Appeared;
        summary.VanishedShipTypes += type.Kind == Change::Vanished;
    }
    summary.EnemyShipsAtYourSystems = enemyShipsAtOwnSystems(newReport, newNames);
    summary.Differs =
        !changes.Systems.empty() || !changes.Empires.empty() || !changes.ShipTypes.empty() || !changes.Forces.empty();
    return summary;
}

std::string SummaryText(const ChangeSummary& summary)
{
    if (!summary.Differs)
        return "No changes";
    std::vector<std::string> groups;
    // One group of parts: each "<count> <text>", the first with its noun
    // (singular or plural by its count) in the place of "%".
    struct Part {
        std::size_t count;
        std::string_view text; ///< "% changed owner": "%" for the noun on the first part
    };
    const auto group = [&](std::string_view one, std::string_view many, std::initializer_list<Part> parts) {
        std::string text;
        for (const Part& part : parts) {
            if (part.count == 0)
                continue;
            // Later parts leave the noun out: "% vanished" is "vanished".
            std::string words(part.text);
            const std::size_t noun = words.find('%');
            if (text.empty())
                words.replace(noun, 1, part.count == 1 ? one : many);
            else
                words.erase(noun, 2);
            text += (text.empty() ? "" : ", ") + std::to_string(part.count) + " " + words;
        }
        if (!text.empty())
            groups.push_back(std::move(text));
    };

    std::string whose;
    if (summary.ToYou > 0)
        whose = std::to_string(summary.ToYou) + " to you";
    if (summary.FromYou > 0)
        whose += (whose.empty() ? "" : ", ") + std::to_string(summary.FromYou) + " from you";
    const std::string owner = "% changed owner" + (whose.empty() ? std::string() : " (" + whose + ")");
    group("system", "systems",
          {{summary.OwnerChanges, owner},
           {summary.AppearedSystems, "% appeared"},
           {summary.VanishedSystems, "% vanished"},
           {summary.OtherwiseChangedSystems, "% changed otherwise"}});
    group("empire", "empires",
          {{summary.AppearedEmpires, "% appeared"},
           {summary.VanishedEmpires, "% vanished"},
           {summary.TechnologyChanges, "% changed technology"}});
    group("ship type", "ship types", {{summary.NewShipTypes, "new %"}, {summary.VanishedShipTypes, "% vanished"}});
    if (summary.EnemyShipsAtYourSystems > 0)
        groups.push_back("enemy ships at " + std::to_string(summary.EnemyShipsAtYourSystems) + " of your systems");
    if (groups.empty())
        return "Other changes only";
    std::string text = groups[0];
    for (std::size_t i = 1; i < groups.size(); ++i)
        text += "; " + groups[i];
    return text;
}

bool ChosenReportIsOlder(std::string_view openTurn, std::string_view chosenTurn)
{
    const std::optional<double> open = ParseDecimal(openTurn);
    const std::optional<double> chosen = ParseDecimal(chosenTurn);
    return !(open && chosen && *open < *chosen);
}

} // namespace karvel
