#pragma once
// The seven record lists of a report, by name, in the order the dump writes
// them.

#include "core/model/report.h"

#include <string_view>
#include <type_traits>

namespace karvel {

/// Calls visit(name, list) for Empires, ShipTypes, Systems, Products,
/// Routes, Groups and Fleets, in this order.
template <typename Visit>
void ForEachList(const Report& report, Visit&& visit)
{
    visit(std::string_view("Empires"), report.Empires);
    visit(std::string_view("ShipTypes"), report.ShipTypes);
    visit(std::string_view("Systems"), report.Systems);
    visit(std::string_view("Products"), report.Products);
    visit(std::string_view("Routes"), report.Routes);
    visit(std::string_view("Groups"), report.Groups);
    visit(std::string_view("Fleets"), report.Fleets);
}

/// The list of a report that holds records of class Record.
template <typename Record>
auto& RecordsOf(Report& report)
{
    if constexpr (std::is_same_v<Record, TEmpire>)
        return report.Empires;
    else if constexpr (std::is_same_v<Record, TShipType>)
        return report.ShipTypes;
    else if constexpr (std::is_same_v<Record, TSystem>)
        return report.Systems;
    else if constexpr (std::is_same_v<Record, TProduct>)
        return report.Products;
    else if constexpr (std::is_same_v<Record, TRoute>)
        return report.Routes;
    else if constexpr (std::is_same_v<Record, TGroup>)
        return report.Groups;
    else
        return report.Fleets;
}

} // namespace karvel
