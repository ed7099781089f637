#include "core/compare/changesummary.h"

#include "core/reader/numbers.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace karvel {

namespace {

constexpr std::string_view UnknownOwner = "Unknown";

std::string counted(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

bool isTechnology(std::string_view field)
{
    return field == "Drive" || field == "Weapons" || field == "Shields" || field == "Cargo";
}

/// The systems the report says its race owns (a name's last record counts)
/// where it has groups of another owner.
std::size_t enemyShipsAtOwnSystems(const Report& report)
{
    std::unordered_map<std::string_view, bool> own;
    own.reserve(report.Systems.size());
    for (const TSystem& system : report.Systems)
        own[system.Name] = system.Owner == report.RaceName;
    std::unordered_set<std::string_view> threatened;
    for (const TGroup& group : report.Groups) {
        if (group.Owner == report.RaceName)
            continue;
        const auto at = own.find(group.Location);
        if (at != own.end() && at->second)
            threatened.insert(group.Location);
    }
    return threatened.size();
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

ChangeSummary SummarizeChanges(const ReportChanges& changes, const Report& newReport)
{
    ChangeSummary summary;
    const std::string_view you = changes.New.RaceName;
    for (const ItemChange& system : changes.Systems) {
        if (system.Kind == Change::Appeared) {
            ++summary.AppearedSystems;
            continue;
        }
        if (const std::optional<FieldChange> owner = ownerChange(changes.Systems, system)) {
            ++summary.OwnerChanges;
            summary.ToYou += *owner->New == you;
            summary.FromYou += *owner->Old == you;
        }
    }
    for (const ItemChange& empire : changes.Empires) {
        if (empire.Kind != Change::Changed)
            continue;
        for (const FieldChange& field : changes.Empires.fields(empire)) {
            if (isTechnology(field.Field)) {
                ++summary.TechnologyChanges;
                break;
            }
        }
    }
    for (const ItemChange& type : changes.ShipTypes)
        summary.NewShipTypes += type.Kind == Change::Appeared;
    summary.EnemyShipsAtYourSystems = enemyShipsAtOwnSystems(newReport);
    return summary;
}

std::string SummaryText(const ChangeSummary& summary)
{
    std::vector<std::string> parts;
    if (summary.OwnerChanges > 0) {
        std::string part = counted(summary.OwnerChanges, "system changed owner", "systems changed owner");
        std::vector<std::string> whose;
        if (summary.ToYou > 0)
            whose.push_back(std::to_string(summary.ToYou) + " to you");
        if (summary.FromYou > 0)
            whose.push_back(std::to_string(summary.FromYou) + " from you");
        if (!whose.empty())
            part += " (" + whose[0] + (whose.size() > 1 ? ", " + whose[1] : std::string()) + ")";
        if (summary.AppearedSystems > 0)
            part += ", " + std::to_string(summary.AppearedSystems) + " appeared";
        parts.push_back(part);
    } else if (summary.AppearedSystems > 0) {
        parts.push_back(counted(summary.AppearedSystems, "system appeared", "systems appeared"));
    }
    if (summary.TechnologyChanges > 0)
        parts.push_back(counted(summary.TechnologyChanges, "empire changed technology", "empires changed technology"));
    if (summary.NewShipTypes > 0)
        parts.push_back(counted(summary.NewShipTypes, "new ship type", "new ship types"));
    if (summary.EnemyShipsAtYourSystems > 0)
        parts.push_back("enemy ships at " + std::to_string(summary.EnemyShipsAtYourSystems) + " of your systems");
    if (parts.empty())
        return "No changes";
    std::string text = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i)
        text += "; " + parts[i];
    return text;
}

bool ChosenReportIsOlder(std::string_view openTurn, std::string_view chosenTurn)
{
    const std::optional<double> open = ParseDecimal(openTurn);
    const std::optional<double> chosen = ParseDecimal(chosenTurn);
    return !(open && chosen && *open < *chosen);
}

} // namespace karvel
