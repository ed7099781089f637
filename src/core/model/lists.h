#pragma once
// The seven record lists of a report, by name, in the order the dump writes
// them, and the list of each record class.

#include "core/model/report.h"

#include <string_view>
#include <vector>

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

/// The list of a report that holds records of class Record, as a member of
/// Report: RecordList<TSystem>::list is &Report::Systems. Only the seven
/// record classes have one; a list of other records does not compile.
template <typename Record>
struct RecordList;

template <>
struct RecordList<TEmpire> {
    static constexpr std::vector<TEmpire> Report::*list = &Report::Empires;
};
template <>
struct RecordList<TShipType> {
    static constexpr std::vector<TShipType> Report::*list = &Report::ShipTypes;
};
template <>
struct RecordList<TSystem> {
    static constexpr std::vector<TSystem> Report::*list = &Report::Systems;
};
template <>
struct RecordList<TProduct> {
    static constexpr std::vector<TProduct> Report::*list = &Report::Products;
};
template <>
struct RecordList<TRoute> {
    static constexpr std::vector<TRoute> Report::*list = &Report::Routes;
};
template <>
struct RecordList<TGroup> {
    static constexpr std::vector<TGroup> Report::*list = &Report::Groups;
};
template <>
struct RecordList<TFleet> {
    static constexpr std::vector<TFleet> Report::*list = &Report::Fleets;
};

/// One of the seven record classes: a class a report has a list of.
template <typename Record>
concept ReportRecord = requires
{
    RecordList<Record>::list;
};

/// The list of a report that holds records of class Record; for any other
/// class it does not compile.
template <ReportRecord Record>
std::vector<Record>& RecordsOf(Report& report)
{
    return report.*RecordList<Record>::list;
}

/// The same, read only.
template <ReportRecord Record>
const std::vector<Record>& RecordsOf(const Report& report)
{
    return report.*RecordList<Record>::list;
}

} // namespace karvel
